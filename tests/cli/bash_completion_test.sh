#!/usr/bin/env bash
# The bash completion of lobeset2s1p: it offers exactly the options --help
# lists, the values of the options that take one from a fixed set, and for
# paths the folders and the names a folder would convert (and for a summary
# Touchstone files).
#   bash_completion_test.sh COMPLETION_SCRIPT LOBESET2S1P SCRATCH_FOLDER
set -uo pipefail
script=$1 program=$2 scratch=$3

# shellcheck source=/dev/null
source "$script"
# Outside a completion bash refuses compopt; what it sets only changes how
# bash inserts the words, not which words are offered.
compopt() { :; }

failed=0
# offered WORD...: the words completion offers for the last WORD of the
# command line "lobeset2s1p WORD...", sorted, one a line.
offered() {
  COMP_WORDS=(lobeset2s1p "$@")
  COMP_CWORD=$#
  _lobeset2s1p
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}
expect() {
  local want=$1 got
  shift
  got=$(offered "$@" | tr '\n' ' ')
  got=${got% }
  if [ "$got" != "$want" ]; then
    echo "FAIL: lobeset2s1p $* <TAB> offers \"$got\", expected \"$want\""
    failed=1
  fi
}

# Every option --help lists, and none it does not.
help_options=$("$program" --help | grep -E '^  -' | sed -E 's/^  //; s/   .*//' |
  grep -oE '(^|, )--?[a-z][a-z-]*' | sed 's/^, //' | LC_ALL=C sort | tr '\n' ' ')
expect "${help_options% }" -
[ -n "$help_options" ] || { echo "FAIL: no option found in --help"; failed=1; }

# Values: after the option, after "=", and narrowed by what is typed.
expect "csv touchstone" --format ""
expect "csv" --format = c
expect "db ma ri" --touchstone ""
expect "s z" --parameter ""
expect "ghz hz khz mhz" --frequency-unit ""
expect "json text" --summary = ""
expect 'Imported\ data' --analyzer Imp
expect "QZ-21 QZ-22 QZ-23" --analyzer QZ-2
expect "" -j ""
expect "" --swr ""

# Paths: folders and names containing ".lobeset", nothing else; -o wants a
# folder; --settings any file; after "--" a word starting with "-" is a path.
rm -rf "$scratch"
mkdir -p "$scratch/sweeps" && cd "$scratch" || exit 1
touch a.lobeset b.lobeset.bak notes.txt "with space.lobeset" -- -odd.lobeset m.S1P n.s2p
expect "-odd.lobeset a.lobeset b.lobeset.bak sweeps with space.lobeset" -q ""
expect "with space.lobeset" "wi"
expect "sweeps" -o ""
expect "-odd.lobeset a.lobeset b.lobeset.bak m.S1P n.s2p notes.txt sweeps with space.lobeset" --settings ""
expect "-odd.lobeset" -- -o
expect "a.lobeset" --summary a
expect "-odd.lobeset a.lobeset b.lobeset.bak m.S1P n.s2p sweeps with space.lobeset" --summary ""
expect "iaru1 iaru2 iaru3" --bands iaru
expect "notes.txt" --bands no

exit $failed
