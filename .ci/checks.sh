#!/usr/bin/env bash
# Static checks and bounded fuzzing:
#  1. clang-format --dry-run --Werror over every tracked C++ source;
#  2. clang-tidy (.clang-tidy) over the sources of the build's
#     compile_commands.json (configured into build/ when missing);
#  3. the manual pages docs/*.1: mandoc and groff without a warning, and
#     each installed, gzipped, into share/man/man1;
#  4. every fuzz target for KAV3_FUZZ_SECONDS (default 30) seconds.
# Any finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== clang-format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== clang-tidy"
[ -f build/compile_commands.json ] || cmake -S . -B build >/dev/null
# The generated and system headers are not ours; .clang-tidy filters them.
run-clang-tidy -p build -quiet -j2 "$(pwd)/(main|results_main|common|content|writer|interview|savefile|report|publisher|platform|tests)/?.*\.cpp$" \
  >build/clang-tidy.log 2>&1 || {
  grep -E '(warning|error):' build/clang-tidy.log | sort -u
  echo "clang-tidy: findings above (full log: build/clang-tidy.log)"
  exit 1
}

echo "== manual pages"
mandoc -T lint -W warning docs/*.1
for page in docs/*.1; do
  warnings="$(groff -ww -z -man "$page" 2>&1)"
  [ -z "$warnings" ] || { echo "$page: $warnings"; exit 1; }
done
cmake --build build -j2 --target kav3 kav3_man_pages >/dev/null
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install build --prefix "$prefix" >/dev/null
for page in docs/*.1; do
  installed="$prefix/share/man/man1/$(basename "$page").gz"
  gzip -dc "$installed" | cmp -s - "$page" || { echo "$page is not installed as $installed"; exit 1; }
done

echo "== fuzzing"
fuzz/run.sh

echo "== static checks and fuzzing passed"
