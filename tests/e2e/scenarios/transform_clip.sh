# Shift, flip and transpose the whole image, then capture a region, copy it
# and stamp it twice in paste mode; the result is read back from a save.

# art_points LETTER X,Y ...: a white picture with these cells in LETTER.
art_points()
{
    local letter=$1 p
    shift
    for p in "$@"; do art_set "${p%,*}" "${p#*,}" "$letter"; done
}

# Four cells: A, B and C black, D red, as they should be now.
expect_dots()
{
    local what=$1
    art_new .
    art_points k "$2" "$3" "$4"
    art_points r "$5"
    expect_screen "$what"
}

scenario()
{
    note "pencil: three black cells with the left button, a red one with the right"
    cell_click 2 1 1
    cell_click 5 1 1
    cell_click 2 6 1
    swatch 12 3
    cell_click 7 3 3
    expect_dots "the starting dots" 2,1 5,1 2,6 7,3

    note "shifts, flips and the transposition"
    shift_image right
    expect_dots "shifted right" 3,1 6,1 3,6 8,3
    shift_image down
    expect_dots "shifted down" 3,2 6,2 3,7 8,4
    command_button fliph
    expect_dots "mirrored left-right" 28,2 25,2 28,7 23,4
    command_button flipv
    expect_dots "mirrored top-bottom" 28,29 25,29 28,24 23,27
    command_button rotate
    expect_dots "transposed" 29,28 29,25 24,28 27,23
    shift_image upleft
    expect_dots "shifted up-left" 28,27 28,24 23,27 26,22

    note "capture cells 23,22 to 28,27, copy, stamp at 2,2 and at 10,12"
    tool 8
    cell_drag 23 22 28 27 1
    command_button copy
    art_new .
    art_points k 5,5 5,2 0,5
    art_points r 3,0
    expect_box "the box \"Clip\"" "$CLIP_X" "$CLIP_Y" "$CLIP_FIRST_ROW"
    command_button paste
    cell_click 2 2 1
    cell_click 10 12 1
    point_at 540 20 # off the grid, so that nothing follows the pointer there
    art_new .
    art_points k 28,27 28,24 23,27 7,7 7,4 2,7 15,17 15,14 10,17
    art_points r 26,22 5,2 13,12
    expect_screen "the two stamps"

    local file="$WORK/clip.ico" saved
    save_as "$file"
    expect_title "Tesela - $file"
    wait_file "$file"
    saved=$(bmp_art "$file")
    expect_art "the saved file" "$saved"
}
