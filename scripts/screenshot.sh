#!/usr/bin/env bash
# Regenerates docs/screenshot.png: the real editor on a private X server
# (Xvfb, started and ended here), a little drawing made with its tools
# through real pointer events, and the window cut out of the screen.
#   scripts/screenshot.sh [EDITOR]      EDITOR defaults to build/tesela
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
EDITOR=${1:-$ROOT/build/tesela}
[ -x "$EDITOR" ] || { echo "no editor at $EDITOR: build it first (make build)" >&2; exit 1; }
EDITOR=$(realpath "$EDITOR")
OUT="$ROOT/docs/screenshot.png"

source "$ROOT/tests/e2e/lib.sh"
e2e_begin
start_x
start_editor "$EDITOR"

# A house under the sun, on the grass.
swatch 14 1 && tool 5 && cell_drag 26 5 30 5 1           # the sun, yellow
swatch 4 1 && tool 3 && cell_drag 5 17 22 28 1           # the walls, dark red
swatch 12 3 && tool 1                                     # the roof, red
cell_drag 4 16 13 7 3 && cell_drag 14 7 23 16 3
tool 7 && cell_click 13 12 3
swatch 6 1 && tool 3 && cell_drag 12 22 15 28 1          # the door
swatch 11 1 && cell_drag 8 19 10 21 1 && cell_drag 17 19 19 21 1   # the windows, cyan
swatch 10 1 && cell_drag 0 29 31 31 1                    # the grass, green
swatch 0 1 && tool 0                                      # back to black and the pencil
point_at 550 250                                          # over the bare window: no cell shown
xdotool mousemove 1020 760                                # then out of the way

# Wait until two shots in a row agree: the editor has drawn everything.
previous=""
for i in $(seq 40); do
    shot now
    crop now window 0 "$((-MENU_H))" "$WIN_W" "$WIN_H"
    current=$(convert "$WORK/window.png" -depth 8 rgb:- | md5sum)
    [ "$current" = "$previous" ] && break
    previous=$current
    sleep 0.3
done
mkdir -p "$(dirname "$OUT")"
convert "$WORK/window.png" -strip -define png:exclude-chunks=date,time "$OUT"
echo "wrote $OUT ($(identify -format '%wx%h' "$OUT"))"
