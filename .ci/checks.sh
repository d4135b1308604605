#!/usr/bin/env bash
# Static checks and bounded fuzzing:
#  1. clang-format --dry-run --Werror over every tracked C++ source;
#  2. clang-tidy (.clang-tidy) over the sources of the build's
#     compile_commands.json (configured into build/ when missing);
#  3. the manual pages docs/*.1: mandoc and groff without a warning, and
#     each installed, gzipped, into share/man/man1;
#  4. every test suite named for its file, so that a failing test leads to
#     it: foo_bar_test.cpp holds FooBar... suites, tests/e2e_foo_test.cpp
#     Foo... ones (case aside);
#  5. every fuzz target for KAV3_FUZZ_SECONDS (default 30) seconds.
# Every check runs even when an earlier one has findings; any finding fails
# the script at the end. ".ci/checks.sh static" runs 1-4 only and
# ".ci/checks.sh fuzz" 5 only (.ci/run runs them side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
part=${1:-all}
case "$part" in
  all | static | fuzz) ;;
  *)
    echo "usage: .ci/checks.sh [static|fuzz]" >&2
    exit 2
    ;;
esac
failed=()

clang_tidy() {
  [ -f build/compile_commands.json ] || cmake -S . -B build >/dev/null
  # The generated and system headers are not ours; .clang-tidy filters them.
  # The tests go without bugprone-reserved-identifier: in a file that
  # includes GoogleTest it diagnoses some 30,000 reserved names of the
  # standard library and GoogleTest before they are filtered out: a tenth
  # of the time each test file takes.
  local sources tests status=0
  sources="$(pwd)/(main|results_main|common|content|writer|interview|savefile|report|publisher|platform)/?.*(?<!_test)\.cpp$"
  tests="$(pwd)/(.*_test|tests/.*)\.cpp$"
  run-clang-tidy -p build -quiet "$sources" >build/clang-tidy.log 2>&1 || status=1
  run-clang-tidy -p build -quiet -checks=-bugprone-reserved-identifier "$tests" >>build/clang-tidy.log 2>&1 ||
    status=1
  if [ "$status" -ne 0 ]; then
    grep -E '(warning|error):' build/clang-tidy.log | sort -u
    echo "clang-tidy: findings above (full log: build/clang-tidy.log)"
  fi
  return "$status"
}

# Called after ||, where set -e does not hold: each command returns itself.
manual_pages() {
  mandoc -T lint -W warning docs/*.1 || return 1
  local page warnings installed
  for page in docs/*.1; do
    warnings="$(groff -ww -z -man "$page" 2>&1)"
    [ -z "$warnings" ] || { echo "$page: $warnings"; return 1; }
  done
  cmake --build build --target kav3 kav3_man_pages >/dev/null || return 1
  cmake --install build --prefix "$prefix" >/dev/null || return 1
  for page in docs/*.1; do
    installed="$prefix/share/man/man1/$(basename "$page").gz"
    gzip -dc "$installed" | cmp -s - "$page" || { echo "$page is not installed as $installed"; return 1; }
  done
}

suite_names() {
  local file prefix suite status=0
  for file in $(git ls-files '*_test.cpp'); do
    prefix="$(basename "$file" _test.cpp)"
    prefix="${prefix#e2e_}"
    prefix="${prefix//_/}"
    for suite in $(sed -nE 's/^(TEST|TEST_F|TEST_P)\(([A-Za-z0-9_]+),.*/\2/p' "$file" | sort -u); do
      # Case aside: savefile_test.cpp holds SaveFileTest.
      [[ "${suite,,}" == "${prefix,,}"* ]] && continue
      echo "$file: the suite $suite is not named for its file ($prefix...)"
      status=1
    done
  done
  return "$status"
}

if [ "$part" != fuzz ]; then
  echo "== clang-format (at $SECONDS s)"
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror || failed+=(clang-format)
  echo "== clang-tidy (at $SECONDS s)"
  clang_tidy || failed+=(clang-tidy)
  echo "== manual pages (at $SECONDS s)"
  prefix="$(mktemp -d)"
  trap 'rm -rf "$prefix"' EXIT
  manual_pages || failed+=("manual pages")
  echo "== test suite names (at $SECONDS s)"
  suite_names || failed+=("test suite names")
fi
if [ "$part" != static ]; then
  echo "== fuzzing (at $SECONDS s)"
  fuzz/run.sh || failed+=(fuzzing)
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "== findings: ${failed[*]}"
  exit 1
fi
echo "== checks ($part) passed in $SECONDS s"
