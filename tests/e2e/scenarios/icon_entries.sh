# An icon's entries with real keys under a window manager: an icon of 16, 32,
# 48 and 256 (made by icotool) opened from the command line, Ctrl+Shift+I,
# Down and Enter open its 48 into the grid at its own size, a line on it,
# and the export writes it back into the icon keeping the others: icotool
# lists the same entries, and only the drawn pixels of the 48 changed.

EDITOR_TITLE='^Tesela - .*$'

before_editor()
{
    start_wm
    entry_pictures
    convert -size 256x256 xc:blue "PNG32:$WORK/b256.png"
    icotool -c -o "$WORK/app.ico" "$WORK/r16.png" "$WORK/g32.png" "$WORK/y48.png" --raw="$WORK/b256.png" ||
        fail "icotool cannot make the icon"
    cp "$WORK/app.ico" "$WORK/before.ico"
    EDITOR_ARGS=(app.ico)
}

# The entries' places and sizes as icotool lists them, one a line (the 16
# written back is a 32-bit bitmap, whatever depth icotool gave it).
entries() { icotool -l "$1" | grep -o -- '--index=[0-9]* --width=[0-9]* --height=[0-9]*'; }

scenario()
{
    command -v icotool >/dev/null || fail "missing program: icotool"
    point_at 540 20
    art_new .
    art_set 20 20 g
    expect_screen "the icon's 32 entry, as \"&Abrir\" takes it"

    note "Ctrl+Shift+I, Down and Enter: the 48 entry in the grid, at its own size"
    keys_to "$WIN" ctrl+shift+i
    local entries_window
    entries_window=$(wait_window "Imágenes del icono")
    keys_to "$entries_window" Down Return
    wait_gone "$entries_window"
    drawing_side 48
    art_new y
    expect_screen "the 48 entry in cells of 6 pixels, and in the larger box"
    shot forty-eight

    note "a black line along row 5, then Ctrl+Shift+E: ICO, the 48 alone, back into app.ico keeping the others"
    swatch 0
    tool 1
    cell_drag 3 5 20 5
    art_box 3 5 20 5 k
    expect_screen "the line"
    keys_to "$WIN" ctrl+shift+e
    local dialog files question
    dialog=$(wait_window "Exportar")
    keys_to "$dialog" alt+f Down
    keys_to "$dialog" alt+e
    files=$(wait_window "Exportar como")
    file_dialog_enter "$files" "$WORK/app.ico"
    wait_gone "$files"
    question=$(wait_window "Exportar")
    shot question
    keys_to "$question" Return
    wait_gone "$question"
    wait_file_changed "$WORK/app.ico" "$WORK/before.ico" || fail "app.ico was not written"
    expect_title "Tesela - $WORK/app.ico"

    [ "$(entries "$WORK/app.ico")" = "$(entries "$WORK/before.ico")" ] ||
        fail "the icon's entries changed: $(icotool -l "$WORK/app.ico")"
    # Each taken apart under the same name, so that the pictures' names match.
    mkdir -p "$WORK/old" "$WORK/new"
    cp "$WORK/before.ico" "$WORK/old/app.ico"
    cp "$WORK/app.ico" "$WORK/new/app.ico"
    icotool -x -o "$WORK/old" "$WORK/old/app.ico" && icotool -x -o "$WORK/new" "$WORK/new/app.ico" ||
        fail "icotool cannot take the icons apart"
    local name
    for name in $(cd "$WORK/old" && ls ./*.png | xargs -n1 basename); do
        case "$name" in
        *_48x48x*.png)
            [ -n "$(ls "$WORK/new"/*_48x48x*.png)" ] || fail "the 48 entry is gone" ;;
        *) cmp "$WORK/old/$name" "$WORK/new/$name" || fail "the entry $name changed" ;;
        esac
    done
    expect_art "the 48 entry written back" "$(letters "$(ls "$WORK/new"/*_48x48x*.png)")"
}
