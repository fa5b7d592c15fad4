#!/usr/bin/env bash
# Runs one end-to-end scenario against the built editor, on its own X server:
#   run.sh EDITOR SCENARIO     (SCENARIO names a file in scenarios/)
set -euo pipefail
HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
EDITOR=$(realpath "$1")
SCENARIO=$2

source "$HERE/lib.sh"
source "$HERE/scenarios/$SCENARIO.sh"

e2e_begin
start_x
start_editor "$EDITOR"
scenario
editor_alive || fail "the editor is no longer running"
note "$SCENARIO passed"
