# A paint at half opacity with real keys: red, Ctrl+Shift+A and "50", a
# line and a dot that show red over the white ground at half, and the clipboard's
# PNG, read by xclip, red at alpha 128 where drawn.

scenario()
{
    command -v xclip >/dev/null || fail "missing program: xclip"
    point_at 540 20
    art_new .

    note "red on the left button, Ctrl+Shift+A, 50 and Enter"
    swatch 12 1
    local dialog
    keys_to "$WIN" ctrl+shift+a
    dialog=$(wait_window "Opacidad")
    type_to "$dialog" 50
    keys_to "$dialog" Return
    wait_gone "$dialog"

    note "a line and a dot of the pencil: half red over the white ground"
    keys_to "$WIN" 2
    cell_drag 2 2 6 2 1
    keys_to "$WIN" 1
    cell_click 4 4 1
    art_set 4 4 p
    local x
    for ((x = 2; x <= 6; x++)); do art_set "$x" 2 p; done
    expect_screen "the half-red line and dot"

    note "the line framed and copied: the clipboard's PNG is red at alpha 128"
    keys_to "$WIN" 9
    cell_drag 2 2 6 2 1
    keys_to "$WIN" ctrl+c
    clipboard_png "$WORK/out.png" 5x1
    local rgba
    rgba=$(convert "$WORK/out.png" -depth 8 rgba:- | od -An -v -tx1 | tr -s ' \n' ' ')
    [ "$rgba" = "$(printf ' ff 00 00 80%.0s' 1 2 3 4 5) " ] || fail "the clipboard's pixels are not red at 128:$rgba"
}
