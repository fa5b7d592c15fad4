#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR, as `make install` does (stripped),
# checks that exactly the program's files land there, and that the installed
# editor is stripped and answers --version with no display at all.
#   install_test.sh BUILD_DIR VERSION APP_ID
set -euo pipefail
build=$1 version=$2 id=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr/local --strip >/dev/null

expected=(
  usr/local/bin/tesela
  usr/local/share/doc/tesela/copyright
  usr/local/share/doc/tesela/changelog.gz
  usr/local/share/applications/$id.desktop
  usr/local/share/metainfo/$id.metainfo.xml
  usr/local/share/man/man1/tesela.1.gz
)
for size in 32 64 96 128 192 256 512; do
  expected+=("usr/local/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
if ! diff -u --label expected --label installed \
    <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . ! -type d | sed 's|^\./||' | sort); then
  echo "FAIL: the installed files differ from the expected ones" >&2
  exit 1
fi

# The metainfo's launchable must name the entry installed beside it.
appstreamcli validate-tree --no-net "$root/usr/local" >&2 || { echo "FAIL: appstreamcli validate-tree" >&2; exit 1; }

file -b "$root/usr/local/bin/tesela" | grep -q ', stripped' ||
  { echo "FAIL: the installed binary is not stripped: $(file -b "$root/usr/local/bin/tesela")" >&2; exit 1; }

status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/local/bin/tesela" --version 2>"$root/err") || status=$?
if [ "$status" -ne 0 ] || [ "$out" != "Tesela $version" ]; then
  echo "FAIL: tesela --version gave exit $status and \"$out\", not \"Tesela $version\"" >&2
  cat "$root/err" >&2
  exit 1
fi
