#!/usr/bin/env bash
# Runs one end-to-end scenario against the built editor, on its own X server:
#   run.sh EDITOR SCENARIO     (SCENARIO names a file in scenarios/)
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
EDITOR=$(realpath "$1")
SCENARIO=$2

source "$HERE/lib.sh"
source "$HERE/scenarios/$SCENARIO.sh"

# A scenario may set the stage first (a window manager, files) and name the
# editor's arguments, which are taken from the work folder.
EDITOR_ARGS=()
e2e_begin
start_x
if declare -F before_editor >/dev/null; then before_editor; fi
cd "$WORK"
start_editor "$EDITOR" "${EDITOR_ARGS[@]}"
scenario
# A scenario that ends the editor itself says so.
[ "${EDITOR_ENDS:-0}" = 1 ] || editor_alive || fail "the editor is no longer running"
note "$SCENARIO passed"
