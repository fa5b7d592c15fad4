# Opening a file that is no picture: a message box, and nothing else changes.

# Opens $1, expects the warning box (titled like the window), dismisses it
# with Return, and checks that the image and the caption stayed.
open_bad()
{
    local box
    open_file "$1"
    box=$(wait_window "Editor de Iconos")
    keys_to "$box" Return
    wait_gone "$box"
    editor_alive || fail "the editor stopped after the warning"
    expect_title "Editor de Iconos"
    expect_screen "the image after the failed open"
}

scenario()
{
    note "a drawing to keep"
    cell_click 4 4 1
    cell_click 20 9 1
    art_new .
    art_set 4 4 k
    art_set 20 9 k
    expect_screen "the drawing"

    note "\"BM\" and garbage, named .ico"
    { printf 'BM'; head -c 200 /dev/zero | tr '\0' 'x'; } >"$WORK/roto.ico"
    open_bad "$WORK/roto.ico"

    note "a text file named .ico"
    printf 'esto no es un icono\n' >"$WORK/texto.ico"
    open_bad "$WORK/texto.ico"

    note "the editor still draws"
    cell_click 9 30 1
    art_set 9 30 k
    expect_screen "the drawing after one more dot"
}
