#!/usr/bin/env bash
# The manual page names every option that `tesela --help` names, short and
# long forms alike, and no other: each as an entry of its OPCIONES section.
#   manual_options.sh TESELA MANUAL      (MANUAL: the page's roff source)
set -euo pipefail
tesela=$1 manual=$2

# From the help: "  -h, --help   Text" and "      --name VALUE  Text".
helped=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$tesela" --help |
  awk '/^  +-/ { for (i = 1; i <= NF; i++) { w = $i; sub(/,$/, "", w); if (w ~ /^-/) print w; else break } }' | sort -u)
# From the page: the words of each entry's first line in OPCIONES, unescaped.
documented=$(awk '
  /^\.SH/ { inside = ($2 == "OPCIONES"); next }
  inside && /^\.TP/ { entry = 1; next }
  inside && entry {
    entry = 0
    gsub(/\\-/, "-"); gsub(/[",]/, " ")
    for (i = 1; i <= NF; i++) if ($i ~ /^-/) print $i
  }' "$manual" | sort -u)

[ -n "$helped" ] || { echo "FAIL: no option found in tesela --help" >&2; exit 1; }
if [ "$helped" != "$documented" ]; then
  echo "FAIL: the options of tesela --help (left) and of the manual page (right) differ:" >&2
  diff <(echo "$helped") <(echo "$documented") >&2 || true
  exit 1
fi
echo "options in the help and the manual page: $(echo $helped)"
