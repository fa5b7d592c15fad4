# Start-up: the window, its size, and the grid with its lines on.

# Pixels of the grid box that are not as they should be, as "x,y=colour",
# with the lines on (every cell's first row and column black) or off.
grid_mismatches()
{
    local lines=$1
    shot grid
    crop grid grid-crop 0 80 322 322
    convert "$WORK/grid-crop.png" -alpha off -depth 8 rgb:- | od -An -v -tx1 -w3 |
        awk -v lines="$lines" '{
            x = (NR - 1) % 322; y = int((NR - 1) / 322); hex = $1 $2 $3
            border = x == 0 || y == 0 || x == 321 || y == 321
            line = lines && ((x - 1) % 10 == 0 || (y - 1) % 10 == 0)
            want = (border || line) ? "000000" : "ffffff"
            if (hex != want && bad++ < 5) print x "," y "=" hex
        } END { if (bad) print bad " pixels wrong" }'
}

expect_grid()
{
    local i bad=""
    for i in $(seq 20); do
        bad=$(grid_mismatches "$1")
        [ -z "$bad" ] && return 0
        sleep 0.25
    done
    fail "grid with lines=$1: ${bad//$'\n'/; }"
}

scenario()
{
    local title
    title=$(xdotool getwindowname "$WIN")
    [ "$title" = "Editor de Iconos" ] || fail "caption is \"$title\""
    [ "$WIN_W" -eq "$CLIENT_W" ] || fail "window is $WIN_W px wide, expected $CLIENT_W"
    [ "$MENU_H" -ge 10 ] && [ "$MENU_H" -le 60 ] || fail "window height $WIN_H leaves a menu bar of $MENU_H px"

    # The client area is 432 px tall under the menu bar: measured on the
    # screen, the first row of the window that is black all across the
    # grid's width is the grid's top border, 80 px into the client area.
    shot start
    local top
    top=$(convert "$WORK/start.png" -crop "322x$WIN_H+$WIN_X+$WIN_Y" +repage -depth 8 rgb:- |
        od -An -v -tx1 -w3 | awk -v h="$WIN_H" '
            $1 $2 $3 != "000000" { notblack[int((NR - 1) / 322)] = 1 }
            END { for (y = 0; y < h; y++) if (!(y in notblack)) { print y; break } }')
    [ "$top" = "$((MENU_H + 80))" ] || fail "grid's top edge at window row ${top:-none}, expected $((MENU_H + 80))"

    note "grid lines on at start"
    expect_grid 1
    art_new .
    expect_screen "icon at start"

    note "\"Reja No\" turns them off, and on again"
    command_button grid
    expect_grid 0
    command_button grid
    expect_grid 1
}
