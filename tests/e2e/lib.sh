# Shared helpers of the end-to-end tests, sourced by run.sh and by
# scripts/screenshot.sh. They start a private X server and the real editor,
# drive it from outside with xdotool (real pointer and key events through
# XTEST) and look at it from outside: the windows it maps, the pixels on the
# screen (ImageMagick's import) and the files it writes.
#
# Every wait is bounded; everything started here is ended by its process id
# when the shell exits, also after a failure.

# --- Bookkeeping -------------------------------------------------------------

E2E_PIDS=()      # what we started, ended in reverse order
E2E_KEEP=${E2E_KEEP:-0} # keep the work folder (1: always; set on failure)
WORK=""          # this run's own folder: home, files, screenshots

note() { echo "-- $*"; }

fail()
{
    echo "FAIL: $*" >&2
    E2E_KEEP=1
    if [ -n "${DISPLAY:-}" ] && [ -n "$WORK" ]; then
        timeout 20 import -window root "$WORK/failure.png" 2>/dev/null && echo "screen at failure: $WORK/failure.png" >&2
    fi
    exit 1
}

# Ends one process we started: TERM, then KILL after a bounded wait.
stop_pid()
{
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    for i in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

e2e_cleanup()
{
    local rc=$? i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do
        stop_pid "${E2E_PIDS[i]}"
    done
    if [ -n "$WORK" ] && [ -d "$WORK" ]; then
        if [ "$rc" -ne 0 ] || [ "$E2E_KEEP" -eq 1 ]; then
            echo "work folder kept: $WORK" >&2
        else
            rm -rf "$WORK"
        fi
    fi
    return "$rc"
}

# Makes the work folder and arms the clean-up. Call first.
e2e_begin()
{
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/tesela-e2e.XXXXXX")
    # The dialogs give back the path without links; so must we.
    WORK=$(cd "$WORK" && pwd -P)
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    for tool in Xvfb xdotool import convert identify timeout od awk cmp; do
        command -v "$tool" >/dev/null || fail "missing program: $tool"
    done
}

# --- The X server and the editor ---------------------------------------------

# The screen's size; a scenario may ask for another before the server starts.
E2E_SCREEN=${E2E_SCREEN:-1024x768x24}

# Starts Xvfb on a free display and exports DISPLAY. Displays are tried from a
# spot that depends on our pid, so that parallel runs rarely meet; a display
# already taken makes Xvfb exit at once and the next one is tried.
start_x()
{
    local n start ready="$WORK/display" pid i
    start=$((300 + $$ % 600))
    for ((n = start; n < start + 100; n++)); do
        [ -e "/tmp/.X$n-lock" ] && continue
        : >"$ready"
        # Xvfb writes the display number to the descriptor once it listens.
        Xvfb ":$n" -displayfd 9 -screen 0 "$E2E_SCREEN" -dpi 96 -nolisten tcp -noreset \
            9>"$ready" >"$WORK/xvfb.log" 2>&1 &
        pid=$!
        for i in $(seq 100); do
            grep -q . "$ready" && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if grep -qx "$n" "$ready" && kill -0 "$pid" 2>/dev/null; then
            E2E_PIDS+=("$pid")
            export DISPLAY=":$n"
            note "X server on $DISPLAY"
            return 0
        fi
        stop_pid "$pid"
    done
    fail "no free X display in $start..$((start + 99))"
}

# Starts a small window manager (openbox) on the display and waits until it
# has taken the screen, so that the editor's window is framed like a user's.
start_wm()
{
    command -v openbox >/dev/null || fail "missing program: openbox"
    mkdir -p "$WORK/home/.config"
    HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
    E2E_PIDS+=("$!")
    local i
    for i in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && { note "window manager: openbox"; return 0; }
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# What the editor's session is made of, as a desktop gives it: the run's own
# home, runtime folder and session bus, none of the caller's settings, and
# the signals a desktop leaves at their defaults (a shell's background job
# would ignore SIGINT). A scenario may change EDITOR_SIGNALS before it starts
# an editor.
EDITOR_SIGNALS=(--default-signal=HUP,INT,TERM)
session_env()
{
    SESSION_ENV=(-u DBUS_SESSION_BUS_ADDRESS -u SESSION_MANAGER -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS
        -u QT_AUTO_SCREEN_SCALE_FACTOR -u QT_FONT_DPI -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME
        -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
        HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
        XDG_CACHE_HOME="$WORK/home/.cache" XDG_DATA_HOME="$WORK/home/.local/share"
        XDG_RUNTIME_DIR="$WORK/runtime" LANG=C.UTF-8 LC_ALL=C.UTF-8)
    [ -z "${E2E_BUS:-}" ] || SESSION_ENV+=(DBUS_SESSION_BUS_ADDRESS="$E2E_BUS")
}

# Starts the run's session bus (once) and sets E2E_BUS to its address. With
# none, libdbus would start one of its own through X11 (dbus-x11) and note it
# in the home folder.
start_session_bus()
{
    [ -z "${E2E_BUS:-}" ] || return 0
    command -v dbus-daemon >/dev/null || fail "missing program: dbus-daemon"
    mkdir -p "$WORK/home" "$WORK/runtime"
    chmod 700 "$WORK/runtime"
    local i
    : >"$WORK/bus"
    session_env
    env "${SESSION_ENV[@]}" dbus-daemon --session --nofork --nopidfile --print-address=9 \
        9>"$WORK/bus" >"$WORK/bus.log" 2>&1 &
    E2E_PIDS+=("$!")
    for i in $(seq 100); do
        grep -q . "$WORK/bus" && break
        sleep 0.1
    done
    E2E_BUS=$(head -n 1 "$WORK/bus")
    [ -n "$E2E_BUS" ] || fail "the session bus did not start: $(cat "$WORK/bus.log")"
}

# Starts the editor ($1, then its arguments) in the work folder in the run's
# session on the X server and waits for its window; sets WIN (its id),
# APP_PID, and the geometry below.
start_editor()
{
    local exe=$1 ids
    shift
    start_session_bus
    session_env
    env "${EDITOR_SIGNALS[@]}" "${SESSION_ENV[@]}" QT_QPA_PLATFORM=xcb "$exe" "$@" >"$WORK/editor.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    local i
    WIN=""
    for i in $(seq 300); do
        editor_alive || fail "the editor ended before showing its window: $(cat "$WORK/editor.log")"
        ids=$(xdotool search --onlyvisible --name "${EDITOR_TITLE:-^Editor de Iconos\$}" 2>/dev/null) && break
        sleep 0.1
    done
    WIN=$(head -n1 <<<"$ids")
    [ -n "$WIN" ] || fail "the editor's window did not appear: $(cat "$WORK/editor.log")"
    read_geometry
    note "editor window $WIN at $WIN_X,$WIN_Y size ${WIN_W}x$WIN_H, menu bar $MENU_H px"
    wait_painted
}

# The window's place and size on the screen. With no window manager the
# window has no frame: its client area begins under the menu bar, which is
# whatever height is left above the designed 432 px.
CLIENT_W=557
CLIENT_H=432
# window_geometry ID: the client area's place and size of a window on the
# screen, in GEOM_X, GEOM_Y, GEOM_W, GEOM_H. xwininfo, not xdotool: under a
# reparenting window manager xdotool counts the frame's offset twice.
window_geometry()
{
    local info
    info=$(xwininfo -id "$1") || fail "cannot read the geometry of window $1"
    GEOM_X=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    GEOM_Y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    GEOM_W=$(sed -n 's/^ *Width: *//p' <<<"$info")
    GEOM_H=$(sed -n 's/^ *Height: *//p' <<<"$info")
}

read_geometry()
{
    window_geometry "$WIN"
    WIN_X=$GEOM_X WIN_Y=$GEOM_Y WIN_W=$GEOM_W WIN_H=$GEOM_H
    MENU_H=$((WIN_H - CLIENT_H))
    CX=$WIN_X
    CY=$((WIN_Y + MENU_H))
}

editor_alive() { kill -0 "$APP_PID" 2>/dev/null; }

# The run's settings folder of the one editor running.
settings_folder()
{
    local found
    found=$(find "$WORK/runtime" -mindepth 1 -maxdepth 1 -type d -name 'tesela-*')
    [ "$(grep -c . <<<"$found")" -eq 1 ] || fail "not one settings folder of the editor: ${found:-none}"
    echo "$found"
}

# end_by SIGNAL: sends it to the editor, which must end with status 0 and
# take its settings folder along.
end_by()
{
    local signal=$1 folder i status=0
    folder=$(settings_folder)
    kill -s "$signal" "$APP_PID"
    for i in $(seq 100); do
        editor_alive || break
        sleep 0.1
    done
    editor_alive && fail "the editor still runs 10 s after SIG$signal"
    wait "$APP_PID" || status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal ended the editor with status $status: $(cat "$WORK/editor.log")"
    [ ! -e "$folder" ] || fail "SIG$signal left the settings folder $folder"
    note "SIG$signal: exit status 0, settings folder gone"
}

# --- Screen ------------------------------------------------------------------

# Takes the whole screen into $WORK/$1.png.
shot() { timeout 20 import -window root "$WORK/$1.png" || fail "cannot take a screenshot"; }

# Crops a shot to a rectangle given in client pixels: crop NAME OUT X Y W H.
crop()
{
    convert "$WORK/$1.png" -crop "$5x$6+$((CX + $3))+$((CY + $4))" +repage "$WORK/$2.png"
}

# Pictures are compared as text: one letter a pixel, one line a row.
COLOUR_LETTERS='ffffff=. 000000=k ff7f7f=p 000080=B 008000=G 008080=C 800000=R 800080=M 808000=Y c0c0c0=l
                808080=d 0000ff=b 00ff00=g 00ffff=c ff0000=r ff00ff=m ffff00=y
                f0f0f0=w 303030=D eeeeee=e c8c8c8=h'
# (w and D: the preview's light and dark grounds; e and h: the transparency checker;
# p: red at half opacity over white.)

# letters FILE [STEP]: the picture in FILE as letters ("?" for any other
# colour); with STEP, only the pixel in the middle of each STEP × STEP square.
letters()
{
    local file=$1 step=${2:-1} width
    width=$(identify -format '%w' "$file") || fail "cannot read $file"
    convert "$file" -alpha off -depth 8 rgb:- | od -An -v -tx1 -w3 |
        awk -v w="$width" -v step="$step" -v table="$COLOUR_LETTERS" '
            BEGIN {
                n = split(table, pairs, /[ \n]+/)
                for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); letter[kv[1]] = kv[2] }
                mid = int(step / 2)
            }
            {
                x = (NR - 1) % w; y = int((NR - 1) / w)
                if (x % step != mid || y % step != mid) next
                hex = $1 $2 $3; row = row ((hex in letter) ? letter[hex] : "?")
                if (x + step - mid >= w) { print row; row = "" }
            }'
}

# The drawing's side, and the side of a cell of the grid that shows it:
# drawing_side N after the drawing became N × N.
SIDE=32
CELL=10
drawing_side() { SIDE=$1; CELL=$((320 / $1)); }

# The icon as the window shows it: magnified in the grid (the middle pixel of
# each cell, off the grid lines) and in real size in the box "Icono", which
# lies over the top of the box "Clip".
IKON_X=330
IKON_Y=330
IKON_ROWS=32
screen_art()
{
    shot screen
    crop screen grid-cells 1 81 $((SIDE * CELL)) $((SIDE * CELL))
    letters "$WORK/grid-cells.png" "$CELL"
    echo "icon:"
    crop screen ikon "$IKON_X" "$IKON_Y" "$SIDE" "$(ikon_rows)"
    letters "$WORK/ikon.png"
}
ikon_rows() { if [ "$SIDE" -eq 32 ]; then echo "$IKON_ROWS"; else echo "$SIDE"; fi; }

# What screen_art should show when the icon is ART.
screen_art_expected() { art_print; echo "icon:"; art_print | head -n "$(ikon_rows)"; }

# The pictures the icon scenarios make their icons of, in $WORK: a red 16
# (r16.png), a 32 white where the window's first frame is looked for with a
# green dot at (20, 20) (g32.png), a yellow 48 (y48.png).
entry_pictures()
{
    convert -size 16x16 xc:red "PNG32:$WORK/r16.png"
    convert -size 32x32 xc:white -fill lime -draw 'point 20,20' "PNG32:$WORK/g32.png"
    convert -size 48x48 xc:yellow "PNG32:$WORK/y48.png"
}

# --- Expected pictures -------------------------------------------------------
# A picture is 32 lines of 32 letters (see COLOUR_LETTERS) in the array ART.

art_new()
{
    local fill=${1:-.} row y
    row=$(printf "%${SIDE}s" "" | tr ' ' "$fill")
    ART=()
    for ((y = 0; y < SIDE; y++)); do ART[y]=$row; done
}
art_set() { local x=$1 y=$2 c=$3 r=${ART[$2]}; ART[y]="${r:0:x}$c${r:x+1}"; }
# Fills cells x1..x2, y1..y2 (inclusive) with a letter.
art_box()
{
    local x y
    for ((y = $2; y <= $4; y++)); do for ((x = $1; x <= $3; x++)); do art_set "$x" "$y" "$5"; done; done
}
art_print() { printf '%s\n' "${ART[@]}"; }

# Compares a picture (text) with ART; prints both side by side on a mismatch.
expect_art()
{
    local what=$1 actual=$2
    if [ "$actual" != "$(art_print)" ]; then
        echo "expected (left) and actual (right) $what:" >&2
        paste -d' ' <(art_print) <(printf '%s\n' "$actual") >&2
        fail "$what is not the expected picture"
    fi
}

# Polls READ (a command printing a picture) until it prints WANT, as the
# editor may still be busy with the events sent to it; then fails with both.
expect_shown()
{
    local what=$1 want=$2 read=$3 actual="" i
    for i in $(seq 40); do
        actual=$($read)
        [ "$actual" = "$want" ] && return 0
        sleep 0.25
    done
    echo "expected (left) and actual (right) $what:" >&2
    paste -d' ' <(echo "$want") <(echo "$actual") >&2
    fail "$what is not the expected picture"
}

# Grid and icon show ART.
expect_screen() { expect_shown "$1, grid then icon" "$(screen_art_expected)" screen_art; }

# A 32 × 32 box of the screen at client pixel (x, y), from its row FIRST on.
box_art()
{
    local x=$1 y=$2 first=$3
    shot box
    crop box box-crop "$x" "$((y + first))" 32 "$((32 - first))"
    letters "$WORK/box-crop.png"
}

# The box at client pixel (x, y) shows ART from its row FIRST on (the rows
# above it may lie under another box).
expect_box()
{
    local first=${4:-0}
    expect_shown "$1 from row $first" "$(art_print | tail -n +"$((first + 1))")" "box_art $2 $3 $first"
}

# The box "Clip" shows the clip in real size; its first two rows lie under the icon.
CLIP_X=330
CLIP_Y=362
CLIP_FIRST_ROW=2

# --- Pointer -----------------------------------------------------------------

# Each gesture is one xdotool command, so its events reach the X server in
# order over one connection; the button events carry the pointer's place.
# (mousemove --sync is not used: it waits for ever when the pointer is
# already there.)
screen_xy() { echo "$((CX + $1)) $((CY + $2))"; }
point_at() { xdotool mousemove $(screen_xy "$1" "$2"); }

# click X Y [BUTTON]: press and release at a client pixel (1 left, 2 middle, 3 right).
click()
{
    xdotool mousemove $(screen_xy "$1" "$2") mousedown "${3:-1}" mouseup "${3:-1}"
}

# drag X1 Y1 X2 Y2 [BUTTON]: press, move there in a few steps, release.
drag()
{
    local x1=$1 y1=$2 x2=$3 y2=$4 b=${5:-1} s moves=()
    for s in 1 2 3 4; do
        moves+=(mousemove $(screen_xy "$((x1 + (x2 - x1) * s / 4))" "$((y1 + (y2 - y1) * s / 4))"))
    done
    xdotool mousemove $(screen_xy "$x1" "$y1") mousedown "$b" "${moves[@]}" mouseup "$b"
}

# Client pixel of the centre of a control given in twips: left top width height.
twips_centre() { echo "$((($1 + $3 / 2) / 15)) $((($2 + $4 / 2) / 15))"; }
click_twips() { local p; p=$(twips_centre "$1" "$2" "$3" "$4"); click $p "${5:-1}"; }

# The grid: cell (c, r) is 10 × 10 px from client pixel (1 + 10c, 81 + 10r).
cell_x() { echo $((1 + CELL * $1 + CELL / 2)); }
cell_y() { echo $((81 + CELL * $1 + CELL / 2)); }
cell_click() { click "$(cell_x "$1")" "$(cell_y "$2")" "${3:-1}"; }
cell_drag() { drag "$(cell_x "$1")" "$(cell_y "$2")" "$(cell_x "$3")" "$(cell_y "$4")" "${5:-1}"; }

# Tools: 0 pencil, 1 line, 2 rectangle, 3 filled rectangle, 4 circle,
# 5 filled circle, 6 text, 7 fill, 8 capture.
tool() { click_twips $((960 + 120 + 480 * $1)) $((120 + 240)) 540 540; }

# Base swatch i (0..15) with a button: 1 sets the left colour, 3 the right.
swatch() { click_twips $((4920 + 240 * ($1 % 4))) $((1680 + 240 * ($1 / 4))) 255 255 "${2:-1}"; }

# Command buttons by name, with the mouse button to press them with.
command_button()
{
    local at
    case $1 in
        clear) at="6000 1200" ;; cut) at="6960 1200" ;;
        grid) at="6000 1800" ;; copy) at="6960 1800" ;;
        rotate) at="6000 2400" ;; paste) at="6960 2400" ;;
        fliph) at="6000 3000" ;; flipv) at="6960 3000" ;;
        *) fail "no command button $1" ;;
    esac
    click_twips $at 855 375 "${2:-1}"
}

# Shift buttons of "Posición imagen": right left up down upleft upright downleft downright.
shift_image()
{
    local at
    case $1 in
        right) at="1440 840" ;; left) at="240 840" ;; up) at="840 240" ;; down) at="840 1440" ;;
        upleft) at="240 240" ;; upright) at="1440 240" ;; downleft) at="240 1440" ;; downright) at="1440 1440" ;;
        *) fail "no shift $1" ;;
    esac
    set -- $at
    click_twips $((6000 + $1)) $((3840 + $2)) 495 495
}

# --- Windows and keyboard ----------------------------------------------------

visible_windows() { xdotool search --onlyvisible --name '.*' 2>/dev/null | sort || true; }

# wait_window TITLE [OTHER...]: waits for a visible window whose whole title
# is TITLE, other than the editor's own window and the OTHER windows named;
# prints its id.
wait_window()
{
    local title=$1 i w
    shift
    for i in $(seq 100); do
        for w in $(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null); do
            [[ " $WIN $* " == *" $w "* ]] || { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    fail "no window \"$title\" appeared"
}

# Waits until window $1 is no longer visible.
wait_gone()
{
    local i
    for i in $(seq 100); do
        xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    fail "window $1 is still there"
}

# Waits up to 5 s for file $1 to differ from file $2, which a write in the
# editor's own time makes it; false when it does not.
wait_file_changed()
{
    local i
    for i in $(seq 50); do
        cmp -s "$1" "$2" || return 0
        sleep 0.1
    done
    return 1
}

# clipboard_png FILE SIZE: waits up to 5 s for the clipboard to hold a PNG of
# SIZE (as "5x4"), read by xclip into FILE; fails when it does not.
clipboard_png()
{
    local i
    for i in $(seq 50); do
        timeout 5 xclip -selection clipboard -t image/png -o >"$1" 2>/dev/null \
            && [ "$(identify -format '%wx%h' "$1" 2>/dev/null)" = "$2" ] && return 0
        sleep 0.1
    done
    fail "the clipboard holds no $2 PNG"
}

# With no window manager nobody gives the keyboard back when a dialog closes:
# the keys go to the window we name, as a window manager would arrange.
keys_to()
{
    local w=$1
    shift
    timeout 10 xdotool windowfocus --sync "$w" || fail "cannot focus window $w"
    xdotool key --delay 40 "$@"
}

type_to()
{
    timeout 10 xdotool windowfocus --sync "$1" || fail "cannot focus window $1"
    xdotool type --delay 20 "$2"
}

# Menu "&Opciones" by its access keys: Alt+O, then the item's letter.
menu() { keys_to "$WIN" alt+o "$1"; }

# Waits until the editor's caption is $1.
expect_title()
{
    local i title=""
    for i in $(seq 50); do
        title=$(xdotool getwindowname "$WIN" 2>/dev/null) || true
        [ "$title" = "$1" ] && return 0
        sleep 0.1
    done
    fail "caption is \"$title\", expected \"$1\""
}

# In a file dialog ($1) whose name box has the focus: types a full path and
# presses Return. The name box's completion list may take the first Return
# without closing the dialog; then a second one is sent.
file_dialog_enter()
{
    local dialog=$1 path=$2 before i w
    type_to "$dialog" "$path"
    before=" $(visible_windows | tr '\n' ' ') "
    keys_to "$dialog" Return
    # Done when the dialog has gone or a new window (a question) has come.
    for i in $(seq 20); do
        for w in $(visible_windows); do
            [[ "$before" == *" $w "* ]] || return 0
        done
        [[ " $(visible_windows | tr '\n' ' ') " == *" $dialog "* ]] || return 0
        sleep 0.1
    done
    keys_to "$dialog" Return
}

# Saves through "&Grabar" to a path that does not exist yet; waits until the
# dialog closes.
save_as()
{
    local dialog
    menu g
    dialog=$(wait_window "Guardar como")
    file_dialog_enter "$dialog" "$1"
    wait_gone "$dialog"
}

# Opens through "&Abrir"; waits until the dialog closes.
open_file()
{
    local dialog
    menu a
    dialog=$(wait_window "Abrir")
    file_dialog_enter "$dialog" "$1"
    wait_gone "$dialog"
}

# Waits until a file exists and is not empty.
wait_file()
{
    local i
    for i in $(seq 100); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    fail "file $1 was not written"
}

# Checks that a file is a 32 × 32 Windows bitmap and prints its picture.
# (Like every helper whose output is taken with $(...), call it as
# "var=$(bmp_art f)" so that its failure stops the scenario.)
bmp_art()
{
    local file=$1 magic info
    magic=$(head -c 2 "$file")
    [ "$magic" = "BM" ] || fail "$file does not start with BM (starts with \"$magic\")"
    info=$(identify -format '%m %wx%h' "$file") || fail "identify cannot read $file"
    [[ "$info" =~ ^BMP[23]?\ 32x32$ ]] || fail "$file is \"$info\", expected a 32x32 BMP"
    letters "$file"
}

# Waits until the screen shows the editor's window drawn (on a row through
# the grid's first cells: the border, a grid line, a white cell), so that
# later shots are meaningful.
wait_painted()
{
    local i a
    for i in $(seq 100); do
        shot first
        a=$(convert "$WORK/first.png" -crop "4x1+$CX+$((CY + 85))" +repage -depth 8 rgb:- | od -An -v -tx1 | tr -d ' \n')
        [ "$a" = "000000000000ffffffffffff" ] && return 0
        sleep 0.1
    done
    fail "the editor's window was never drawn"
}
