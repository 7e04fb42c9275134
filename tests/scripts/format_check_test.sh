#!/usr/bin/env bash
# scripts/format-check in small throw-away repositories: each case builds a history, runs the
# check in a clone or branch of it, and expects it to pass or to fail.
# Usage: format_check_test.sh SOURCE_DIR
set -euo pipefail
src=$(cd "${1:?usage: format_check_test.sh SOURCE_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Nobody's own git settings take part; commits get a fixed author.
export GIT_CONFIG_NOSYSTEM=1 GIT_CONFIG_GLOBAL=/dev/null HOME=$work
export GIT_AUTHOR_NAME=test GIT_AUTHOR_EMAIL=test@example.invalid
export GIT_COMMITTER_NAME=test GIT_COMMITTER_EMAIL=test@example.invalid
unset ZORVANT_FORMAT_BASE ZORVANT_FORMAT_CHECK

clean='int add(int a, int b) { return a + b; }
'
clean2='int twice(int a) { return a * 2; }
'
messy='int   twice( int a ){return a*2;}
'

failures=0
# expect pass|fail NAME DIR [ENV=VALUE...]: runs the check in DIR.
expect() {
  local want=$1 name=$2 dir=$3
  shift 3
  local rc=0
  (cd "$dir" && env "$@" scripts/format-check) > "$work/out.txt" 2>&1 || rc=$?
  if { [ "$want" = pass ] && [ "$rc" -eq 0 ]; } || { [ "$want" = fail ] && [ "$rc" -eq 1 ]; }; then
    echo "ok   $name"
  else
    failures=$((failures + 1))
    echo "FAIL $name: expected $want, exit $rc; its output:"
    sed 's/^/    /' "$work/out.txt"
  fi
}

# A repository whose main holds the format, the check and a clean file, plus a file that
# predates the format (old.cpp, badly formatted, never touched by the changes below).
new_repo() {
  local dir=$1
  git init -q -b main "$dir"
  mkdir -p "$dir/scripts"
  cp "$src/.clang-format" "$dir/"
  cp "$src/scripts/format-check" "$dir/scripts/"
  printf '%s' "$clean" > "$dir/a.cpp"
  printf '%s' "$messy" > "$dir/old.cpp"
  git -C "$dir" add -A
  git -C "$dir" commit -q -m start
}
commit_file() {  # DIR FILE TEXT
  printf '%s' "$3" > "$1/$2"
  git -C "$1" add "$2"
  git -C "$1" commit -q -m "change $2"
}

# A branch off main, in the repository where main lives.
new_repo "$work/r1"
git -C "$work/r1" checkout -q -b feature
commit_file "$work/r1" b.cpp "$clean2"
expect pass "a branch's clean new file" "$work/r1"
commit_file "$work/r1" c.cpp "$messy"
expect fail "a branch's badly formatted new file" "$work/r1"
grep -q "c.cpp" "$work/out.txt" || { failures=$((failures + 1)); echo "FAIL the report names c.cpp"; }
git -C "$work/r1" reset -q --hard HEAD~1
printf '%s' "$messy" >> "$work/r1/a.cpp"
expect fail "an uncommitted bad edit" "$work/r1"
git -C "$work/r1" checkout -q a.cpp

# Touching a file that predates the format: the changed lines decide, unless whole files are asked.
printf '%s' "$clean2" | sed 's/twice/thrice/; s/2/3/' >> "$work/r1/old.cpp"
git -C "$work/r1" commit -q -am "a clean function added to old.cpp"
expect pass "clean lines added to an old messy file" "$work/r1"
expect fail "the same, holding whole files" "$work/r1" ZORVANT_FORMAT_CHECK=files
expect pass "an explicit base at HEAD sees no change" "$work/r1" ZORVANT_FORMAT_BASE=HEAD

# A fresh clone of the branch: no local main, only origin/main.
git clone -q -b feature "file://$work/r1" "$work/c1"
expect pass "a fresh clone of a clean branch" "$work/c1"
commit_file "$work/r1" d.cpp "$messy"
git clone -q -b feature "file://$work/r1" "$work/c2"
expect fail "a fresh clone of a branch with a bad file" "$work/c2"

# On main itself: the last commit is the change (a merge with all it brought in).
new_repo "$work/r2"
commit_file "$work/r2" b.cpp "$clean2"
expect pass "main's clean last commit" "$work/r2"
git -C "$work/r2" checkout -q -b side
commit_file "$work/r2" c.cpp "$messy"
commit_file "$work/r2" e.cpp "$clean2"
git -C "$work/r2" checkout -q main
git -C "$work/r2" merge -q --no-ff -m "merge side" side
expect fail "main's merge that brings in a bad file" "$work/r2"

# No history beyond HEAD: every file of HEAD is checked.
new_repo "$work/r3"
git -C "$work/r3" rm -q old.cpp
git -C "$work/r3" commit -q -m "the old file goes"
git clone -q --depth 1 "file://$work/r3" "$work/c3"
expect pass "a shallow clone whose files are clean" "$work/c3"
git clone -q --depth 1 "file://$work/r1" "$work/c4"
expect fail "a shallow clone holding a bad file" "$work/c4"
new_repo "$work/r4"
expect fail "a first commit holding a bad file" "$work/r4"

if [ "$failures" -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
