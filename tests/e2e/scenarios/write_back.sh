# An icon written back and then taken back, with real keys under a window
# manager: an icon stored 48, 16, 32 (made by icotool) opened from the command
# line, its 16 opened from "Imágenes del icono", a dot drawn and the 16 written
# back keeping the others (the file becomes 16, 32, 48), then Ctrl+Z twice and
# the export's defaults, Enter at every step: icotool reads the edited 16, the
# 32 as it was and the 48 byte for byte.

EDITOR_TITLE='^Tesela - .*$'

before_editor()
{
    start_wm
    entry_pictures
    icotool -c -o "$WORK/app.ico" "$WORK/y48.png" "$WORK/r16.png" "$WORK/g32.png" || fail "icotool cannot make the icon"
    cp "$WORK/app.ico" "$WORK/before.ico"
    EDITOR_ARGS=(app.ico)
}

sizes() { icotool -l "$1" | grep -o -- '--width=[0-9]*' | tr '\n' ' '; }

# export_enter: Ctrl+Shift+E, then Enter through the dialog, the file dialog
# (which proposes the icon) and the replace question (which proposes to keep
# the others); $1 says whether the format must first be made ICO.
export_enter()
{
    local dialog files question
    cp "$WORK/app.ico" "$WORK/was.ico"
    keys_to "$WIN" ctrl+shift+e
    dialog=$(wait_window "Exportar")
    [ "$1" = ico ] && keys_to "$dialog" alt+f Down
    shot "dialog-$2"
    keys_to "$dialog" Return
    files=$(wait_window "Exportar como")
    keys_to "$files" Return
    wait_gone "$files"
    question=$(wait_window "Exportar")
    keys_to "$question" Return
    wait_gone "$question"
    wait_file_changed "$WORK/app.ico" "$WORK/was.ico" || fail "app.ico was not written ($2)"
}

scenario()
{
    command -v icotool >/dev/null || fail "missing program: icotool"
    [ "$(sizes "$WORK/app.ico")" = "--width=48 --width=16 --width=32 " ] || fail "icotool made $(icotool -l "$WORK/app.ico")"
    point_at 540 20
    art_new .
    art_set 20 20 g
    expect_screen "the icon's 32 entry, as \"&Abrir\" takes it"

    note "Ctrl+Shift+I, Up and Enter: the 16 entry in the grid"
    keys_to "$WIN" ctrl+shift+i
    local entries_window
    entries_window=$(wait_window "Imágenes del icono")
    keys_to "$entries_window" Up Return
    wait_gone "$entries_window"
    drawing_side 16
    art_new r
    expect_screen "the 16 entry"

    note "a black dot at (3, 4), then the export with its defaults: the 16 alone, back into app.ico"
    swatch 0
    tool 0
    cell_click 3 4
    art_set 3 4 k
    expect_screen "the dot"
    export_enter ico sixteen
    [ "$(sizes "$WORK/app.ico")" = "--width=16 --width=32 --width=48 " ] || fail "the icon now holds $(icotool -l "$WORK/app.ico")"

    note "Ctrl+Z twice: the 32 again; the export's defaults write the 32 alone"
    keys_to "$WIN" ctrl+z ctrl+z
    drawing_side 32
    art_new .
    art_set 20 20 g
    expect_screen "the 32 entry again"
    export_enter same thirty-two

    [ "$(sizes "$WORK/app.ico")" = "--width=16 --width=32 --width=48 " ] || fail "the icon now holds $(icotool -l "$WORK/app.ico")"
    mkdir -p "$WORK/old" "$WORK/new"
    cp "$WORK/before.ico" "$WORK/old/app.ico"
    cp "$WORK/app.ico" "$WORK/new/app.ico"
    icotool -x -o "$WORK/old" "$WORK/old/app.ico" && icotool -x -o "$WORK/new" "$WORK/new/app.ico" ||
        fail "icotool cannot take the icons apart"
    drawing_side 16
    art_new r
    art_set 3 4 k
    expect_art "the 16 entry as icotool reads it" "$(letters "$(ls "$WORK/new"/*_16x16x*.png)")"
    drawing_side 32
    art_new .
    art_set 20 20 g
    expect_art "the 32 entry as icotool reads it" "$(letters "$(ls "$WORK/new"/*_32x32x*.png)")"
    cmp "$(ls "$WORK/old"/*_48x48x*.png)" "$(ls "$WORK/new"/*_48x48x*.png)" || fail "the 48 entry changed"
}
