#!/usr/bin/env bash
# Fuzzes the picture loader (OpenPictureData) with libFuzzer.
#   scripts/fuzz.sh check          `make test`: build, replay the seeds, the
#                                  committed corpus and the regressions (also
#                                  under valgrind), then fuzz for 60 s
#   scripts/fuzz.sh run [SECONDS]  `make fuzz`: fuzz for SECONDS (600) and
#                                  merge new finds into tests/fuzz/corpus
# A crash leaves its input in build-fuzz/artifacts/; once understood and
# fixed, it belongs in tests/fuzz/regressions/, which every check replays.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
fuzz_build=$root/build-fuzz
replay_build=$root/build-fuzz-replay
here=$root/tests/fuzz
fuzzer=$fuzz_build/tests/fuzz/picture_fuzz
seeds=$fuzz_build/corpus
artifacts=$fuzz_build/artifacts
# One allocation over 256 MB fails the run, its input kept: whatever the
# file, the loader keeps what a decoder allocates well under that.
limits=(-rss_limit_mb=2048 -malloc_limit_mb=256 -timeout=10)
jobs=$(nproc)

note() { echo "-- fuzz: $*"; }
fail() { echo "FAIL: fuzz: $*" >&2; exit 1; }

usage()
{
    echo "usage: scripts/fuzz.sh check | run [SECONDS]" >&2
    exit 2
}

# Configures and builds the given targets of a fuzz build with one compiler.
build()
{
    local dir=$1 compiler=$2
    shift 2
    command -v "$compiler" >/dev/null || fail "$compiler is missing (scripts/install-deps.sh installs it)"
    cmake -S "$root" -B "$dir" -DTESELA_FUZZ=ON -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$dir" -j "$jobs" --target "$@" >"$dir/build.log" 2>&1 || { tail -40 "$dir/build.log" >&2; fail "build in $dir"; }
}

# Shows what a failed run left in its log, without the decoders' chatter.
show_log()
{
    grep -v -e '^libpng ' -e '^Running: ' -e '^Executed ' "$1" | tail -60 >&2 || true
}

make_seeds()
{
    rm -rf "$seeds"
    "$fuzz_build/tests/fuzz/picture_corpus" "$seeds" >/dev/null || fail "writing the seed corpus"
}

# Every input we keep: the generated seeds, the committed corpus, the regressions.
inputs=()
collect_inputs()
{
    mapfile -d '' inputs < <(find "$seeds" "$here/corpus" "$here/regressions" -type f ! -name '.*' -print0 2>/dev/null | sort -z)
    [ ${#inputs[@]} -gt 0 ] || fail "no inputs to replay"
}

# Fuzzes for a number of seconds, new inputs going to a fresh folder.
fuzz_for()
{
    local seconds=$1 found=$2 log=$3 status=0
    rm -rf "$found" "$artifacts"
    mkdir -p "$found" "$artifacts" "$here/corpus" "$here/regressions"
    timeout --kill-after=10 $((seconds + 120)) "$fuzzer" "${limits[@]}" -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$found" "$seeds" "$here/corpus" "$here/regressions" >"$log" 2>&1 || status=$?
    local runs
    # The final stats, or after a crash the last progress line.
    runs=$(sed -n -e 's/^stat::number_of_executed_units: *//p' -e 's/^#\([0-9]*\)\t.*/\1/p' "$log" | tail -1)
    note "${runs:-0} executions in $seconds s, $(find "$found" -type f | wc -l) new inputs (log: $log)"
    if [ $status -ne 0 ]; then
        show_log "$log"
        echo "FAIL: fuzz: the fuzzer stopped with status $status; the input is in $artifacts/" >&2
        return 1
    fi
}

check()
{
    local start=$SECONDS
    note "building the fuzz target (clang, libFuzzer + ASan + UBSan) in build-fuzz/"
    build "$fuzz_build" clang++ picture_fuzz picture_corpus
    note "building the plain replay (g++) in build-fuzz-replay/"
    build "$replay_build" g++ picture_replay
    command -v valgrind >/dev/null || fail "valgrind is missing (scripts/install-deps.sh installs it)"

    make_seeds
    collect_inputs
    note "replaying ${#inputs[@]} inputs through the fuzz target"
    timeout --kill-after=10 180 "$fuzzer" "${limits[@]}" "${inputs[@]}" >"$fuzz_build/replay.log" 2>&1 \
        || { show_log "$fuzz_build/replay.log"; fail "this input broke the loader: $(sed -n 's/^Running: //p' "$fuzz_build/replay.log" | tail -1)"; }

    note "replaying them under valgrind memcheck"
    timeout --kill-after=10 240 valgrind -q --error-exitcode=1 --leak-check=no \
        "$replay_build/tests/fuzz/picture_replay" "${inputs[@]}" >"$replay_build/valgrind.log" 2>&1 \
        || { grep -v '^libpng ' "$replay_build/valgrind.log" | tail -80 >&2; fail "valgrind found an error"; }
    note "valgrind: $(grep 'files replayed' "$replay_build/valgrind.log"), no memory errors"

    note "fuzzing for 60 s"
    fuzz_for 60 "$fuzz_build/found" "$fuzz_build/fuzz.log" || exit 1
    note "check passed in $((SECONDS - start)) s"
}

run()
{
    local seconds=${1:-600}
    [[ $seconds =~ ^[1-9][0-9]*$ ]] || usage
    build "$fuzz_build" clang++ picture_fuzz picture_corpus
    make_seeds
    note "fuzzing for $seconds s"
    local status=0
    fuzz_for "$seconds" "$fuzz_build/found" "$fuzz_build/fuzz.log" || status=1

    # Merged over everything already kept, and by edges alone (not hit
    # counts), so that only inputs reaching new code join the committed corpus.
    local merged=$fuzz_build/merge kept=$fuzz_build/merge.kept
    rm -rf "$merged"
    mkdir -p "$merged"
    collect_inputs
    cp "${inputs[@]}" "$merged/"
    ls "$merged" | sort >"$kept"
    timeout --kill-after=10 600 "$fuzzer" "${limits[@]}" -use_counters=0 -merge=1 "$merged" "$fuzz_build/found" \
        >"$fuzz_build/merge.log" 2>&1 || { show_log "$fuzz_build/merge.log"; fail "merging"; }
    local added=0 name
    while IFS= read -r name; do
        cp "$merged/$name" "$here/corpus/"
        added=$((added + 1))
    done < <(ls "$merged" | sort | comm -13 "$kept" -)
    note "$added new inputs merged into tests/fuzz/corpus/"
    return $status
}

case "${1:-}" in
check) [ $# -eq 1 ] || usage; check ;;
run) [ $# -le 2 ] || usage; run "${2:-}" ;;
*) usage ;;
esac
