#!/usr/bin/env bash
# The real editor as a Wayland client: a compositor of its own (weston's
# headless backend, drawing with pixman so that it can be looked at), a
# picture named on the command line, no warning from Qt on standard error,
# and SIGTERM ending it with status 0.
#   wayland.sh EDITOR
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
EDITOR=$(realpath "$1")
source "$HERE/lib.sh"
# Nothing here is on an X server, nor should be looked for there.
unset DISPLAY

e2e_begin
for tool in weston weston-screenshooter dbus-daemon; do
    command -v "$tool" >/dev/null || fail "missing program: $tool"
done
mkdir -p "$WORK/home" "$WORK/runtime" "$WORK/shots"
chmod 700 "$WORK/runtime"
SOCKET=wayland-e2e

# --debug lets weston-screenshooter read the screen.
session_env
env "${SESSION_ENV[@]}" weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
    --no-config --idle-time=0 --debug --socket="$SOCKET" --log="$WORK/weston.log" >"$WORK/weston.out" 2>&1 &
E2E_PIDS+=("$!")
for i in $(seq 100); do
    [ -S "$WORK/runtime/$SOCKET" ] && break
    sleep 0.1
done
[ -S "$WORK/runtime/$SOCKET" ] || fail "weston did not start: $(cat "$WORK/weston.log" "$WORK/weston.out" 2>/dev/null)"
note "weston on $SOCKET"

# A 4 x 4 picture in a colour found nowhere else on the screen.
colour=123456
convert -size 4x4 "xc:#$colour" "PNG24:$WORK/teselas.png"
start_session_bus
session_env
(cd "$WORK" && exec env "${EDITOR_SIGNALS[@]}" "${SESSION_ENV[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$SOCKET" \
    "$EDITOR" teselas.png >"$WORK/editor.log" 2>&1) &
APP_PID=$!
E2E_PIDS+=("$APP_PID")

# Opened, the picture fills 4 x 4 cells of the grid (9 x 9 pixels inside
# the lines each) and 4 x 4 pixels of the icon.
want=$((4 * 4 * 81 + 16)) count=0
for i in $(seq 60); do
    editor_alive || fail "the editor ended: $(cat "$WORK/editor.log")"
    rm -f "$WORK"/shots/*.png
    (cd "$WORK/shots" && env "${SESSION_ENV[@]}" WAYLAND_DISPLAY="$SOCKET" weston-screenshooter) >/dev/null 2>&1 || true
    shot=$(ls "$WORK"/shots/*.png 2>/dev/null | head -n 1)
    if [ -n "$shot" ]; then
        count=$(convert "$shot" -alpha off -depth 8 rgb:- | od -An -v -tx1 -w3 | tr -d ' ' | grep -c "^$colour\$" || true)
        [ "$count" -eq "$want" ] && break
    fi
    sleep 0.25
done
[ "$count" -eq "$want" ] || fail "the screen shows $count pixels of the picture's colour, not $want (${shot:-no screenshot})"
note "the picture named on the command line is on the screen"

editor_alive || fail "the editor ended: $(cat "$WORK/editor.log")"
end_by TERM
[ ! -s "$WORK/editor.log" ] || fail "the editor wrote to standard error: $(cat "$WORK/editor.log")"
note "wayland passed: opened, no warnings, SIGTERM ended it with 0"
