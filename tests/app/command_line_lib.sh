# shellcheck shell=bash disable=SC2034
# What the command-line scripts share, sourced after their own header:
# tesela as $tesela, a scratch folder that goes at exit, the count of
# faults, and tesela run there with no display at all.
#   . command_line_lib.sh TESELA PROGRAM...   (the programs the script needs)
set -uo pipefail
tesela=$(realpath "$1")
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
faults=0
usage='Uso: tesela [opciones] [ARCHIVO | --new N]'
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }
for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "missing program: $tool" >&2; exit 1; }
done

# run ARGS...: in the folder out/, the exit status in $status, the streams in files.
run()
{
    status=0
    (cd out && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM LANG=C.UTF-8 \
        timeout 10 "$tesela" "$@" >"$work/stdout" 2>"$work/stderr") || status=$?
}
listing() { (cd out && ls -A | sort); }

# expect_fault STATUS LINE WHY: tesela with LINE's words exits with STATUS,
# says WHY on standard error and nothing on standard output, and writes nothing.
expect_fault()
{
    local status_wanted=$1 line=$2 why=$3 before
    before=$(listing)
    eval "set -- $line"
    run "$@"
    [ "$status" -eq "$status_wanted" ] || fault "$line exits $status, not $status_wanted"
    [ -s "$work/stdout" ] && fault "$line writes to standard output"
    grep -qF -- "$why" "$work/stderr" || fault "$line does not say \"$why\": $(cat "$work/stderr")"
    [ "$(listing)" = "$before" ] || fault "$line wrote something: $(listing | tr '\n' ' ')"
}

# usage_fault LINE WHY: a fault of the command line, exit 2, with the usage
# line. Answers whether it printed the usage, for checks of its own.
usage_fault()
{
    expect_fault 2 "$1" "$2"
    grep -qxF "$usage" "$work/stderr" || { fault "$1 does not print the usage line: $(cat "$work/stderr")"; return 1; }
}

# file_fault LINE WHY: a file that cannot be read or written, exit 1, with
# no usage line.
file_fault()
{
    expect_fault 1 "$1" "$2"
    grep -qxF "$usage" "$work/stderr" && fault "$1 prints the usage line for a fault that is not of the command line"
    return 0
}
