#!/usr/bin/env bash
# Builds a release into dist/ from the committed tree, twice, and fails
# unless both builds give the same bytes:
#   dist/convertLobeset-<version>.tar.gz      the source (git archive, gzip -n)
#   dist/lobeset2s1p_<version>-1_amd64.deb    the command line
#   dist/convertlobeset_<version>-1_amd64.deb the desktop app
#   dist/lobeset2s1p-<version>-windows.zip    the command line for Windows  } when their
#   dist/convertLobeset-<version>.html        the page in one file          } builds exist
#   dist/SHA256SUMS
# Each build unpacks the source tarball into a scratch folder of its own (at
# another depth each time, so that a path that leaks into a file shows) and
# builds there with the "package" preset; SOURCE_DATE_EPOCH is the time of
# the last commit. ccache stays off: a second build served from the first
# one's objects would compare the objects with themselves.
#   tools/release.sh              builds HEAD
#   tools/release.sh --worktree   builds the tracked files as they are in the
#                                 working tree (./run-tests checks those)
#   tools/release.sh --worktree --reuse-builds
#                                 ... taking the first build's Windows program and
#                                 page from build/windows and build/web, which
#                                 ./run-tests has just built from that tree with
#                                 the same presets; the second build makes them anew
set -Eeuo pipefail
# Whatever stops a release says where, on both streams (not through tee,
# which would cut short a log that both streams share).
trap 'echo "release: stopped at line $LINENO: $BASH_COMMAND"; echo "release: stopped at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
repo=$PWD
dist=$repo/dist
started=$SECONDS

commit=HEAD
worktree=false
reuse_builds=false
for argument in "$@"; do
  case $argument in
    --worktree) worktree=true ;;
    --reuse-builds) reuse_builds=true ;;
    *)
      echo "usage: tools/release.sh [--worktree [--reuse-builds]]" >&2
      exit 2
      ;;
  esac
done
if $reuse_builds && ! $worktree; then
  echo "release: --reuse-builds takes the working tree's builds, so it needs --worktree" >&2
  exit 2
fi
if $worktree; then
  # A commit object of the working tree's tracked files, made without
  # touching the tree, the index or the stash; none when nothing changed.
  # It needs a name, which a CI machine may not have configured.
  stash=$(GIT_AUTHOR_NAME=release GIT_AUTHOR_EMAIL=release@localhost \
    GIT_COMMITTER_NAME=release GIT_COMMITTER_EMAIL=release@localhost git stash create)
  [ -z "$stash" ] || commit=$stash
fi

# The one version, CMake's project version; the time of the last commit.
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(convertLobeset VERSION \([0-9.]*\).*/\1/p')
[ -n "$version" ] || {
  echo "release: no project version in CMakeLists.txt" >&2
  exit 1
}
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct HEAD)
export SOURCE_DATE_EPOCH
export CCACHE_DISABLE=1
echo "release $version of $(git rev-parse --short HEAD)$([ "$commit" = HEAD ] || echo ' with the working tree'), SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source_name=convertLobeset-$version
git archive --format=tar --prefix="$source_name/" "$commit" | gzip -9n >"$scratch/$source_name.tar.gz"

# windows_zip SOURCE OUT [reuse]: the command line built for Windows, zipped.
windows_zip() {
  local source=$1 out=$2
  if ! grep -q '"name": "windows"' "$source/CMakePresets.json"; then
    echo "Windows zip: not built yet (no \"windows\" preset)"
    return 0
  fi
  if [ "${3:-}" = reuse ]; then
    source=$repo
  else
    (cd "$source" && cmake --preset windows >/dev/null && cmake --build --preset windows --target lobeset2s1p)
  fi
  local exe=$source/build/windows/cli/lobeset2s1p.exe
  [ -f "$exe" ] || {
    echo "Windows zip: the windows preset built no lobeset2s1p.exe" >&2
    return 1
  }
  reproducible_zip "$out/lobeset2s1p-$version-windows.zip" "$exe" "$source/LICENSE" "$source/README.md"
}

# one_file_page SOURCE OUT [reuse]: the browser edition as one HTML file.
one_file_page() {
  local source=$1 out=$2
  if ! grep -qs 'convertLobeset.html' "$source/web/CMakeLists.txt"; then
    echo "one-file page: not built yet (web/ makes no convertLobeset.html)"
    return 0
  fi
  if [ "${3:-}" = reuse ]; then
    source=$repo
  else
    (cd "$source" && tools/build-web.sh >/dev/null)
  fi
  local page=$source/build/web/web/convertLobeset.html
  [ -f "$page" ] || {
    echo "one-file page: the web build wrote no convertLobeset.html" >&2
    return 1
  }
  cp "$page" "$out/convertLobeset-$version.html"
}

# reproducible_zip ZIP FILE...: the files at the zip's top level, in the
# order given, each dated SOURCE_DATE_EPOCH, with no owner or extra fields.
reproducible_zip() {
  python3 - "$@" <<'EOF'
import os, sys, time, zipfile
stamp = time.gmtime(max(int(os.environ["SOURCE_DATE_EPOCH"]), 315532800))[:6]  # zip dates start in 1980
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as archive:
    for path in sys.argv[2:]:
        info = zipfile.ZipInfo(os.path.basename(path), stamp)
        info.external_attr = 0o644 << 16
        info.compress_type = zipfile.ZIP_DEFLATED
        with open(path, "rb") as f:
            archive.writestr(info, f.read())
EOF
}

# build FOLDER OUT [reuse]: unpacks the source into FOLDER, builds the
# packages and whatever else has a build, and puts the results into OUT.
build() {
  local folder=$1 out=$2 reuse=${3:-}
  mkdir -p "$folder" "$out"
  tar -xzf "$scratch/$source_name.tar.gz" -C "$folder"
  local source=$folder/$source_name
  (
    cd "$source"
    cmake --preset package >/dev/null
    cmake --build --preset package --target packaged
    cd build/package
    cpack -G DEB >/dev/null
  )
  cp "$source"/build/package/*.deb "$out"
  windows_zip "$source" "$out" "$reuse"
  one_file_page "$source" "$out" "$reuse"
  cp "$scratch/$source_name.tar.gz" "$out"
}

echo "== first build"
first_reuse=""
if $reuse_builds; then first_reuse=reuse; fi
build "$scratch/first" "$scratch/out-first" "$first_reuse"
echo "== second build, in another folder"
build "$scratch/second/build-again" "$scratch/out-second"

# Same names, same bytes.
differs=0
if ! diff <(cd "$scratch/out-first" && ls) <(cd "$scratch/out-second" && ls); then
  echo "release: the two builds made different files" >&2
  differs=1
fi
for file in "$scratch"/out-first/*; do
  name=$(basename "$file")
  if [ -f "$scratch/out-second/$name" ] && ! cmp -s "$file" "$scratch/out-second/$name"; then
    echo "release: $name differs between the two builds" >&2
    differs=1
  fi
done
if [ "$differs" -ne 0 ]; then
  command -v diffoscope >/dev/null || echo "(diffoscope shows where two packages differ)" >&2
  exit 1
fi

rm -rf "$dist"
mkdir -p "$dist"
cp "$scratch"/out-first/* "$dist"
(cd "$dist" && sha256sum -- * >SHA256SUMS)
echo "== dist/ (both builds identical, $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s)"
cat "$dist/SHA256SUMS"
