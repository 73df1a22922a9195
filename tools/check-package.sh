#!/usr/bin/env bash
# Checks the two Debian packages, lobeset2s1p (the command line) and
# convertlobeset (the desktop app), the way Debian and the desktops do:
# lintian, desktop-file-validate, appstreamcli validate; what each package
# holds and what it depends on (the command line's dependency closure holds
# no Qt GUI and no Mesa package); then unpacks both into a scratch root and
# checks what an install gives: both programs print the one version, the
# manual pages render, the file association and the icons are registered,
# and the samples convert. As root (CI), it then installs the command-line
# package alone, then both, with apt-get, checks the installed programs,
# manual pages, completion, samples and file association, removes and
# purges them each time, and checks that no file of them is left; the
# machine ends as it was.
#   tools/check-package.sh [BUILD_DIR]   builds the packages there with cpack
#                                        (default: the "package" preset)
#   tools/check-package.sh DEB_FOLDER    checks the packages a folder holds
#                                        (tools/release.sh's dist/)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
target=${1:-build/package}
if [ ! -f "$target/CMakeCache.txt" ] && compgen -G "$target/*.deb" >/dev/null; then
  debs=("$target"/*.deb)
else
  if [ "$target" = build/package ]; then
    cmake --preset package >/dev/null
  fi
  cmake --build "$target"
  rm -f "$target"/*.deb
  (cd "$target" && cpack -G DEB >/dev/null)
  debs=("$target"/*.deb)
fi
cli_deb="" desktop_deb=""
for deb in "${debs[@]}"; do
  case $(dpkg-deb -f "$deb" Package) in
    lobeset2s1p) cli_deb=$deb ;;
    convertlobeset) desktop_deb=$deb ;;
  esac
done
[ -n "$cli_deb" ] && [ -n "$desktop_deb" ] || {
  echo "FAIL: $target does not hold both packages (lobeset2s1p, convertlobeset)"
  exit 1
}
echo "packages: $cli_deb $desktop_deb"

failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Lintian: no error; a warning only when the README's packaging section
# names it with its reason.
accepted_warnings=(initial-upload-closes-no-bugs)
for deb in "$cli_deb" "$desktop_deb"; do
  lintian_out=$(lintian --pedantic "$deb" 2>&1 || true)
  echo "$lintian_out"
  while read -r severity _ tag _; do
    case "$severity" in
      E:) fail "lintian error $tag ($(basename "$deb"))" ;;
      W:) [[ " ${accepted_warnings[*]} " == *" $tag "* ]] ||
        fail "lintian warning $tag ($(basename "$deb")) is not named in the README" ;;
    esac
  done < <(grep -E '^[EW]: ' <<<"$lintian_out")
done

scratch=$(mktemp -d)
cli_package=lobeset2s1p
desktop_package=convertlobeset
installed_here=()  # the packages the real install check has installed
pulled_in=()       # packages that install brought along, purged again afterwards
# Remove and purge what the install check installed (a local .deb without
# configuration files is gone after the removal; dpkg --purge then has
# nothing left to do) and what its install brought along.
remove_installed() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "${installed_here[@]}" &&
    dpkg --purge "${installed_here[@]}" &&
    { [ ${#pulled_in[@]} -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "${pulled_in[@]}"; }
}
cleanup() {
  if [ ${#installed_here[@]} -gt 0 ]; then
    echo "removing ${installed_here[*]} after an interrupted install check"
    remove_installed >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# What each package holds: the command line's files in its package, the
# desktop app's in the other, and neither the other's program.
contents() { dpkg-deb -c "$1" | awk '{ print $6 }' | sed 's|^\./|/|'; }
contents "$cli_deb" >"$scratch/cli.list"
contents "$desktop_deb" >"$scratch/desktop.list"
app_id=org.convertlobeset.convertlobeset
mime_icon=application-x-convertlobeset-document
expect_in() {
  local list=$1 path=$2
  grep -qx "$path" "$scratch/$list.list" || fail "$path is not in the $list package"
}
for path in /usr/bin/lobeset2s1p /usr/share/man/man1/lobeset2s1p.1.gz \
  /usr/share/bash-completion/completions/lobeset2s1p /usr/share/convertLobeset/samples/dipole-40m.lobeset \
  /usr/share/doc/lobeset2s1p/copyright /usr/share/doc/lobeset2s1p/changelog.Debian.gz; do
  expect_in cli "$path"
done
for path in /usr/bin/convertLobeset /usr/share/man/man1/convertLobeset.1.gz \
  /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
  /usr/share/mime/packages/convertLobeset.xml /usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  /usr/share/icons/hicolor/scalable/mimetypes/$mime_icon.svg \
  /usr/share/doc/convertlobeset/copyright /usr/share/doc/convertlobeset/changelog.Debian.gz; do
  expect_in desktop "$path"
done
! grep -q 'convertLobeset$\|/applications/\|/icons/\|/metainfo/' "$scratch/cli.list" ||
  fail "the lobeset2s1p package holds a file of the desktop app"
! grep -q 'lobeset2s1p' "$scratch/desktop.list" || fail "the convertlobeset package holds a file of the command line"

# One version everywhere: both packages, the desktop package's dependency on
# the command line, both programs, the manual pages and the AppStream release.
project_version=$(sed -n 's/^project(convertLobeset VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
package_version=$(dpkg-deb -f "$cli_deb" Version)
[ "${package_version%-*}" = "$project_version" ] ||
  fail "package version $package_version is not the project's $project_version"
[ "$(dpkg-deb -f "$desktop_deb" Version)" = "$package_version" ] ||
  fail "the two packages' versions differ: $package_version and $(dpkg-deb -f "$desktop_deb" Version)"
[[ ", $(dpkg-deb -f "$desktop_deb" Depends), " == *", $cli_package (= $package_version), "* ]] ||
  fail "convertlobeset does not depend on $cli_package (= $package_version): $(dpkg-deb -f "$desktop_deb" Depends)"

# The command line's dependency closure, as apt resolves it: no package of
# Qt's GUI, of Mesa or of X. The desktop package's closure has them, which
# shows that the pattern finds them.
gui_packages='^(libqt6(gui|widgets|opengl|svg|charts|xcbqpa|waylandclient)6|libgl1|libglx|libegl|libgbm|libdrm|libx11-|libxcb)|mesa'
closure() {
  local deps
  deps=$(dpkg-deb -f "$1" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/[[:space:]]//g' | grep -v "^$cli_package\$" | grep .)
  # shellcheck disable=SC2086
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $deps | grep -v '^[ <]' | sort -u
}
cli_closure=$(closure "$cli_deb")
desktop_closure=$(closure "$desktop_deb")
echo "lobeset2s1p's dependency closure: $(wc -l <<<"$cli_closure") packages"
if grep -E "$gui_packages" <<<"$cli_closure" >"$scratch/gui"; then
  fail "lobeset2s1p depends, through $(dpkg-deb -f "$cli_deb" Depends), on GUI packages: $(tr '\n' ' ' <"$scratch/gui")"
fi
grep -qE "$gui_packages" <<<"$desktop_closure" ||
  fail "the GUI package pattern finds nothing in convertlobeset's closure either"

root="$scratch/root"
dpkg -x "$cli_deb" "$root"
dpkg -x "$desktop_deb" "$root"
share="$root/usr/share"

desktop_out=$(desktop-file-validate "$share/applications/$app_id.desktop" 2>&1) ||
  fail "desktop-file-validate failed"
[ -z "$desktop_out" ] || fail "desktop-file-validate: $desktop_out"
# --no-net: the screenshot's address is checked by whoever publishes it, not
# by a build machine that may be offline.
appstreamcli validate --pedantic --no-net "$share"/metainfo/*.metainfo.xml || fail "appstreamcli validate failed"
# The AppStream id names the desktop entry, the icon and the metadata.
grep -q "<id>$app_id</id>" "$share/metainfo/$app_id.metainfo.xml" || fail "the AppStream id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the AppStream launchable is not $app_id.desktop"
grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop" || fail "the desktop entry's icon is not $app_id"

# The icons: each size rendered at its size, the program's and its file
# type's (named after the MIME type, as the icon themes look it up).
for size in 16 22 24 32 48 64 128 256 512; do
  for icon in apps/$app_id mimetypes/$mime_icon; do
    png="$share/icons/hicolor/${size}x$size/$icon.png"
    file -b "$png" 2>/dev/null | grep -q "^PNG image data, $size x $size," ||
      fail "$png is not a $size x $size PNG"
  done
done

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
for package in $cli_package $desktop_package; do
  zcat "$share/doc/$package/changelog.Debian.gz" | head -1 | grep -qF "($package_version)" ||
    fail "$package's changelog.Debian.gz does not start with $package_version"
done

# The file association, as the desktop databases register it.
XDG_DATA_DIRS="$share" update-mime-database "$share/mime"
grep -qx 'application/x-convertlobeset-document:\*\.lobeset' "$share/mime/globs" ||
  fail "*.lobeset is not registered as application/x-convertlobeset-document"
grep -q '<comment>Sweep archive</comment>' "$share/mime/application/x-convertlobeset-document.xml" ||
  fail "the file type's comment is not \"Sweep archive\""
update-desktop-database "$share/applications"
grep -qx "application/x-convertlobeset-document=$app_id.desktop;" "$share/applications/mimeinfo.cache" ||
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
# install_packages DEB...: installs them with apt-get; what else that
# brings along goes to pulled_in.
install_packages() {
  local log="$scratch/apt.log" deb paths=()
  for deb in "$@"; do
    paths+=("$(realpath "$deb")")
    installed_here+=("$(dpkg-deb -f "$deb" Package)")
  done
  if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${paths[@]}" >"$log" 2>&1; then
    cat "$log"
    fail "apt-get install ${paths[*]} failed"
    return 1
  fi
  mapfile -t pulled_in < <(comm -13 <(echo "$before") <(installed_packages) | grep -vxF -f <(printf '%s\n' "${installed_here[@]}"))
  [ ${#pulled_in[@]} -eq 0 ] || echo "the install brought along: ${pulled_in[*]} (purged again at the end)"
}
# The installed command line: program, manual page, completion and samples.
check_installed_cli() {
  [ "$(command -v lobeset2s1p)" = /usr/bin/lobeset2s1p ] || fail "lobeset2s1p is not /usr/bin/lobeset2s1p on the PATH"
  [ "$(lobeset2s1p --version 2>&1)" = "lobeset2s1p $version" ] || fail "installed lobeset2s1p --version is not $version"
  check_manual_page lobeset2s1p
  # bash-completion loads a command's completion from this folder on demand.
  [ "$(bash -c 'source /usr/share/bash-completion/completions/lobeset2s1p; complete -p lobeset2s1p')" = \
    "complete -F _lobeset2s1p lobeset2s1p" ] || fail "the installed bash completion does not complete lobeset2s1p"

  local installed_samples=/usr/share/convertLobeset/samples status=0
  for name in dipole-40m yagi-2m vertical-20m unnamed-analyzer broken; do
    [ -f "$installed_samples/$name.lobeset" ] || fail "sample $installed_samples/$name.lobeset is not installed"
  done
  rm -rf "$scratch/installed"
  mkdir "$scratch/installed"
  lobeset2s1p -q -o "$scratch/installed" "$installed_samples" 2>/dev/null || status=$?
  [ "$status" -eq 1 ] && [ -s "$scratch/installed/dipole-40m.s1p" ] ||
    fail "the installed lobeset2s1p did not convert the installed samples (status $status)"
}
check_manual_page() {
  if grep -rqs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d; then
    echo "SKIP man -w $1: dpkg on this machine leaves out /usr/share/man (/etc/dpkg/dpkg.cfg.d)"
  else
    [ "$(man -w "$1" 2>&1)" = "/usr/share/man/man1/$1.1.gz" ] || fail "man -w $1 does not find the installed page"
  fi
}
# The installed desktop app: program, manual page, and the file type and the
# program that opens it, registered by the triggers of shared-mime-info and
# desktop-file-utils.
check_installed_desktop() {
  [ "$(QT_QPA_PLATFORM=offscreen convertLobeset --version 2>&1)" = "convertLobeset $version" ] ||
    fail "installed convertLobeset --version is not $version"
  check_manual_page convertLobeset
  grep -qx 'application/x-convertlobeset-document:\*\.lobeset' /usr/share/mime/globs ||
    fail "the install did not register *.lobeset in /usr/share/mime/globs"
  grep -qx 'MimeType=application/x-convertlobeset-document;' /usr/share/applications/$app_id.desktop ||
    fail "the installed desktop entry does not name application/x-convertlobeset-document"
  [ "$(xdg-mime query default application/x-convertlobeset-document 2>&1)" = $app_id.desktop ] ||
    fail "xdg-mime does not open application/x-convertlobeset-document with $app_id.desktop"
}
# Remove, then purge: afterwards no file of the packages, no folder they made
# and no registration of the file type may be left, and the machine has the
# packages it had before.
remove_and_check() {
  local log="$scratch/apt.log" package path left=0
  : >"$scratch/files"
  for package in "${installed_here[@]}"; do dpkg -L "$package" >>"$scratch/files"; done
  if ! remove_installed >"$log" 2>&1; then
    cat "$log"
    fail "apt-get remove/purge ${installed_here[*]} failed"
    return 1
  fi
  installed_here=()
  pulled_in=()
  [ "$(installed_packages)" = "$before" ] || fail "the installed packages differ from before the install check"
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
  [ "$left" -eq 1 ] || echo "removed: none of the $(sort -u "$scratch/files" | wc -l) paths is left"
  ! grep -qs convertlobeset /usr/share/mime/globs || fail "*.lobeset is still registered after the purge"
  ! grep -qs "$app_id" /usr/share/applications/mimeinfo.cache ||
    fail "$app_id.desktop is still associated after the purge"
}
install_check() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP install check: installing and removing the packages needs root (CI runs it as root)"
    return
  fi
  local package state
  for package in $cli_package $desktop_package; do
    state=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    if [ -n "$state" ] && [ "$state" != not-installed ]; then
      echo "SKIP install check: $package $(dpkg-query -W -f='${Version}' "$package") is $state on this machine," \
        "and the check would replace it; run it after 'apt-get purge $package'"
      return
    fi
  done

  before=$(installed_packages)
  # The command line alone: it needs no desktop package.
  install_packages "$cli_deb" || return
  check_installed_cli
  [ -z "$(command -v convertLobeset)" ] || fail "installing lobeset2s1p alone installed convertLobeset"
  remove_and_check || return
  # Both, as the desktop package brings the command line along.
  install_packages "$cli_deb" "$desktop_deb" || return
  check_installed_cli
  check_installed_desktop
  remove_and_check || return
  echo "install check passed: apt-get install of each package, the installed programs, remove and purge"
}
install_check

if [ "$failed" -ne 0 ]; then
  echo "package check failed"
  exit 1
fi
echo "package check passed: $(basename "$cli_deb") $(basename "$desktop_deb")"
