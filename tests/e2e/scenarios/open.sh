# Open pictures written by another program (ImageMagick): a 16-colour BMP
# and a PNG smaller than the icon with transparent pixels.

scenario()
{
    local bmp="$WORK/paleta.bmp" png="$WORK/chico.png" made
    note "a 4-bit BMP with known pixels"
    convert -size 32x32 xc:white +antialias \
        -fill red -draw 'point 1,2' -fill '#000080' -draw 'rectangle 10,10 14,12' \
        -fill '#008000' -draw 'point 31,31' -fill yellow -draw 'rectangle 20,25 27,29' \
        -fill black -draw 'line 0,31 31,0' \
        -type Palette -colors 16 "BMP3:$bmp"
    [ "$(od -An -j28 -N2 -tu2 "$bmp" | tr -d ' ')" = 4 ] || fail "the test's BMP is not 4 bits a pixel"
    art_new .
    art_set 1 2 r
    art_box 10 10 14 12 B
    art_set 31 31 G
    art_box 20 25 27 29 y
    local i
    for ((i = 0; i < 32; i++)); do art_set "$i" $((31 - i)) k; done
    made=$(letters "$bmp")
    expect_art "the test's own BMP" "$made"

    open_file "$bmp"
    expect_title "Tesela - $bmp"
    expect_screen "the opened BMP"

    note "a 12 × 8 PNG, transparent but for a red square and a blue dot"
    convert -size 12x8 xc:none +antialias -fill red -draw 'rectangle 0,0 3,3' \
        -fill blue -draw 'point 11,7' "PNG32:$png"
    made=$(convert "$png" -format '%wx%h %[fx:p{5,5}.a] %[fx:p{0,0}.a]' info:)
    [ "$made" = "12x8 0 1" ] || fail "the test's PNG is not as meant (size, alpha inside and on the square): $made"
    open_file "$png"
    expect_title "Tesela - $png"
    # The rest of the icon is cleared to its white back colour.
    art_new .
    art_box 0 0 3 3 r
    art_set 11 7 b
    expect_screen "the opened PNG"
}
