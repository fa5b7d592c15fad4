#!/usr/bin/env bash
# The house style and a few bug-prone patterns, checked over every C++ file
# git knows: clang-format's layout (.clang-format) and clang-tidy's checks
# (.clang-tidy) against the compile commands of a build.
#   scripts/lint.sh BUILD_DIR     check; exits non-zero on any finding
#   scripts/lint.sh --fix         reformat the files in place
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${sources[@]}"
    exit 0
fi
build=${1:?the build folder whose compile_commands.json clang-tidy reads}

echo "-- lint: clang-format on ${#sources[@]} files"
clang-format --dry-run --Werror "${sources[@]}"

# The fuzz target is built only by the fuzz build, so it has no compile command here.
mapfile -t units < <(git ls-files '*.cpp' | grep -v '^tests/fuzz/')
echo "-- lint: clang-tidy on ${#units[@]} files"
# Its count of warnings in headers it was told to skip is noise; anything else it says is kept.
set +e
printf '%s\n' "${units[@]}" | xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>&1 \
    | grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$'
status=${PIPESTATUS[1]}
set -e
[ "$status" -eq 0 ] || { echo "-- lint: clang-tidy found the above" >&2; exit 1; }
echo "-- lint: clean"
