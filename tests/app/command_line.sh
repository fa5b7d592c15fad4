#!/usr/bin/env bash
# The program's answers on the command line, with no display at all.
#   command_line.sh TESELA VERSION
set -uo pipefail
tesela=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
usage='Uso: tesela [opciones] [ARCHIVO | --new N]'
# The export's usage, in two lines.
export_usage='     tesela --export SALIDA [--scale N] [--sizes LISTA] [--transparent #RRGGBB]
            [--entry N] [--keep-others] ARCHIVO'

# run NAME ARGS...: the exit status in $status, the streams in files.
run()
{
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 \
        timeout 10 "$tesela" "$@" >"$work/out" 2>"$work/err" || status=$?
}
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }

for option in --help -h; do
    run "$option"
    [ "$status" -eq 0 ] || fault "$option exits $status"
    [ "$(head -n1 "$work/out")" = "$usage" ] || fault "$option prints \"$(head -n1 "$work/out")\" first"
    [ "$(sed -n 2,3p "$work/out")" = "$export_usage" ] || fault "$option prints \"$(sed -n 2,3p "$work/out")\" second, not the export's usage"
    grep -q -- '--version' "$work/out" || fault "$option does not name --version"
    [ -s "$work/err" ] && fault "$option writes to standard error: $(cat "$work/err")"
done

for option in --version -v; do
    run "$option"
    [ "$status" -eq 0 ] || fault "$option exits $status"
    [ "$(cat "$work/out")" = "Tesela $version" ] || fault "$option prints \"$(cat "$work/out")\""
done

for wrong in --desconocida -q "a.ico b.ico"; do
    # shellcheck disable=SC2086
    run $wrong
    [ "$status" -ne 0 ] || fault "$wrong exits 0"
    [ -s "$work/out" ] && fault "$wrong writes to standard output"
    grep -qxF "$usage" "$work/err" || fault "$wrong does not print the usage line to standard error: $(cat "$work/err")"
    [ "$(grep -A2 -xF "$usage" "$work/err" | sed -n 2,3p)" = "$export_usage" ] ||
        fault "$wrong does not print the export's usage line after it: $(cat "$work/err")"
done

[ "$faults" -eq 0 ] && echo "command line: every answer as expected"
exit $((faults > 0))
