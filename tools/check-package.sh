#!/usr/bin/env bash
# Builds the Debian package and checks it the way Debian and the desktops do:
# lintian, desktop-file-validate, appstreamcli validate; then unpacks it into
# a scratch root and checks what an install gives: both programs print the
# one version, the manual pages render, the file association is registered,
# and the samples convert.
#   tools/check-package.sh [BUILD_DIR]     (default: the "package" preset)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
if [ "$build" = build/package ]; then
  cmake --preset package >/dev/null
fi
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/*.deb)
echo "package: $deb"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Lintian: no error; a warning only when the README's packaging section
# names it with its reason.
accepted_warnings=(initial-upload-closes-no-bugs)
lintian_out=$(lintian --pedantic "$deb" 2>&1 || true)
echo "$lintian_out"
while read -r severity _ tag _; do
  case "$severity" in
    E:) fail "lintian error $tag" ;;
    W:) [[ " ${accepted_warnings[*]} " == *" $tag "* ]] || fail "lintian warning $tag is not named in the README" ;;
  esac
done < <(grep -E '^[EW]: ' <<<"$lintian_out")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"

desktop_out=$(desktop-file-validate "$share/applications/convertLobeset.desktop" 2>&1) ||
  fail "desktop-file-validate failed"
[ -z "$desktop_out" ] || fail "desktop-file-validate: $desktop_out"
# --no-net: the screenshot's address is checked by whoever publishes it, not
# by a build machine that may be offline.
appstreamcli validate --pedantic --no-net "$share"/metainfo/*.metainfo.xml || fail "appstreamcli validate failed"

# One version everywhere: the package, both programs, the manual pages and
# the AppStream release.
project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
package_version=$(dpkg-deb -f "$deb" Version)
[ "${package_version%-*}" = "$project_version" ] ||
  fail "package version $package_version is not the project's $project_version"
version=$("$root/usr/bin/lobeset2s1p" --version | sed 's/^lobeset2s1p //')
[ "$("$root/usr/bin/convertLobeset" --version)" = "convertLobeset $version" ] ||
  fail "convertLobeset --version does not say $version"
for page in convertLobeset lobeset2s1p; do
  grep -q "^\.TH .* \"$page $version\"" <(zcat "$share/man/man1/$page.1.gz") ||
    fail "manual page $page.1 does not carry version $version"
  man_warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$man_warnings" ] || fail "man $page: $man_warnings"
done
grep -q "<release version=\"$version\"" "$share"/metainfo/*.metainfo.xml ||
  fail "the AppStream release is not $version"
zcat "$share/doc/convertlobeset/changelog.Debian.gz" | head -1 | grep -qF "($package_version)" ||
  fail "changelog.Debian.gz does not start with $package_version"

# The file association, as the desktop databases register it.
XDG_DATA_DIRS="$share" update-mime-database "$share/mime"
grep -qx 'application/x-convertlobeset-document:\*\.lobeset' "$share/mime/globs" ||
  fail "*.lobeset is not registered as application/x-convertlobeset-document"
grep -q '<comment>Sweep archive</comment>' "$share/mime/application/x-convertlobeset-document.xml" ||
  fail "the file type's comment is not \"Sweep archive\""
update-desktop-database "$share/applications"
grep -qx 'application/x-convertlobeset-document=convertLobeset.desktop;' "$share/applications/mimeinfo.cache" ||
  fail ".lobeset files do not open with convertLobeset"

# The samples: every family converts, the unnamed one is carried over, the
# broken one fails with its message.
samples="$share/convertLobeset/samples"
status=0
"$root/usr/bin/lobeset2s1p" -j 1 -o "$scratch" "$samples" 2>"$scratch/stderr" || status=$?
[ "$status" -eq 1 ] || fail "converting the samples ended with status $status, expected 1"
grep -q 'broken.lobeset: Unexpected file format.' "$scratch/stderr" || fail "the broken sample was not reported"
for name in dipole-40m yagi-2m vertical-20m unnamed-analyzer; do
  [ -s "$scratch/$name.s1p" ] || fail "sample $name did not convert"
done

if [ "$failed" -ne 0 ]; then
  echo "package check failed"
  exit 1
fi
echo "package check passed: $(basename "$deb")"
