#!/usr/bin/env bash
# Builds every fuzz/*_fuzz.cpp with clang and libFuzzer (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for a bounded time, starting
# from its seed corpus in tests/data/fuzz/<target>/. Prints the executions
# each target reached; a finding stops the script with the crashing input
# saved under the build directory.
#
#   fuzz/run.sh              all targets, 30 s each
#   fuzz/run.sh savefile     one target
#   KAV3_FUZZ_SECONDS=300 fuzz/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${KAV3_FUZZ_SECONDS:-30}
build=${KAV3_FUZZ_BUILD:-build-fuzz}
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

# The core library is built by the project's own CMake files, instrumented
# for coverage; only the fuzz targets are linked here.
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAV3_BUILD_TESTS=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $sanitize" >/dev/null
cmake --build "$build" --target kav3_core >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do
    name=$(basename "$f" .cpp)
    targets+=("${name%_fuzz}")
  done
fi

summary=()
for t in "${targets[@]}"; do
  bin="$build/${t}_fuzz"
  # The core reads HTML mail with gumbo where it is installed.
  clang++ -std=c++20 -g -O1 -fsanitize=fuzzer $sanitize -I. -Itests -I"$build/generated" \
    "fuzz/${t}_fuzz.cpp" "$build/libkav3_core.a" $(pkg-config --libs gumbo 2>/dev/null) -o "$bin"
  # The HTML reader must stay fast on any input: a slow one is a finding.
  timeout=10
  [ "$t" = html ] && timeout=1
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/artifacts"
  log="$build/${t}_fuzz.log"
  echo "== fuzz $t (${seconds} s)"
  if ! "$bin" -max_total_time="$seconds" -max_len=8192 -timeout="$timeout" -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t-" "$corpus" "tests/data/fuzz/$t" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz $t: FAILED (input saved in $build/artifacts/)"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  summary+=("$(printf '%-10s %12s executions' "$t" "$runs")")
done

echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
