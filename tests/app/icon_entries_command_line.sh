#!/usr/bin/env bash
# tesela --entry and --keep-others, with no display at all: an icon's entry
# read, an entry written back into an icon with every other entry's bytes
# as they were (checked on the directory and the payloads themselves, and by
# icotool), and each fault: exit 2 for the command line, 1 for a file, and
# nothing written or changed.
#   icon_entries_command_line.sh TESELA
. "$(dirname "${BASH_SOURCE[0]}")/command_line_lib.sh" "$1" icotool convert identify od cmp sha256sum

# xpm NAME SIDE: a SIDE × SIDE drawing on a magenta ground, a blue square in
# its middle and a white top-left pixel; a red one for the name rojo.
xpm()
{
    local name=$1 side=$2 fill=b
    [ "$name" = rojo ] && fill=r
    {
        echo '/* XPM */'
        echo "static char *$name[] = {"
        echo "\"$side $side 4 1\", \"m c #FF00FF\", \"b c #0000FF\", \"r c #FF0000\", \"w c #FFFFFF\","
        for ((y = 0; y < side; y++)); do
            row=""
            for ((x = 0; x < side; x++)); do
                if ((x == 0 && y == 0)); then row+=w
                elif ((x >= side / 4 && x < 3 * side / 4 && y >= side / 4 && y < 3 * side / 4)); then row+=$fill
                else row+=m; fi
            done
            echo "\"$row\","
        done
        echo '};'
    } >"$name.xpm"
}
xpm dibujo 32
xpm rojo 16
mkdir out

# good ARGS...: exit 0 and nothing said.
good()
{
    run "$@"
    [ "$status" -eq 0 ] || fault "$* exits $status: $(cat "$work/stderr")"
    [ -s "$work/stdout" ] || [ -s "$work/stderr" ] && fault "$* says something: $(cat "$work/stdout" "$work/stderr")"
}
# entries ICON: one line for each directory entry, in its order: its first
# 8 bytes (width, height, colours, reserved, planes, depth) in hex, the
# size of its payload, and the payload's digest.
entries()
{
    local f=$1 count i at size offset
    count=$(od -An -tu2 -j4 -N2 "$f" | tr -d ' ')
    for ((i = 0; i < count; i++)); do
        at=$((6 + 16 * i))
        size=$(od -An -tu4 -j$((at + 8)) -N4 "$f" | tr -d ' ')
        offset=$(od -An -tu4 -j$((at + 12)) -N4 "$f" | tr -d ' ')
        echo "$(od -An -tx1 -j$at -N8 "$f" | tr -d ' \n') $size $(tail -c +$((offset + 1)) "$f" | head -c "$size" | sha256sum | cut -d' ' -f1)"
    done
}
# The entries but those of one side (its width byte in hex).
others() { entries "$1" | grep -v "^$2$2"; }
# The sides icotool lists, in its order.
sides() { icotool -l "$1" 2>&1 | sed -n 's/.*--width=\([0-9]*\) --height=\([0-9]*\).*/\1x\2/p' | tr '\n' ' '; }
# The pixels of a picture (an entry icotool unpacked, a PNG) as RGBA bytes, or those of a part of it.
rgba() { convert "$1" ${2:+-crop "$2" +repage} -depth 8 rgba:- 2>/dev/null | sha256sum | cut -d' ' -f1; }
unpacked() { ls "$1"/*_"$2"x"$2"x32.png 2>/dev/null | head -n1; }

# --- An entry written back, the rest as it was ------------------------------

good --export app.ico --sizes 16,24,32,48,256 --transparent '#FF00FF' ../dibujo.xpm
cp out/app.ico before.ico
[ "$(sides out/app.ico)" = "16x16 24x24 32x32 48x48 256x256 " ] || fault "the fixture icon lists as $(sides out/app.ico)"

# The issue's own line: the 16 entry read and written back from itself.
good --export app.ico --keep-others --sizes 16 --entry 16 app.ico
[ "$(others out/app.ico 10)" = "$(others before.ico 10)" ] || fault "writing the 16 entry back changed another entry"
cmp -s out/app.ico before.ico || fault "the 16 entry written back from itself is not the one it was"

# Another 16 × 16 drawing written into it, the 16 entry of another icon
# read at its own size: that entry is the drawing as it is, unscaled; the
# others stay byte for byte, the directory in order.
good --export rojo.png --transparent '#FF00FF' ../rojo.xpm
convert out/rojo.png -crop 16x16+0+0 +repage out/s16.png
icotool -c -o rojo.ico out/s16.png || fault "icotool cannot make the red icon"
good --export app.ico --keep-others --sizes 16 --entry 16 ../rojo.ico
[ "$(others out/app.ico 10)" = "$(others before.ico 10)" ] || fault "writing a new 16 entry changed another entry"
[ "$(entries out/app.ico | grep -c '^1010')" -eq 1 ] || fault "the icon has not one 16 entry: $(entries out/app.ico)"
[ "$(sides out/app.ico)" = "16x16 24x24 32x32 48x48 256x256 " ] || fault "icotool lists the merged icon as $(sides out/app.ico)"
mkdir merged && icotool -x -o merged out/app.ico 2>"$work/stderr" || fault "icotool cannot unpack the merged icon: $(cat "$work/stderr")"
[ "$(rgba "$(unpacked merged 16)")" = "$(rgba out/rojo.png 16x16+0+0)" ] || fault "the 16 entry written is not the 16 × 16 drawing"
mkdir was && icotool -x -o was before.ico 2>/dev/null
for side in 24 32 48 256; do
    [ "$(rgba "$(unpacked merged $side)")" = "$(rgba "$(unpacked was $side)")" ] || fault "icotool unpacks another $side entry"
done

# With no icon there, the new one alone, as without the option.
good --export nuevo.ico --keep-others --sizes 16,32 ../dibujo.xpm
good --export nuevo2.ico --sizes 16,32 ../dibujo.xpm
cmp -s out/nuevo.ico out/nuevo2.ico || fault "--keep-others with no icon there writes another icon"

# An icon of icotool's, bitmaps of its own depths and a PNG: only its 32
# entry replaced.
good --export s32.png --transparent '#FF00FF' ../dibujo.xpm
good --export s256.png --scale 8 --transparent '#FF00FF' ../dibujo.xpm
icotool -c -o out/otro.ico out/s16.png out/s32.png -r out/s256.png || fault "icotool cannot make the fixture icon"
cp out/otro.ico otro.ico
good --export otro.ico --keep-others --sizes 32 --transparent '#FF00FF' ../rojo.xpm
[ "$(others out/otro.ico 20)" = "$(others otro.ico 20)" ] || fault "the 16 and 256 entries of icotool's icon changed"
[ "$(sides out/otro.ico)" = "16x16 32x32 256x256 " ] || fault "icotool lists its merged icon as $(sides out/otro.ico)"

# A 20 entry, of a side the export does not offer, read and written back.
convert dibujo.xpm -crop 20x20+0+0 +repage out/s20.png
icotool -c -o out/veinte.ico out/s20.png out/s32.png || fault "icotool cannot make the 20 icon"
cp out/veinte.ico veinte.ico
good --export veinte.ico --keep-others --sizes 20 --entry 20 veinte.ico
[ "$(others out/veinte.ico 14)" = "$(others veinte.ico 14)" ] || fault "writing the 20 entry back changed the 32 entry"
mkdir veinte && icotool -x -o veinte out/veinte.ico 2>/dev/null
[ "$(rgba "$(unpacked veinte 20)")" = "$(rgba out/s20.png)" ] || fault "the 20 entry written back is not the one read"

# --entry without --keep-others: a drawing of the entry's own size, the entry in it.
good --export e16.png --entry 16 app.ico
[ "$(identify -format '%wx%h' out/e16.png)" = 16x16 ] || fault "--entry 16 gives a drawing of $(identify -format '%wx%h' out/e16.png)"
[ "$(rgba out/e16.png)" = "$(rgba out/s16.png)" ] || fault "--entry 16 does not read the 16 entry"
good --export e16x3.png --scale 3 --entry 16 app.ico
[ "$(identify -format '%wx%h' out/e16x3.png)" = 48x48 ] || fault "a 16 drawing at 3 × is $(identify -format '%wx%h' out/e16x3.png)"

# A hand-drawn 48 read and written back from itself: its pixels, and every
# other entry's bytes, as they were.
cp out/app.ico before48.ico
good --export app.ico --keep-others --sizes 48 --entry 48 app.ico
cmp -s out/app.ico before48.ico || fault "the 48 entry written back from itself is not the one it was"
good --export e48.png --entry 48 app.ico
[ "$(identify -format '%wx%h' out/e48.png)" = 48x48 ] || fault "--entry 48 gives a drawing of $(identify -format '%wx%h' out/e48.png)"

# --- Files that cannot be read or written into: exit 1, nothing changed -----

good --export cut.ico --sizes 16,32 ../dibujo.xpm
head -c -5 out/cut.ico >out/cut.tmp && mv out/cut.tmp out/cut.ico
cp out/rojo.png out/falso.ico
{ head -c 2 out/nuevo.ico; printf '\002\000'; tail -c +5 out/nuevo.ico; } >out/cursor.ico
declare -A digest
for f in out/*; do digest[$f]=$(sha256sum <"$f"); done
while IFS='|' read -r line why; do
    file_fault "$line" "$why"
    grep -qxF -- "$why" "$work/stderr" || fault "$line says more than \"$why\": $(cat "$work/stderr")"
    for f in out/*; do [ "$(sha256sum <"$f")" = "${digest[$f]}" ] || fault "$line changed $f"; done
done <<'EOF'
--export x.png --entry 20 app.ico|tesela: no se pudo abrir el archivo «app.ico»: el icono no tiene ninguna imagen de 20 × 20; sus imágenes son de 16 × 16, 24 × 24, 32 × 32, 48 × 48 y 256 × 256.
--export x.png --entry 256 app.ico|tesela: no se pudo abrir el archivo «app.ico»: no se abre ninguna imagen de más de 64 × 64 píxeles; se pueden abrir las de 16 × 16, 24 × 24, 32 × 32 y 48 × 48.
--export app.ico --keep-others --sizes 256 --entry 128 app.ico|tesela: no se pudo abrir el archivo «app.ico»: no se abre ninguna imagen de más de 64 × 64 píxeles; se pueden abrir las de 16 × 16, 24 × 24, 32 × 32 y 48 × 48.
--export app.ico --keep-others --sizes 16 --entry 20 app.ico|tesela: no se pudo abrir el archivo «app.ico»: el icono no tiene ninguna imagen de 20 × 20; sus imágenes son de 16 × 16, 24 × 24, 32 × 32, 48 × 48 y 256 × 256.
--export x.png --entry 16 ../dibujo.xpm|tesela: no se pudo abrir el archivo «../dibujo.xpm»: no es un icono.
--export x.png --entry 16 cut.ico|tesela: no se pudo abrir el archivo «cut.ico»: la imagen está dañada o incompleta.
--export x.ico --entry 16 no-esta.ico|tesela: no se pudo abrir el archivo «no-esta.ico»: el archivo no existe.
--export falso.ico --keep-others ../dibujo.xpm|tesela: no se pudo exportar el archivo «falso.ico» conservando sus otras imágenes: no es un icono.
--export cursor.ico --keep-others ../dibujo.xpm|tesela: no se pudo exportar el archivo «cursor.ico» conservando sus otras imágenes: es un cursor, no un icono.
--export cut.ico --keep-others --sizes 16 ../dibujo.xpm|tesela: no se pudo exportar el archivo «cut.ico» conservando sus otras imágenes: la imagen está dañada o incompleta.
EOF
# The window's own --entry answers the same before any window opens, of the
# file as the window would name it.
here=$(cd out && pwd -P)
while IFS='|' read -r line why; do
    file_fault "$line" "$why"
    grep -qxF -- "$why" "$work/stderr" || fault "$line says more than \"$why\": $(cat "$work/stderr")"
    for f in out/*; do [ "$(sha256sum <"$f")" = "${digest[$f]}" ] || fault "$line changed $f"; done
done <<EOF
--entry 256 app.ico|tesela: no se pudo abrir el archivo «$here/app.ico»: no se abre ninguna imagen de más de 64 × 64 píxeles; se pueden abrir las de 16 × 16, 24 × 24, 32 × 32 y 48 × 48.
--entry 20 app.ico|tesela: no se pudo abrir el archivo «$here/app.ico»: el icono no tiene ninguna imagen de 20 × 20; sus imágenes son de 16 × 16, 24 × 24, 32 × 32, 48 × 48 y 256 × 256.
--entry 16 ../dibujo.xpm|tesela: no se pudo abrir el archivo «${here%/out}/dibujo.xpm»: no es un icono.
EOF

# --- Faults of the command line: exit 2, the usage, nothing written ----------

while IFS='|' read -r line why; do
    usage_fault "$line" "$why"
done <<'EOF'
--entry 0 app.ico|el tamaño 0 de --entry no es un número entero de 1 a 256
--entry 257 app.ico|el tamaño 257 de --entry no es un número entero de 1 a 256
--entry dos app.ico|el tamaño dos de --entry no es un número entero de 1 a 256
--entry 16|falta el ARCHIVO para --entry
--entry 16 app.ico otro.ico|sobra un argumento: otro.ico
--entry|falta un valor después de --entry
--export x.ico --entry 1.5 app.ico|el tamaño 1.5 de --entry no es un número entero de 1 a 256
--keep-others app.ico|falta --export SALIDA para --keep-others
--export x.png --keep-others app.ico|--keep-others es para ICO; un PNG se reemplaza entero
--export x.ico --sizes 20 app.ico|el tamaño «20» no es uno de
--export x.ico --sizes 20 --entry 16 app.ico|el tamaño «20» no es uno de
--export x.ico --sizes 48 --entry 48 --keep-others app.ico --help|--help no va con --export
--keep-others --version app.ico|--version no va con --keep-others
--new 0|el tamaño «0» de --new no es un número entero de 1 a 64
--new 65|el tamaño «65» de --new no es un número entero de 1 a 64
--new -3|el tamaño «-3» de --new no es un número entero de 1 a 64
--new x|el tamaño «x» de --new no es un número entero de 1 a 64
--new 16 app.ico|--new empieza un dibujo en blanco: sobra el ARCHIVO app.ico
--new 16 --entry 16 app.ico|--new no va con --entry
--new 16 --export x.png app.ico|--new no va con --export
EOF

[ "$faults" -eq 0 ] && echo "icon entries on the command line: every answer as expected"
exit $((faults > 0))
