#!/usr/bin/env bash
# tesela --export-set, with no display at all: the set of a three-entry icon
# and of a 20 × 20 PNG, every file where it belongs and of its sizes as
# icotool and ImageMagick read them, the Apple icon's lengths adding up; a
# folder's other files untouched; and the faults, with nothing written.
#   icon_set_command_line.sh TESELA
. "$(dirname "${BASH_SOURCE[0]}")/command_line_lib.sh" "$1" icotool convert identify od cmp
mkdir out

# Three entries drawn by hand: a red 16, a blue 32 with a white corner, a green 48.
convert -size 16x16 xc:red PNG32:r16.png
convert -size 32x32 xc:blue -fill white -draw 'point 0,0' PNG32:b32.png
convert -size 48x48 xc:lime PNG32:g48.png
icotool -c -o tres.ico r16.png b32.png g48.png || { echo "icotool cannot make the icon" >&2; exit 1; }
cp tres.ico tres-antes.ico
convert -size 20x20 xc:yellow PNG32:veinte.png

pixel() { convert "$1" -alpha set -format "%[pixel:p{$2,$3}]" info: 2>/dev/null; }
sizes_of() { icotool -l "$1" 2>/dev/null | grep -o -- '--width=[0-9]*' | cut -d= -f2 | tr '\n' ' '; }
be32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
type_at() { dd if="$1" bs=1 skip="$2" count=4 2>/dev/null; }

# check_set FOLDER NAME: every file of the set, of its sizes.
check_set()
{
    local folder=$1 name=$2 side file
    [ "$(sizes_of "$folder/favicon.ico")" = "16 32 48 " ] || fault "$folder/favicon.ico holds $(sizes_of "$folder/favicon.ico")"
    [ "$(sizes_of "$folder/$name.ico")" = "16 24 32 48 64 256 " ] || fault "$folder/$name.ico holds $(sizes_of "$folder/$name.ico")"
    for pair in apple-touch-icon.png:180 icon-192.png:192 icon-512.png:512; do
        file=${pair%:*} side=${pair#*:}
        [ "$(identify -format '%m %wx%h' "$folder/$file" 2>/dev/null)" = "PNG ${side}x$side" ] || fault "$folder/$file is not a $side PNG"
    done
    for side in 16 22 24 32 48 64 128 256 512; do
        file=$folder/hicolor/${side}x$side/apps/$name.png
        [ "$(identify -format '%m %wx%h' "$file" 2>/dev/null)" = "PNG ${side}x$side" ] || fault "$file is not a $side PNG"
    done
    grep -q '"src": "icon-192.png"' "$folder/site.webmanifest" && grep -q '"sizes": "512x512"' "$folder/site.webmanifest" ||
        fault "the manifest does not name the icons: $(cat "$folder/site.webmanifest")"
    # The Apple icon: its header's length the file's, a table of contents of
    # eleven elements, then each element of the length it says.
    local icns=$folder/$name.icns at length types="" count
    [ "$(type_at "$icns" 0)" = icns ] || fault "$icns does not begin as an Apple icon"
    [ "$(be32 "$icns" 4)" = "$(stat -c %s "$icns")" ] || fault "$icns says it is $(be32 "$icns" 4) bytes long"
    [ "$(type_at "$icns" 8)" = "TOC " ] || fault "$icns has no table of contents first"
    count=$((($(be32 "$icns" 12) - 8) / 8))
    [ "$count" = 11 ] || fault "$icns lists $count elements"
    at=$((8 + $(be32 "$icns" 12)))
    while [ "$at" -lt "$(stat -c %s "$icns")" ]; do
        types+="$(type_at "$icns" "$at") "
        length=$(be32 "$icns" $((at + 4)))
        [ "$length" -gt 8 ] || { fault "$icns has an element of $length bytes"; break; }
        at=$((at + length))
    done
    [ "$at" = "$(stat -c %s "$icns")" ] || fault "the elements of $icns do not add up to its length"
    [ "$types" = "icp4 icp5 icp6 ic07 ic08 ic09 ic10 ic11 ic12 ic13 ic14 " ] || fault "$icns holds $types"
}

# --- A set of a three-entry icon, beside a file of the folder's own ---------

mkdir -p out/iconos
echo 'de otro programa' >out/iconos/LEEME.txt
cp out/iconos/LEEME.txt leeme.txt
run --export-set iconos ../tres.ico
[ "$status" -eq 0 ] || fault "the set of an icon exits $status: $(cat "$work/stderr")"
[ -s "$work/stdout" ] || [ -s "$work/stderr" ] && fault "the set says something: $(cat "$work/stdout" "$work/stderr")"
check_set out/iconos tres
cmp -s out/iconos/LEEME.txt leeme.txt || fault "the folder's own file changed"
[ "$(cd out/iconos && find . -type f | wc -l)" = 17 ] || fault "the folder holds $(cd out/iconos && find . -type f | sort)"
# Each size from the right one: the 16 and the 48 as drawn, the 24 from the
# 32 reduced (blue), the 64 the 32 doubled (its white corner 2 × 2), the 180
# from the 48 (green).
red="srgba(255,0,0,1)" blue="srgba(0,0,255,1)" white="srgba(255,255,255,1)" lime="srgba(0,255,0,1)"
h=out/iconos/hicolor
[ "$(pixel $h/16x16/apps/tres.png 8 8)" = "$red" ] || fault "the 16 is $(pixel $h/16x16/apps/tres.png 8 8)"
[ "$(pixel $h/24x24/apps/tres.png 12 12)" = "$blue" ] || fault "the 24 is $(pixel $h/24x24/apps/tres.png 12 12)"
[ "$(pixel $h/64x64/apps/tres.png 1 1)" = "$white" ] && [ "$(pixel $h/64x64/apps/tres.png 2 2)" = "$blue" ] ||
    fault "the 64 is not the 32 doubled"
[ "$(pixel out/iconos/apple-touch-icon.png 90 90)" = "$lime" ] || fault "the 180 is $(pixel out/iconos/apple-touch-icon.png 90 90)"
# Again: the same bytes, the folder's file still untouched.
cp out/iconos/tres.icns was.icns
run --export-set iconos ../tres.ico
cmp -s out/iconos/tres.icns was.icns || fault "two runs gave different Apple icons"

# --- A set of a 20 × 20 PNG, named ------------------------------------------

run --export-set amarillo --name sol ../veinte.png
[ "$status" -eq 0 ] || fault "the set of a PNG exits $status: $(cat "$work/stderr")"
check_set out/amarillo sol
[ "$(pixel out/amarillo/hicolor/128x128/apps/sol.png 64 64)" = "srgba(255,255,0,1)" ] || fault "the PNG's 128 is not yellow"

# --- Faults: exit 2 for the command line, 1 for the files; nothing written --

printf 'no es una imagen' >roto.png
convert -size 30x20 xc:red PNG32:ancho.png
touch out/archivo
while IFS='|' read -r line why; do
    usage_fault "$line" "$why"
done <<'EOF'
--export-set x --scale 2 ../tres.ico|--scale no va con --export-set
--export-set x --entry 16 ../tres.ico|--entry no va con --export-set
--export-set x --export y.png ../tres.ico|--export no va con --export-set
--export-set x|falta el ARCHIVO
--export-set '' ../tres.ico|falta el nombre de CARPETA
--export-set x --name ../fuera ../tres.ico|no sirve para los archivos del conjunto
--export-set x --name .oculto ../tres.ico|no sirve para los archivos del conjunto
--export-set x --new 16|--new no va con --export-set
EOF
while IFS='|' read -r line why; do
    file_fault "$line" "$why"
done <<'EOF'
--export-set x ../roto.png|no se pudo abrir el archivo «../roto.png»: no es una imagen reconocible.
--export-set x ../ancho.png|no se pudo abrir el archivo «../ancho.png»: no tiene ninguna imagen cuadrada.
--export-set x ../no-esta.ico|el archivo no existe
--export-set archivo ../tres.ico|«archivo» no es una carpeta
--export-set .. ../tres.ico|su archivo «tres.ico» sería el mismo del que se hace el conjunto
EOF
[ -e out/x ] && fault "a refused set made its folder"
# The icon the set is made of is never replaced by the set's own.
cmp -s tres.ico tres-antes.ico || fault "the icon the set is made of changed"
[ -e favicon.ico ] && fault "a set refused for its own icon wrote beside it"

[ "$faults" -eq 0 ] && echo "icon sets on the command line: every answer as expected"
exit $((faults > 0))
