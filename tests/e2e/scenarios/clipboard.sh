# The desktop clipboard with another program on the other side (xclip): a
# copy goes out as PNG, and a PNG that xclip offers comes in with Ctrl+V
# and is stamped where the grid is released.

scenario()
{
    command -v xclip >/dev/null || fail "missing program: xclip"
    note "three cells drawn, cells 1,1 to 4,3 framed and copied with Ctrl+C"
    cell_click 1 1 1
    cell_click 4 3 1
    swatch 12 3
    cell_click 2 2 3
    tool 8
    cell_drag 1 1 4 3 1
    keys_to "$WIN" ctrl+c

    local targets i
    for i in $(seq 50); do
        targets=$(timeout 5 xclip -selection clipboard -t TARGETS -o 2>/dev/null) && grep -qx image/png <<<"$targets" && break
        sleep 0.1
    done
    grep -qx image/png <<<"$targets" || fail "the clipboard offers no image/png; its targets: $targets"
    note "the clipboard offers $(grep -c '^image/' <<<"$targets") image types, image/bmp among them: $(grep -qx image/bmp <<<"$targets" && echo yes || echo no)"
    timeout 5 xclip -selection clipboard -t image/png -o >"$WORK/out.png" || fail "xclip cannot read the PNG"
    local size got
    size=$(identify -format '%wx%h' "$WORK/out.png") || fail "the clipboard's PNG does not read"
    [ "$size" = 4x3 ] || fail "the clipboard's PNG is $size, not the framed 4x3"
    got=$(letters "$WORK/out.png")
    [ "$got" = "$(printf 'k...\n.r..\n...k')" ] || fail "the clipboard's PNG is not the region: $(echo; echo "$got")"

    note "a 3 x 2 PNG offered by xclip, pasted with Ctrl+V and stamped at cell 20,10"
    convert -size 3x2 xc:blue -fill red -draw 'point 0,0' -fill yellow -draw 'point 2,1' "PNG24:$WORK/in.png"
    # In the foreground, so that it is ended with the rest.
    xclip -quiet -selection clipboard -t image/png -i "$WORK/in.png" >/dev/null 2>&1 &
    E2E_PIDS+=("$!")
    for i in $(seq 50); do
        [ "$(timeout 5 xclip -selection clipboard -t image/png -o 2>/dev/null | identify -format '%wx%h' - 2>/dev/null)" = 3x2 ] && break
        sleep 0.1
    done
    keys_to "$WIN" ctrl+v
    # Paste mode as the paste button starts it: nothing stamped until a release.
    art_new .
    art_set 1 1 k
    art_set 4 3 k
    art_set 2 2 r
    expect_screen "the image before the stamp"
    cell_click 20 10 1
    point_at 540 20
    art_set 20 10 r; art_set 21 10 b; art_set 22 10 b
    art_set 20 11 b; art_set 21 11 b; art_set 22 11 y
    expect_screen "the pasted picture"
}
