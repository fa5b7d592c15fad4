# Ctrl+Shift+E: the export dialog by its access keys, a PNG at twice the
# size with the right button's white made transparent, the file from the
# export's own save dialog; its pixels, and the same bytes from the command
# line for the same drawing saved as a bitmap.

scenario()
{
    note "red dots with the left button"
    swatch 12 1
    cell_click 3 3 1
    cell_click 4 5 1
    cell_click 31 0 1
    cell_click 0 31 1
    art_new .
    art_set 3 3 r
    art_set 4 5 r
    art_set 31 0 r
    art_set 0 31 r
    expect_screen "the dots"

    note "Ctrl+Shift+E: scale 2, the right button's colour transparent, Exportar…"
    local dialog files file="$WORK/app.png"
    keys_to "$WIN" ctrl+shift+e
    dialog=$(wait_window "Exportar")
    keys_to "$dialog" alt+s Up alt+n Down Down
    keys_to "$dialog" alt+e
    files=$(wait_window "Exportar como")
    file_dialog_enter "$files" "$file"
    wait_gone "$files"
    wait_gone "$dialog"
    wait_file "$file"
    expect_title "Editor de Iconos"

    local size
    size=$(identify -format '%m %wx%h' "$file") || fail "identify cannot read $file"
    [ "$size" = "PNG 64x64" ] || fail "$file is \"$size\", expected a 64x64 PNG"
    # Colour without alpha: the dots red, every transparent pixel black.
    local colour alpha
    colour=$(letters "$file" 2)
    art_new k
    art_set 3 3 r
    art_set 4 5 r
    art_set 31 0 r
    art_set 0 31 r
    expect_art "the exported colours" "$colour"
    # Alpha alone: opaque white, transparent black.
    convert "$file" -alpha extract "$WORK/alpha.png" || fail "cannot take the alpha of $file"
    alpha=$(letters "$WORK/alpha.png" 1)
    local row y x
    for ((y = 0; y < 64; y++)); do
        row=""
        for ((x = 0; x < 64; x++)); do
            [ "${ART[y / 2]:x / 2:1}" = r ] && row+=. || row+=k
        done
        ART64[y]=$row
    done
    [ "$alpha" = "$(printf '%s\n' "${ART64[@]}")" ] || fail "the exported alpha is not the dots' blocks: $alpha"

    note "the same drawing saved, then exported from the command line"
    save_as "$WORK/dibujo.bmp"
    wait_file "$WORK/dibujo.bmp"
    env -u DISPLAY "$EDITOR" --export "$WORK/cli.png" --scale 2 --transparent '#FFFFFF' "$WORK/dibujo.bmp" ||
        fail "the command line's export failed"
    cmp "$file" "$WORK/cli.png" || fail "the window and the command line exported different files"
}
