# Drawing in mirror with real keys: M, a line that cuts off the top-left
# corner and a fill inside it, each laid again on the right; the whole
# drawing copied, the clipboard's PNG is its own mirror image. The grid shows
# the axis while M is on, and is the design's again after M once more.

# The colours of grid pixels from the drawing area's top-left, as hex:
# grid_pixels Y X... ("c000c0 ffffff ...").
grid_pixels()
{
    local y=$1 x out=()
    shift
    shot axis
    for x in "$@"; do
        out+=("$(convert "$WORK/axis.png" -crop "1x1+$((CX + 1 + x))+$((CY + 81 + y))" +repage -depth 8 rgb:- | od -An -v -tx1 | tr -d ' \n')")
    done
    echo "${out[*]}"
}

# Across the axis between columns 15 and 16 (pixels 159 and 160 of the
# grid), on the first row of cells: edge, core, core, edge.
axis_row() { grid_pixels 5 158 159 160 161; }

scenario()
{
    command -v xclip >/dev/null || fail "missing program: xclip"
    point_at 540 20
    art_new .
    local design
    design=$(axis_row)

    note "M: the axis stands between columns 15 and 16"
    keys_to "$WIN" m
    expect_shown "the axis across row 5" "ffffff c000c0 c000c0 ffffff" axis_row

    note "a black line from cell 0,10 to 10,0, and its image"
    keys_to "$WIN" 2
    swatch 0
    cell_drag 0 10 10 0 1
    local i x y
    for ((i = 0; i <= 10; i++)); do
        art_set "$i" $((10 - i)) k
        art_set $((31 - i)) $((10 - i)) k
    done
    expect_screen "the line and its image"

    note "a red fill inside the corner, and its image"
    keys_to "$WIN" 8
    swatch 12
    cell_click 2 2 1
    for ((y = 0; y <= 9; y++)); do
        for ((x = 0; x + y <= 9; x++)); do
            art_set "$x" "$y" r
            art_set $((31 - x)) "$y" r
        done
    done
    expect_screen "the corner filled, and its image"

    note "the whole drawing framed and copied: the clipboard's PNG is its own mirror image"
    keys_to "$WIN" 9
    cell_drag 0 0 31 31 1
    keys_to "$WIN" ctrl+c
    clipboard_png "$WORK/out.png" 32x32
    convert "$WORK/out.png" -flop "PNG32:$WORK/flopped.png"
    [ "$(convert "$WORK/out.png" -depth 8 rgba:- | od -An -v -tx1)" = "$(convert "$WORK/flopped.png" -depth 8 rgba:- | od -An -v -tx1)" ] \
        || fail "the clipboard's picture is not symmetric left to right"
    expect_art "the clipboard's picture" "$(letters "$WORK/out.png")"

    note "M again: the grid is the design's"
    keys_to "$WIN" m
    expect_shown "row 5 across the middle" "$design" axis_row
    [ "$design" = "ffffff ffffff 000000 ffffff" ] || fail "the design's row 5 is \"$design\""
}
