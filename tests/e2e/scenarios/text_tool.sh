# The text tool: a click into the box "Texto:" picks it (the window is not yet
# active then), and a release on the grid stamps the typed text centred on the
# released cell's corner, in the colour of the released button.

# The extent of the cells of one colour in the grid, as "left top right
# bottom", polled until some show.
extent_of()
{
    local colour=$1 i box=""
    for i in $(seq 40); do
        shot screen
        crop screen grid-cells 1 81 320 320
        box=$(letters "$WORK/grid-cells.png" 10 | awk -v c="$colour" '
            { for (x = 1; x <= length($0); x++) if (substr($0, x, 1) == c) {
                  if (n++ == 0 || x - 1 < l) l = x - 1; if (x - 1 > r) r = x - 1
                  if (n == 1) t = NR - 1; b = NR - 1 } }
            END { if (n) print l, t, r, b }')
        [ -n "$box" ] && { echo "$box"; return 0; }
        sleep 0.25
    done
    fail "no cell of colour $colour on the grid"
}

# Text centred on (x, y) reaches past it on every side.
expect_around()
{
    local what=$1 x=$2 y=$3 left top right bottom
    read -r left top right bottom <<<"$4"
    note "$what spans cells $left,$top to $right,$bottom"
    { [ "$left" -lt "$x" ] && [ "$right" -ge "$x" ] && [ "$top" -lt "$y" ] && [ "$bottom" -ge "$y" ]; } ||
        fail "$what is not centred on $x,$y"
}

scenario()
{
    note "click into the text box, type, release on cell 16,10 with the left button"
    click_twips 6120 240 1455 285
    type_to "$WIN" "IH"
    cell_click 16 10 1
    expect_around "the black text" 16 10 "$(extent_of k)"

    note "red on the right button, released on cell 8,24"
    swatch 12 3
    cell_click 8 24 3
    expect_around "the red text" 8 24 "$(extent_of r)"
    expect_title "Editor de Iconos"
}
