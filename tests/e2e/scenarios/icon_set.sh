# The icon set from the window, with real keys under a window manager: an
# icon of 16, 32 and 48 (made by icotool) opened from the command line,
# Ctrl+Shift+E, the third kind, a folder typed and Enter: icotool lists the
# set's icons, every PNG is of its size, and the Apple icon reads back
# through the editor's own --entry.

EDITOR_TITLE='^Tesela - .*$'

before_editor()
{
    start_wm
    entry_pictures
    icotool -c -o "$WORK/app.ico" "$WORK/r16.png" "$WORK/g32.png" "$WORK/y48.png" || fail "icotool cannot make the icon"
    EDITOR_ARGS=(app.ico)
}

sizes() { icotool -l "$1" | grep -o -- '--width=[0-9]*' | cut -d= -f2 | tr '\n' ' '; }

scenario()
{
    command -v icotool >/dev/null || fail "missing program: icotool"
    point_at 540 20
    art_new .
    art_set 20 20 g
    expect_screen "the icon's 32 entry"

    note "Ctrl+Shift+E, the third kind, the folder typed, Enter"
    keys_to "$WIN" ctrl+shift+e
    local dialog
    dialog=$(wait_window "Exportar")
    keys_to "$dialog" alt+f Down Down
    keys_to "$dialog" alt+c ctrl+a
    type_to "$dialog" "$WORK/conjunto"
    shot set-dialog
    keys_to "$dialog" Return
    wait_gone "$dialog"
    wait_file "$WORK/conjunto/site.webmanifest"

    local folder=$WORK/conjunto side
    [ "$(sizes "$folder/favicon.ico")" = "16 32 48 " ] || fail "favicon.ico holds $(sizes "$folder/favicon.ico")"
    [ "$(sizes "$folder/app.ico")" = "16 24 32 48 64 256 " ] || fail "app.ico holds $(sizes "$folder/app.ico")"
    for side in 16 22 24 32 48 64 128 256 512; do
        [ "$(identify -format '%wx%h' "$folder/hicolor/${side}x$side/apps/app.png")" = "${side}x$side" ] ||
            fail "the hicolor $side is not of its size"
    done
    [ "$(identify -format '%wx%h' "$folder/apple-touch-icon.png")" = 180x180 ] || fail "the touch icon is not 180"
    # The Apple icon's 32 is the drawing, its 16 the icon's own.
    "$EDITOR" --export "$WORK/icns32.png" --entry 32 "$folder/app.icns" || fail "the Apple icon's 32 does not read"
    expect_art "the Apple icon's 32 as the editor reads it back" "$(letters "$WORK/icns32.png")"
    "$EDITOR" --export "$WORK/icns16.png" --entry 16 "$folder/app.icns" || fail "the Apple icon's 16 does not read"
    drawing_side 16
    art_new r
    expect_art "the Apple icon's 16" "$(letters "$WORK/icns16.png")"
}
