# Real keys under a window manager, on a 1280 × 1024 screen: a tool key, the
# eyedropper over a painted cell, the swap, and the live preview opening
# beside the window, leaving the keyboard to it, and showing a stroke while
# the button is still held.

E2E_SCREEN=1280x1024x24

before_editor() { start_wm; }

# The preview's window: its id in PREVIEW, its client area in PX, PY, PW, PH.
find_preview()
{
    PREVIEW=$(wait_window "Vista previa")
    window_geometry "$PREVIEW"
    PX=$GEOM_X PY=$GEOM_Y PW=$GEOM_W PH=$GEOM_H
}

# The preview's real-size view on the light ground, and its first tile of
# the 3 × 3 mosaic, as letters.
preview_art()
{
    shot preview
    convert "$WORK/preview.png" -crop "32x32+$((PX + 28))+$((PY + 12))" +repage "$WORK/preview-real.png"
    letters "$WORK/preview-real.png"
    echo "tiled:"
    convert "$WORK/preview.png" -crop "32x32+$((PX + 78))+$((PY + 144))" +repage "$WORK/preview-tile.png"
    letters "$WORK/preview-tile.png"
}
# A blank cell is transparent: the light ground shows through it.
preview_expected() { art_print | tr . w; echo "tiled:"; art_print | tr . w; }

scenario()
{
    point_at 540 20
    art_new .

    note "3 picks the rectangle: a drag draws its outline in red"
    keys_to "$WIN" 3
    swatch 12
    cell_drag 2 2 5 4 1
    art_box 2 2 5 2 r; art_box 2 4 5 4 r; art_box 2 2 2 4 r; art_box 5 2 5 4 r
    expect_screen "the rectangle after the key 3"

    note "1 picks the pencil again; a blue cell"
    keys_to "$WIN" 1
    swatch 9
    cell_click 10 10
    art_set 10 10 b
    expect_screen "the blue cell"

    note "I over the red corner gives the left button red; nothing is drawn"
    point_at "$(cell_x 2)" "$(cell_y 2)"
    keys_to "$WIN" i
    expect_screen "no change from the eyedropper"
    cell_click 12 12
    art_set 12 12 r
    expect_screen "a cell in the colour taken"

    note "X swaps the colours: the right button draws red now"
    swatch 14 3
    keys_to "$WIN" x
    cell_click 14 14 3
    cell_click 15 15 1
    art_set 14 14 r
    art_set 15 15 y
    expect_screen "the swapped colours"

    note "Ctrl+Shift+P opens the preview beside the window"
    keys_to "$WIN" ctrl+shift+p
    find_preview
    note "preview ${PW}x$PH at $PX,$PY; editor ${WIN_W}x$WIN_H at $WIN_X,$WIN_Y"
    [ "$PX" -ge $((WIN_X + WIN_W)) ] || fail "the preview at $PX,$PY is not to the right of the editor's window"
    [ "$PY" -lt $((WIN_Y + WIN_H)) ] && [ $((PY + PH)) -gt "$WIN_Y" ] || fail "the preview at $PX,$PY is not beside the editor"
    [ $((PX + PW)) -le 1280 ] || fail "the preview runs off the screen"
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || true
    [ "$active" = "$WIN" ] || fail "the preview took the keyboard (active window $active, the editor is $WIN)"
    expect_shown "the preview" "$(preview_expected)" preview_art

    note "a stroke, shown in the preview before the button is released"
    keys_to "$WIN" 2
    keys_to "$WIN" 1
    xdotool mousemove $(screen_xy "$(cell_x 20)" "$(cell_y 6)") mousedown 1
    local x
    for ((x = 21; x <= 24; x++)); do
        xdotool sleep 0.05 mousemove $(screen_xy "$(cell_x "$x")" "$(cell_y 6)")
    done
    art_box 20 6 24 6 y
    expect_shown "the preview mid-stroke" "$(preview_expected)" preview_art
    xdotool mouseup 1
    expect_screen "the stroke released"
}
