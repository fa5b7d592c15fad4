# Real Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z from the keyboard take back a pencil
# stroke, a rectangle, a flip and an open, and make them again.

# The picture after each change, in the order they are made.
art_stroke() { art_new .; art_box 2 3 6 3 k; }
art_shape() { art_stroke; art_box 10 10 14 10 k; art_box 10 14 14 14 k; art_box 10 10 10 14 k; art_box 14 10 14 14 k; }
art_flipped()
{
    art_new .
    art_box 25 3 29 3 k
    art_box 17 10 21 10 k; art_box 17 14 21 14 k; art_box 17 10 17 14 k; art_box 21 10 21 14 k
}

# A pencil stroke along row y from cell x1 to x2, a pause at each cell so
# that no move is folded into the next.
stroke_row()
{
    local y=$(cell_y "$3") x moves=()
    for ((x = $1 + 1; x <= $2; x++)); do moves+=(sleep 0.05 mousemove $(screen_xy "$(cell_x "$x")" "$y")); done
    xdotool mousemove $(screen_xy "$(cell_x "$1")" "$y") mousedown 1 "${moves[@]}" mouseup 1
}

scenario()
{
    note "a stroke over five cells, a rectangle and a left-right flip"
    stroke_row 2 6 3
    art_stroke
    expect_screen "the stroke"
    tool 2
    cell_drag 10 10 14 14 1
    art_shape
    expect_screen "the rectangle"
    command_button fliph
    art_flipped
    expect_screen "the flip"
    point_at 540 20 # off the grid, so that nothing follows the pointer there

    note "Ctrl+Z three times: the flip, the rectangle, the whole stroke"
    keys_to "$WIN" ctrl+z
    art_shape
    expect_screen "the flip undone"
    keys_to "$WIN" ctrl+z
    art_stroke
    expect_screen "the rectangle undone"
    keys_to "$WIN" ctrl+z
    art_new .
    expect_screen "the stroke undone"
    keys_to "$WIN" ctrl+z
    expect_screen "an undo with nothing left"

    note "Ctrl+Y and Ctrl+Shift+Z make them again"
    keys_to "$WIN" ctrl+y
    art_stroke
    expect_screen "the stroke redone"
    keys_to "$WIN" ctrl+shift+z
    art_shape
    expect_screen "the rectangle redone"
    keys_to "$WIN" ctrl+y
    art_flipped
    expect_screen "the flip redone"

    note "an open over the drawing, undone"
    local png="$WORK/rojo.png"
    convert -size 4x4 xc:red "PNG24:$png"
    open_file "$png"
    expect_title "Tesela - $png"
    art_new .
    art_box 0 0 3 3 r
    expect_screen "the opened picture"
    keys_to "$WIN" ctrl+z
    art_flipped
    expect_screen "the open undone"
    # Undo changes the image only: the caption still names the file.
    expect_title "Tesela - $png"
}
