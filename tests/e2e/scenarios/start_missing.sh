# Started with a file that is not there: the message "&Abrir" gives, and
# then the usual empty editor.

before_editor() { EDITOR_ARGS=(no-existe.png); }

scenario()
{
    local box
    box=$(wait_window "Editor de Iconos")
    keys_to "$box" Return
    wait_gone "$box"
    editor_alive || fail "the editor stopped after the message"
    expect_title "Editor de Iconos"
    art_new .
    expect_screen "the empty icon"
    cell_click 3 3 1
    art_set 3 3 k
    expect_screen "a dot drawn after the message"
}
