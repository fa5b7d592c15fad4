#!/usr/bin/env bash
# tesela --export, with no display at all: each option's good runs, each
# fault of the command line (exit 2), a file that cannot be read or written
# (exit 1), and in every failure nothing written. Then what others make of
# the files: icotool lists and unpacks the icon, ImageMagick reads the PNGs.
#   export_command_line.sh TESELA
. "$(dirname "${BASH_SOURCE[0]}")/command_line_lib.sh" "$1" icotool convert identify od cmp
# The export's usage, in two lines.
export_usage='     tesela --export SALIDA [--scale N] [--sizes LISTA] [--transparent #RRGGBB]
            [--entry N] [--keep-others] ARCHIVO'

# A 32 × 32 drawing: magenta ground, a blue square from (8, 8) to (23, 23)
# with a black dot at (12, 12) in it, and a white top-left pixel.
{
    echo '/* XPM */'
    echo 'static char *dibujo[] = {'
    echo '"32 32 4 1", "m c #FF00FF", "b c #0000FF", "k c #000000", "w c #FFFFFF",'
    for ((y = 0; y < 32; y++)); do
        row=""
        for ((x = 0; x < 32; x++)); do
            if ((x == 0 && y == 0)); then row+=w
            elif ((x == 12 && y == 12)); then row+=k
            elif ((x >= 8 && x < 24 && y >= 8 && y < 24)); then row+=b
            else row+=m; fi
        done
        echo "\"$row\","
    done
    echo '};'
} >dibujo.xpm
mkdir out

# The colour of one pixel as ImageMagick reads it: srgba(...) or its name,
# with an alpha channel even where the PNG needs none.
pixel() { convert "$1" -alpha set -format "%[pixel:p{$2,$3}]" info: 2>/dev/null; }
size_of() { identify -format '%wx%h' "$1" 2>/dev/null; }

# --- Good runs: file, exit 0, nothing said -----------------------------------

# good EXPECTED-FORMAT EXPECTED-SIZE ARGS... (the output is the first argument after --export)
good()
{
    local format=$1 size=$2
    shift 2
    local out=$2
    rm -f "out/$out"
    run "$@"
    [ "$status" -eq 0 ] || { fault "$* exits $status: $(cat "$work/stderr")"; return; }
    [ -s "$work/stdout" ] || [ -s "$work/stderr" ] && fault "$* says something: $(cat "$work/stdout" "$work/stderr")"
    [ "$(identify -format '%m ' "out/$out" 2>/dev/null)" = "$format" ] || fault "$* does not write $format: $(identify "out/$out" 2>&1)"
    [ "$(identify -format '%wx%h ' "out/$out" 2>/dev/null)" = "$size" ] || fault "$* writes $(identify -format '%wx%h ' "out/$out" 2>&1), not $size"
}
good "PNG " "32x32 " --export a.png ../dibujo.xpm
good "PNG " "512x512 " --export b.png --scale 16 ../dibujo.xpm
good "PNG " "96x96 " --export C.PNG --scale 3 ../dibujo.xpm
good "ICO ICO ICO PNG " "16x16 32x32 48x48 256x256 " --export d.ico ../dibujo.xpm
good "ICO ICO " "24x24 128x128 " --export E.Ico --sizes 128,24 ../dibujo.xpm
good "PNG " "64x64 " --export f.png --scale 2 --transparent '#ff00FF' ../dibujo.xpm
good "ICO ICO " "16x16 32x32 " --export g.ico --sizes 32,16,32 --transparent '#FF00FF' ../dibujo.xpm

# The pixels: blocks at a whole scale, magenta gone only where asked.
white="srgba(255,255,255,1)" blue="srgba(0,0,255,1)" black="srgba(0,0,0,1)" magenta="srgba(255,0,255,1)" none="srgba(0,0,0,0)"
[ "$(pixel out/b.png 8 8)" = "$white" ] || fault "the 16× PNG's top-left block is $(pixel out/b.png 8 8)"
[ "$(pixel out/b.png 240 240)" = "$blue" ] || fault "the 16× PNG's blue square is $(pixel out/b.png 240 240)"
[ "$(pixel out/b.png 199 199)" = "$black" ] || fault "the 16× PNG's black dot is $(pixel out/b.png 199 199)"
[ "$(pixel out/a.png 31 31)" = "$magenta" ] || fault "without --transparent the ground is $(pixel out/a.png 31 31)"
[ "$(pixel out/f.png 63 0)" = "$none" ] || fault "the transparent ground is $(pixel out/f.png 63 0)"
[ "$(pixel out/f.png 20 20)" = "$blue" ] || fault "the square beside the transparent ground is $(pixel out/f.png 20 20)"

# An existing file is replaced; the same run writes the same bytes.
cp out/a.png out/h.png
good "PNG " "32x32 " --export h.png ../dibujo.xpm
cmp -s out/a.png out/h.png || fault "two runs gave different PNG files"
cp out/b.png out/h.png
run --export h.png ../dibujo.xpm
cmp -s out/a.png out/h.png || fault "the export did not replace the old file"
good "ICO ICO ICO PNG " "16x16 32x32 48x48 256x256 " --export d2.ico ../dibujo.xpm
cmp -s out/d.ico out/d2.ico || fault "two runs gave different icons"

# --- Pictures at their own size --------------------------------------------

# Pictures of 16, 20, 48 and 128 a side, each pixel a colour of its own, one
# corner transparent; and a 48 × 24 one.
for side in 16 20 48 128; do
    convert -size "${side}x${side}" gradient:red-blue \( -size "${side}x${side}" gradient:lime-black -rotate 90 \) \
        -compose screen -composite -fill none -draw "color 0,0 point" -alpha set \
        -channel A -fx "i==0&&j==0?0:1" +channel -depth 8 "p$side.png" 2>/dev/null || fault "ImageMagick cannot make p$side.png"
done
convert -size 48x24 gradient:red-blue -depth 8 wide.png
convert -size 257x257 xc:red p257.png
# rgba DUMP: the pixels as ImageMagick reads them, fully transparent ones as 0.
rgba() { convert "$1" -background none -alpha set -channel RGBA -fx "a==0?0:u" rgba:- 2>/dev/null | od -An -tx1 | tr -d ' \n'; }
same_pixels() { [ "$(rgba "$1")" = "$(rgba "$2")" ] || fault "$3"; }

good "PNG " "16x16 " --export o16.png ../p16.png
same_pixels out/o16.png p16.png "a 16 × 16 PNG is not converted as it is"
good "PNG " "96x96 " --export o48.png --scale 2 ../p48.png
convert p48.png -scale 200% p48x2.png
same_pixels out/o48.png p48x2.png "a 48 × 48 PNG at scale 2 is not each pixel a 2 × 2 block"
good "PNG " "128x128 " --export o128.png ../p128.png
same_pixels out/o128.png p128.png "a 128 × 128 PNG is not converted as it is"
good "PNG " "144x72 " --export owide.png --scale 3 ../wide.png
good "ICO ICO ICO PNG " "16x16 32x32 48x48 256x256 " --export o128.ico ../p128.png
good "ICO ICO " "16x16 48x48 " --export o16.ico --sizes 16,48 ../p16.png
good "ICO " "20x20 " --export o20.ico --sizes 20 ../p20.png
good "ICO " "48x48 " --export owide.ico --sizes 48 ../wide.png
rm -rf own && mkdir own
icotool -x -o own out/o128.ico out/o16.ico out/o20.ico out/owide.ico 2>/dev/null || fault "icotool cannot unpack the conversions"
convert p128.png -scale 200% p128x2.png
convert p16.png -scale 300% p16x3.png
for pair in o128_4_256:p128x2.png o16_1_16:p16.png o16_2_48:p16x3.png o20_1_20:p20.png; do
    entry=$(ls own/"${pair%%:*}"x*x32.png 2>/dev/null | head -n1)
    [ -n "$entry" ] || { fault "icotool did not unpack ${pair%%:*}: $(ls own)"; continue; }
    same_pixels "$entry" "${pair#*:}" "the entry ${pair%%:*} is not ${pair#*:} exactly"
done
# The wide picture lies on a square from its top-left, the rest transparent.
[ "$(pixel own/owide_1_48x48x32.png 47 0)" != "$none" ] || fault "the wide picture's top row is missing"
[ "$(pixel own/owide_1_48x48x32.png 47 47)" = "$none" ] || fault "below the wide picture is $(pixel own/owide_1_48x48x32.png 47 47)"
# A one-entry 16 × 16 icon converted back into itself keeps its 16, exactly.
cp out/o16.ico out/una.ico
run --export una.ico --keep-others --sizes 16 una.ico
[ "$status" -eq 0 ] || fault "a one-entry icon written back into itself exits $status: $(cat "$work/stderr")"
[ "$(icotool -l out/una.ico 2>&1 | grep -c -- --icon)" = 2 ] || fault "the icon written back holds $(icotool -l out/una.ico 2>&1)"
rm -rf una && mkdir una && icotool -x -o una out/una.ico 2>/dev/null
same_pixels una/una_1_16x16x32.png p16.png "the 16 written back is not the 16 it was"

# An icon's 24- and 32-bit entries whose header counts an optimisation
# palette of two colours: the pixels are read after it, as Windows reads them.
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $((($1 >> 16) & 65535)); }
palette_entry()
{
    le32 40; le32 2; le32 4; le16 1; le16 "$1"; le32 0; le32 0; le32 0; le32 0; le32 2; le32 0
    printf '\x11\x22\x33\x00\x44\x55\x66\x00'
    # Bottom-up: red and green, then blue and white; then the mask, all shown.
    if [ "$1" = 24 ]; then printf '\x00\x00\xff\x00\xff\x00\x00\x00\xff\x00\x00\xff\xff\xff\x00\x00'
    else printf '\x00\x00\xff\xff\x00\xff\x00\xff\xff\x00\x00\xff\xff\xff\xff\xff'; fi
    printf '\x00\x00\x00\x00\x00\x00\x00\x00'
}
for depth in 24 32; do
    palette_entry "$depth" >"entry$depth"
    { le16 0; le16 1; le16 1; printf '\x02\x02\x00\x00'; le16 1; le16 "$depth"; le32 "$(stat -c %s "entry$depth")"; le32 22
      cat "entry$depth"; } >"paleta$depth.ico"
    good "PNG " "2x2 " --export "paleta$depth.png" "../paleta$depth.ico"
    shown="$(pixel "out/paleta$depth.png" 0 0) $(pixel "out/paleta$depth.png" 1 0) $(pixel "out/paleta$depth.png" 0 1) $(pixel "out/paleta$depth.png" 1 1)"
    [ "$shown" = "$blue $white srgba(255,0,0,1) srgba(0,255,0,1)" ] || fault "the $depth-bit entry after its palette reads as $shown"
done

# --- Faults of the command line: exit 2, both usage lines, nothing written ---

while IFS='|' read -r line why; do
    usage_fault "$line" "$why" || continue
    [ "$(grep -A2 -xF "$usage" "$work/stderr" | sed -n 2,3p)" = "$export_usage" ] ||
        fault "$line does not print the export's usage line after it: $(cat "$work/stderr")"
done <<'EOF'
--export x.gif ../dibujo.xpm|no acaba en .png ni en .ico
--export x ../dibujo.xpm|no acaba en .png ni en .ico
--export x.png --scale 0 ../dibujo.xpm|la escala 0 no es
--export x.png --scale 17 ../dibujo.xpm|la escala 17 no es
--export x.png --scale dos ../dibujo.xpm|la escala dos no es
--export x.png --scale 1.5 ../dibujo.xpm|la escala 1.5 no es
--export x.ico --sizes 16,20 ../dibujo.xpm|el tamaño «20» no es uno de
--export x.ico --sizes '' ../dibujo.xpm|el tamaño «» no es uno de
--export x.ico --sizes 16,,32 ../dibujo.xpm|el tamaño «» no es uno de
--export x.ico --sizes 512 ../dibujo.xpm|el tamaño «512» no es uno de
--export x.ico --sizes 16,20 ../p16.png|el tamaño «20» no es uno de 16, 24, 32, 48, 64, 128, 256 ni el lado de la imagen (16 × 16)
--export x.ico --sizes 20 ../wide.png|el tamaño «20» no es uno de 16, 24, 32, 48, 64, 128, 256 ni el lado de la imagen (48 × 24)
--export x.ico --scale 2 ../dibujo.xpm|--scale es para PNG
--export x.png --sizes 16 ../dibujo.xpm|--sizes es para ICO
--export x.png --transparent FF00FF ../dibujo.xpm|no tiene la forma #RRGGBB
--export x.png --transparent '#FF00F' ../dibujo.xpm|no tiene la forma #RRGGBB
--export x.png --transparent '#GG00FF' ../dibujo.xpm|no tiene la forma #RRGGBB
--export x.png --transparent '#FF00FF00' ../dibujo.xpm|no tiene la forma #RRGGBB
--export x.png|falta el ARCHIVO
--export x.png ../dibujo.xpm ../dibujo.xpm|sobra un argumento
--scale 2 ../dibujo.xpm|falta --export SALIDA para --scale
--sizes 16 ../dibujo.xpm|falta --export SALIDA para --sizes
--transparent '#000000' ../dibujo.xpm|falta --export SALIDA para --transparent
--export '' ../dibujo.xpm|falta el nombre de SALIDA después de --export
--export= ../dibujo.xpm|falta el nombre de SALIDA después de --export
--export '' --scale 2 ../dibujo.xpm|falta el nombre de SALIDA después de --export
--export '' --sizes 16 ../dibujo.xpm|falta el nombre de SALIDA después de --export
--export '' --transparent '#000000' ../dibujo.xpm|falta el nombre de SALIDA después de --export
--export|falta un valor
--export=x.ico ../dibujo.xpm -v|--version no va con --export
--export x.png --version ../dibujo.xpm|--version no va con --export
--help --export x.png ../dibujo.xpm|--help no va con --export
--export x.ico -h ../dibujo.xpm|--help no va con --export
--scale 2 --help ../dibujo.xpm|--help no va con --scale
EOF

# --- A file that cannot be read, an export that cannot be written: exit 1 ----

printf 'no es una imagen' >roto.png
convert -size 4100x4100 xc:black -type bilevel grande.png
mkdir -p out/carpeta.png
old=$(od -An -tx1 out/a.png | tr -d ' \n')
while IFS='|' read -r line why; do
    file_fault "$line" "$why"
    [ "$(od -An -tx1 out/a.png | tr -d ' \n')" = "$old" ] || fault "$line changed the old export"
done <<'EOF'
--export a.png ../no-esta.xpm|no se pudo abrir el archivo «../no-esta.xpm»: el archivo no existe.
--export a.png ../roto.png|no se pudo abrir el archivo «../roto.png»: no es una imagen reconocible.
--export a.png ..|no se pudo abrir el archivo «..»: no es un archivo normal.
--export carpeta.png ../dibujo.xpm|no se pudo exportar el archivo «carpeta.png»: es una carpeta.
--export no-hay/x.ico ../dibujo.xpm|no se pudo exportar el archivo «no-hay/x.ico»: la carpeta no existe.
--export a.png ../grande.png|no se pudo abrir el archivo «../grande.png»: la imagen es de 4100 × 4100 píxeles, más de los 4096 × 4096 que se leen.
--export a.png --scale 16 ../p257.png|la imagen «../p257.png» es de 257 × 257 píxeles: a escala 16 serían 4112 × 4112, más de los 4096 × 4096 que se escriben.
EOF
rmdir out/carpeta.png

# A folder that refuses new files, for a user who is not root.
if command -v setpriv >/dev/null && [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
elif [ "$(id -u)" -ne 0 ]; then as_user=()
else as_user=(skip); fi
if [ "${as_user[0]:-}" != skip ]; then
    mkdir -p locked && cp out/a.png locked/a.png && cp dibujo.xpm locked/dibujo.xpm
    chmod 755 "$work" && chmod 555 locked && chmod 644 locked/*
    # A build in a folder that only its owner may enter runs as nobody from a copy.
    as_nobody=$tesela
    if ! "${as_user[@]}" test -x "$tesela"; then
        as_nobody=$work/tesela
        cp "$tesela" "$as_nobody"
    fi
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 "${as_user[@]}" \
        timeout 10 "$as_nobody" --export "$work/locked/a.png" --scale 4 "$work/locked/dibujo.xpm" >"$work/stdout" 2>"$work/stderr" || status=$?
    [ "$status" -eq 1 ] || fault "an export into a read-only folder exits $status, not 1"
    # The same reason as the bitmap save gives for a file it may not replace.
    grep -qF 'no se pudo crear el archivo' "$work/stderr" || fault "a read-only folder gives another reason: $(cat "$work/stderr")"
    cmp -s out/a.png locked/a.png || fault "a failed export into a read-only folder changed the old file"
    [ "$(ls -A locked | tr '\n' ' ')" = "a.png dibujo.xpm " ] || fault "a failed export left $(ls -A locked)"
    chmod 755 locked
fi

# --- Other readers ----------------------------------------------------------

run --export todo.ico --sizes 16,24,32,48,64,128,256 --transparent '#FF00FF' ../dibujo.xpm
listed=$(icotool -l out/todo.ico 2>&1)
want=""
index=1
for side in 16 24 32 48 64 128 256; do
    want+="--icon --index=$index --width=$side --height=$side --bit-depth=32 --palette-size=0"$'\n'
    index=$((index + 1))
done
[ "$listed" = "${want%$'\n'}" ] || fault "icotool lists the icon as: $listed"
mkdir unpacked
icotool -x -o unpacked out/todo.ico 2>"$work/stderr" || fault "icotool cannot unpack the icon: $(cat "$work/stderr")"
# Each whole multiple, unpacked by icotool from the icon's bitmap or PNG, is
# pixel for pixel the PNG export at that scale, as ImageMagick reads both.
for pair in 32:1 64:2 128:4 256:8; do
    side=${pair%:*} scale=${pair#*:}
    run --export "s$scale.png" --scale "$scale" --transparent '#FF00FF' ../dibujo.xpm
    entry=$(ls unpacked/*_"${side}x${side}x32.png" 2>/dev/null | head -n1)
    [ -n "$entry" ] || { fault "icotool did not unpack the $side entry: $(ls unpacked)"; continue; }
    convert "$entry" rgba:"$work/entry.rgba" && convert "out/s$scale.png" rgba:"$work/png.rgba" &&
        cmp -s "$work/entry.rgba" "$work/png.rgba" || fault "the icon's $side entry is not the PNG at scale $scale"
done
[ "$(pixel unpacked/*_16x16x32.png 15 15)" = "$none" ] || fault "the 16 entry's transparent corner reads as $(pixel unpacked/*_16x16x32.png 15 15)"

[ "$faults" -eq 0 ] && echo "export on the command line: every answer as expected"
exit $((faults > 0))
