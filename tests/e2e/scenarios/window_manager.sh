# Under a window manager (openbox), started as a file manager or a shell
# starts it: with a picture named relative to the working folder. The
# picture is open, and the window is centred by its outer size, frame and
# title bar included, once the window manager has framed it.

EDITOR_TITLE='^(Editor de Iconos|Tesela - .*)$'

before_editor()
{
    start_wm
    mkdir -p "$WORK/dibujos"
    # White in its first cell, which tells that the window is drawn.
    convert -size 4x3 xc:white -fill red -draw 'point 2,1' -fill yellow -draw 'point 3,2' "PNG24:$WORK/dibujos/rojo.png"
    EDITOR_ARGS=(dibujos/rojo.png)
}

# n / 2 rounded half to even, as the window rounds its place.
half_even()
{
    local n=$1 q=$(($1 / 2))
    if ((n % 2 != 0 && q % 2 != 0)); then q=$((q + 1)); fi
    echo "$q"
}

scenario()
{
    expect_title "Tesela - $WORK/dibujos/rojo.png"
    art_new .
    art_set 2 1 r
    art_set 3 2 y

    local extents l r t b outer_w outer_h want_x want_y i frame_x frame_y
    for i in $(seq 50); do
        extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p')
        [ -n "$extents" ] && break
        sleep 0.1
    done
    [ -n "$extents" ] || fail "openbox gave the window no frame"
    IFS=', ' read -r l r t b <<<"$extents"
    read_geometry
    outer_w=$((WIN_W + l + r))
    outer_h=$((WIN_H + t + b))
    want_x=$(half_even $((1024 - outer_w)))
    want_y=$(half_even $((768 - outer_h)))
    for i in $(seq 50); do
        read_geometry
        frame_x=$((WIN_X - l))
        frame_y=$((WIN_Y - t))
        [ "$frame_x,$frame_y" = "$want_x,$want_y" ] && break
        sleep 0.1
    done
    note "frame $l,$r,$t,$b; outer ${outer_w}x$outer_h at $frame_x,$frame_y"
    [ "$frame_x,$frame_y" = "$want_x,$want_y" ] \
        || fail "the outer window is at $frame_x,$frame_y, not centred at $want_x,$want_y"
    wait_painted
    expect_screen "the picture named on the command line"

    # The status bar's panels take 70, 10 and 20 % of the same outer width:
    # each panel's box starts with its dark edge, on a row through the bar.
    local edges want
    shot panels
    edges=$(convert "$WORK/panels.png" -crop "${WIN_W}x1+$CX+$((CY + 419))" +repage -depth 8 rgb:- |
        od -An -v -tx1 -w3 | awk '{ c = $1 $2 $3; if (c == "9f9f9f" && last != c) printf "%d ", NR - 1; last = c }')
    want=$(awk -v w="$outer_w" 'BEGIN { printf "0 %.0f %.0f ", 0.7 * w, 0.8 * w }')
    note "status panels start at $edges"
    [ "$edges" = "$want" ] || fail "the status panels start at $edges, not at $want (shares of the outer width $outer_w)"
}
