#!/usr/bin/env bash
# Memory of the editor against the bare window, both started the same way on
# the offscreen platform and measured one second after each shows its window:
# peak resident size (VmHWM) and private memory (Private_Clean + Private_Dirty).
# Both run at once, so that the library pages they share count as private to
# neither. The editor's own code, the clean pages of its executable, is
# private only because no other editor runs beside it: every editor running
# shares it and the kernel can drop it, as it does a library's. It is shown on
# a row of its own, and the private row is what the editor holds beside it.
set -euo pipefail

build=${1:-build}
editor=$build/tesela
bare=$build/bench/tesela_bare
export QT_QPA_PLATFORM=offscreen

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT

# CPU ticks (user + system) of a process; the fields after the name in parentheses.
Ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# A window is shown once its process sits idle in the event loop: no CPU
# tick for 0.3 s running.
WaitShown()
{
    local pid=$1 last=-1 still=0 now
    for _ in $(seq 100); do
        sleep 0.1
        [ -d "/proc/$pid" ] || { echo "memory.sh: process $pid ended before showing its window" >&2; return 1; }
        now=$(Ticks "$pid")
        if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0; fi
        last=$now
        [ "$still" -ge 3 ] && return 0
    done
    echo "memory.sh: process $pid never settled" >&2
    return 1
}

Kib() { awk -v key="$2:" '$1 == key { print $2 }' "$1"; }
# The clean private pages of the mappings of file $2 in smaps $1.
CleanOf()
{
    awk -v file="$2" '/^[0-9a-f]+-[0-9a-f]+ / { mine = ($6 == file) } mine && $1 == "Private_Clean:" { kib += $2 }
        END { print kib + 0 }' "$1"
}

"$editor" >/dev/null 2>&1 &
pids+=($!)
"$bare" >/dev/null 2>&1 &
pids+=($!)
WaitShown "${pids[0]}"
WaitShown "${pids[1]}"
sleep 1

declare -A peak private code
programs=("$(realpath "$editor")" "$(realpath "$bare")")
for i in 0 1; do
    pid=${pids[$i]}
    peak[$i]=$(Kib "/proc/$pid/status" VmHWM)
    code[$i]=$(CleanOf "/proc/$pid/smaps" "${programs[$i]}")
    private[$i]=$(($(Kib "/proc/$pid/smaps_rollup" Private_Clean) + $(Kib "/proc/$pid/smaps_rollup" Private_Dirty) - code[$i]))
done

awk -v ep="${peak[0]}" -v bp="${peak[1]}" -v ev="${private[0]}" -v bv="${private[1]}" -v ec="${code[0]}" -v bc="${code[1]}" 'BEGIN {
    printf "\n%-26s %11s %11s %7s %7s  %s\n", "memory", "editor", "bare", "ratio", "target", "result"
    Row("peak resident (VmHWM)", ep, bp, 1.2)
    Row("private (clean + dirty)", ev, bv, 1.5)
    printf "%-26s %7.1f MiB %7.1f MiB %7s %7s  %s\n", "its own code (shared)", ec / 1024, bc / 1024, "-", "-", "shown"
}
function Row(name, e, b, target,   r) {
    r = e / b
    printf "%-26s %7.1f MiB %7.1f MiB %7.2f %7.1f  %s\n", name, e / 1024, b / 1024, r, target, r <= target ? "met" : "NOT MET"
}'
