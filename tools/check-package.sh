#!/usr/bin/env bash
# Builds the Debian package and checks it the way Debian and the desktops do:
# lintian, desktop-file-validate, appstreamcli validate; then unpacks it into
# a scratch root and checks what an install gives: both programs print the
# one version, the manual pages render, the file association is registered,
# and the samples convert. As root (CI), it then installs the package with
# apt-get, checks the installed programs, manual page, samples and file
# association, removes and purges it, and checks that no file of it is left;
# the machine ends as it was.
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
package=$(dpkg-deb -f "$deb" Package)
installed_here=0   # set while the real install check has the package installed
pulled_in=()       # packages that install brought along, purged again afterwards
# Remove and purge the package (a local .deb without configuration files is
# gone after the removal; dpkg --purge then has nothing left to do) and what
# its install brought along.
remove_installed() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$package" &&
    dpkg --purge "$package" &&
    { [ ${#pulled_in[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${pulled_in[@]}"; }
}
cleanup() {
  if [ "$installed_here" -eq 1 ]; then
    echo "removing $package after an interrupted install check"
    remove_installed >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT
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

# The real install, as `apt-get install ./<package>.deb` on a user's machine.
installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}
install_check() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP install check: installing and removing $package needs root (CI runs it as root)"
    return
  fi
  local state
  state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
  if [ -n "$state" ] && [ "$state" != not-installed ]; then
    echo "SKIP install check: $package $(dpkg-query -W -f='${Version}' "$package") is $state on this machine," \
      "and the check would replace it; run it after 'apt-get purge $package'"
    return
  fi

  local before log="$scratch/apt.log"
  before=$(installed_packages)
  installed_here=1
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$(realpath "$deb")" >"$log" 2>&1; then
    cat "$log"
    fail "apt-get install ./$(basename "$deb") failed"
    return
  fi
  mapfile -t pulled_in < <(comm -13 <(echo "$before") <(installed_packages) | grep -vx "$package")
  [ ${#pulled_in[@]} -eq 0 ] || echo "the install brought along: ${pulled_in[*]} (purged again at the end)"

  [ "$(command -v lobeset2s1p)" = /usr/bin/lobeset2s1p ] || fail "lobeset2s1p is not /usr/bin/lobeset2s1p on the PATH"
  [ "$(lobeset2s1p --version 2>&1)" = "lobeset2s1p $version" ] || fail "installed lobeset2s1p --version is not $version"
  [ "$(QT_QPA_PLATFORM=offscreen convertLobeset --version 2>&1)" = "convertLobeset $version" ] ||
    fail "installed convertLobeset --version is not $version"
  if grep -rqs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d; then
    echo "SKIP man -w: dpkg on this machine leaves out /usr/share/man (/etc/dpkg/dpkg.cfg.d)"
  else
    for page in lobeset2s1p convertLobeset; do
      [ "$(man -w "$page" 2>&1)" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page does not find the installed page"
    done
  fi

  local installed_samples=/usr/share/convertLobeset/samples status=0
  for name in dipole-40m yagi-2m vertical-20m unnamed-analyzer broken; do
    [ -f "$installed_samples/$name.lobeset" ] || fail "sample $installed_samples/$name.lobeset is not installed"
  done
  mkdir "$scratch/installed"
  lobeset2s1p -q -o "$scratch/installed" "$installed_samples" 2>/dev/null || status=$?
  [ "$status" -eq 1 ] && [ -s "$scratch/installed/dipole-40m.s1p" ] ||
    fail "the installed lobeset2s1p did not convert the installed samples (status $status)"

  # The triggers of shared-mime-info and desktop-file-utils have registered
  # the type and the program that opens it.
  grep -qx 'application/x-convertlobeset-document:\*\.lobeset' /usr/share/mime/globs ||
    fail "the install did not register *.lobeset in /usr/share/mime/globs"
  grep -qx 'MimeType=application/x-convertlobeset-document;' /usr/share/applications/convertLobeset.desktop ||
    fail "the installed desktop entry does not name application/x-convertlobeset-document"
  [ "$(xdg-mime query default application/x-convertlobeset-document 2>&1)" = convertLobeset.desktop ] ||
    fail "xdg-mime does not open application/x-convertlobeset-document with convertLobeset.desktop"

  # Remove, then purge: afterwards no file of the package, no folder it made
  # and no registration of its file type may be left.
  dpkg -L "$package" >"$scratch/files"
  if ! remove_installed >"$log" 2>&1; then
    cat "$log"
    fail "apt-get remove/purge $package failed"
    return
  fi
  installed_here=0
  [ "$(installed_packages)" = "$before" ] || fail "the installed packages differ from before the install check"
  local path left=0
  while read -r path; do
    if [ -d "$path" ] && [ ! -L "$path" ]; then
      # Shared folders stay; an empty one that no other package owns was the package's.
      if [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
        fail "folder $path is left after the purge"
        left=1
      fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
      fail "$path is left after the purge"
      left=1
    fi
  done <"$scratch/files"
  [ "$left" -eq 1 ] || echo "removed: none of the $(wc -l <"$scratch/files") paths of $package is left"
  ! grep -qs convertlobeset /usr/share/mime/globs || fail "*.lobeset is still registered after the purge"
  ! grep -qs convertLobeset /usr/share/applications/mimeinfo.cache ||
    fail "convertLobeset.desktop is still associated after the purge"
  echo "install check passed: apt-get install, the installed programs, remove and purge"
}
install_check

if [ "$failed" -ne 0 ]; then
  echo "package check failed"
  exit 1
fi
echo "package check passed: $(basename "$deb")"
