#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder, as
# `make deb` does, and checks it without installing it: its control fields,
# the dependencies dpkg-shlibdeps worked out from the binary, exactly which
# files it holds under /usr with which owners and modes, its licence and
# changelog, that the editor unpacked from it answers --version with no
# display at all, and, given LINTIAN, that Debian's checker finds no error
# and no warning in it.
#   package_test.sh BUILD_DIR VERSION APP_ID [LINTIAN]
set -euo pipefail
build=$1 version=$2 id=$3 lintian=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fail() {
  echo "FAIL: $*" >&2
  faults=$((faults + 1))
}

if ! (cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/out/tesela_${version}_${arch}.deb
if [ ! -f "$deb" ]; then
  echo "FAIL: no $(basename "$deb"); cpack made:" >&2
  ls "$work/out" >&2
  exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
for pair in "Package=tesela" "Version=$version" "Architecture=$arch" "Section=graphics" "Priority=optional"; do
  name=${pair%%=*} want=${pair#*=}
  got=$(field "$name")
  [ "$got" = "$want" ] || fail "$name is \"$got\", not \"$want\""
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[[ "$(field Installed-Size)" =~ ^[0-9]+$ ]] || fail "Installed-Size is \"$(field Installed-Size)\""
# A synopsis line and an extended description that names the program as its
# menu entry does, quotes and all.
description=$(field Description)
[ "$(printf '%s\n' "$description" | wc -l)" -gt 1 ] || fail "the Description has no extended part"
grep -qF '"Editor de Iconos"' <<<"$description" || fail "the Description does not name \"Editor de Iconos\": $description"

# Every entry a well-formed relation; the libraries the binary links with
# present, each with the lowest version its symbols need.
depends=$(field Depends)
IFS=, read -ra relations <<<"$depends"
relation='^[a-z0-9][a-z0-9.+-]+( \((>=|<=|>>|<<|=) [0-9A-Za-z.+~:-]+\))?$'
for entry in "${relations[@]}"; do
  entry=${entry# }
  [[ "$entry" =~ $relation ]] || fail "malformed Depends entry \"$entry\""
done
for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6; do
  grep -qE "(^|, )${library//+/\\+} \(>= [0-9][^)]*\)(,|$)" <<<"$depends" ||
    fail "Depends has no versioned $library: $depends"
done
for package in fonts-dejavu-core qt6-translations-l10n; do
  grep -qE "(^|, )$package(,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

# Exactly these files, every folder on their way, nothing else; all root's.
files=(
  usr/bin/tesela
  usr/share/doc/tesela/copyright
  usr/share/doc/tesela/changelog.gz
  usr/share/applications/$id.desktop
  usr/share/metainfo/$id.metainfo.xml
  usr/share/man/man1/tesela.1.gz
)
for size in 32 64 96 128 192 256 512; do
  files+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
{
  for f in "${files[@]}"; do
    case $f in
      usr/bin/*) echo "-rwxr-xr-x root/root ./$f" ;;
      *) echo "-rw-r--r-- root/root ./$f" ;;
    esac
    d=$(dirname "$f")
    while [ "$d" != . ]; do
      echo "drwxr-xr-x root/root ./$d/"
      d=$(dirname "$d")
    done
  done
} | sort -u -k3 >"$work/expected"
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | sort -k3 >"$work/packaged"
diff -u --label expected --label packaged "$work/expected" "$work/packaged" >&2 ||
  fail "the package's files, owners or modes differ from the expected ones"

# Only control and md5sums: the menu, icon cache and manual index are
# refreshed by other packages' triggers, so no maintainer script is wanted.
dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - | awk '{ print $1, $2, $6 }' | sort >"$work/control"
diff -u --label expected --label packaged <(printf '%s\n' "-rw-r--r-- root/root ./control" \
  "-rw-r--r-- root/root ./md5sums") "$work/control" >&2 ||
  fail "the control archive differs from the expected one"

root=$work/root
dpkg-deb -x "$deb" "$root"
dpkg-deb -e "$deb" "$work/DEBIAN"
(cd "$root" && md5sum --quiet -c "$work/DEBIAN/md5sums") >&2 || fail "md5sums does not match the files"

binary=$root/usr/bin/tesela
file -b "$binary" | grep -q ', stripped' || fail "the binary is not stripped: $(file -b "$binary")"
if readelf -d "$binary" | grep -qE 'RPATH|RUNPATH'; then
  fail "the binary keeps a library search path: $(readelf -d "$binary" | grep -E 'RPATH|RUNPATH')"
fi
gzip -t "$root/usr/share/man/man1/tesela.1.gz" 2>/dev/null || fail "the manual page is not gzip data"

# The licence, machine-readable, and a changelog whose newest entry is this version.
doc=$root/usr/share/doc/tesela
[ "$(head -n 1 "$doc/copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ] ||
  fail "the copyright file is not in the machine-readable format: $(head -n 1 "$doc/copyright")"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file names no GPL-3+ licence"
grep -qF '/usr/share/common-licenses/GPL-3' "$doc/copyright" || fail "the copyright file does not point at the GPL-3 text"
gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "the changelog is not gzip data"
logged=$(dpkg-parsechangelog -l "$work/changelog" -S Version 2>&1) || true
[ "$logged" = "$version" ] || fail "the changelog's newest entry is \"$logged\", not \"$version\""

desktop-file-validate "$root/usr/share/applications/$id.desktop" >&2 || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root/usr" >&2 || fail "appstreamcli validate-tree"
# The metainfo's newest release is the one being packaged.
release=$(sed -n 's/.*<release [^>]*version="\([^"]*\)".*/\1/p' "$root/usr/share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || fail "the metainfo's newest release is \"$release\", not \"$version\""

status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary" --version 2>"$work/err") || status=$?
if [ "$status" -ne 0 ] || [ "$out" != "Tesela $version" ]; then
  fail "the packaged tesela --version gave exit $status and \"$out\", not \"Tesela $version\""
  cat "$work/err" >&2
fi

if [ -n "$lintian" ]; then
  # Run as root it says so on standard error; only its tags count.
  "$lintian" --info "$deb" >"$work/lintian" 2>&1 || true
  echo "lintian:" && grep -E '^[A-Z]: ' "$work/lintian" || echo "(no tags)"
  if grep -qE '^[EW]: ' "$work/lintian"; then
    cat "$work/lintian" >&2
    fail "lintian finds errors or warnings in the package"
  fi
else
  echo "lintian not installed: the package was not checked with it"
fi

[ "$faults" -eq 0 ] || exit 1
