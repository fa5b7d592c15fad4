# Transparency with real keys: T gives the left button the transparent paint,
# the pencil cuts holes in a black box, the clipboard's PNG shows the hole in
# its alpha, the preview's dark ground comes through the blank drawing, and
# Ctrl+T shows the transparent cells over a checker and back.

# The grid and the icon in the transparency view: a blank cell shows the
# checker's light grey at its middle, the icon its 4-pixel squares.
view_expected()
{
    art_print | tr . e
    echo "icon:"
    local y row x out
    for ((y = 0; y < IKON_ROWS; y++)); do
        row=${ART[y]} out=""
        for ((x = 0; x < 32; x++)); do
            if [ "${row:x:1}" = . ]; then
                if (((x / 4 + y / 4) % 2)); then out+=h; else out+=e; fi
            else
                out+=${row:x:1}
            fi
        done
        echo "$out"
    done
}

# The preview's real-size view on the dark ground.
DARK_X=110
DARK_Y=12
dark_art()
{
    shot preview
    convert "$WORK/preview.png" -crop "32x32+$((PX + DARK_X))+$((PY + DARK_Y))" +repage "$WORK/preview-dark.png"
    letters "$WORK/preview-dark.png"
}

scenario()
{
    command -v xclip >/dev/null || fail "missing program: xclip"
    point_at 540 20
    art_new .

    note "a black box, then T and two cells of it with the pencil"
    keys_to "$WIN" 4
    swatch 0
    cell_drag 2 2 6 5 1
    art_box 2 2 6 5 k
    expect_screen "the black box"
    keys_to "$WIN" 1
    keys_to "$WIN" t
    cell_click 3 3 1
    cell_click 5 3 1
    art_set 3 3 .; art_set 5 3 .
    expect_screen "the box with the two cells transparent, shown as blank"

    note "the box framed and copied: the clipboard's PNG has the hole in its alpha"
    keys_to "$WIN" 9
    cell_drag 2 2 6 5 1
    keys_to "$WIN" ctrl+c
    clipboard_png "$WORK/out.png" 5x4
    local alpha
    convert "$WORK/out.png" -alpha extract -depth 8 "PNG24:$WORK/alpha.png"
    alpha=$(letters "$WORK/alpha.png")
    # White where opaque, black where the two cells let through.
    [ "$alpha" = "$(printf '.....\n.k.k.\n.....\n.....')" ] \
        || fail "the clipboard's alpha is not the box with its hole: $(echo; echo "$alpha")"

    note "the preview: its dark ground shows through all but the box"
    keys_to "$WIN" ctrl+shift+p
    PREVIEW=$(wait_window "Vista previa")
    window_geometry "$PREVIEW"
    PX=$GEOM_X PY=$GEOM_Y
    expect_shown "the preview on its dark ground" "$(art_print | tr . D)" dark_art

    note "Ctrl+T: what is transparent over the checker; Ctrl+T again, as before"
    keys_to "$WIN" ctrl+t
    expect_shown "the transparency view, grid then icon" "$(view_expected)" screen_art
    keys_to "$WIN" ctrl+t
    expect_screen "the design's look again"
}
