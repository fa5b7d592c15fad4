# Draw with several tools and both buttons, save through the menu's access
# keys and the real save dialog, and read the file back.

scenario()
{
    note "lines in black with the left button"
    tool 1
    cell_drag 2 3 12 3 1
    cell_drag 20 0 25 5 1

    note "red for the right button, a filled rectangle with it"
    swatch 12 3
    tool 3
    cell_drag 5 10 9 14 3

    note "a rectangle drawn from its bottom-right corner, then filled with green"
    tool 2
    cell_drag 24 24 14 16 1
    swatch 10 1
    tool 7
    cell_click 18 20 1

    art_new .
    art_box 2 3 12 3 k
    local i
    for i in 0 1 2 3 4 5; do art_set $((20 + i)) "$i" k; done
    art_box 5 10 9 14 r
    art_box 14 16 24 24 k
    art_box 15 17 23 23 g
    expect_screen "the drawing"

    note "Alt+O, G: save as dibujo.ico"
    local file="$WORK/dibujo.ico"
    save_as "$file"
    expect_title "Tesela - $file"
    wait_file "$file"
    local saved
    saved=$(bmp_art "$file")
    expect_art "the saved file" "$saved"
}
