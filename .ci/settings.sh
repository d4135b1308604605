#!/usr/bin/env bash
# A build whose every text setting holds a double quote, a backslash and a
# line break: each must reach the console and kav3.txt as given, and kav3.htm
# escaped (no quote of a setting may end an attribute there). Then the
# in-process benchmarks of bench/ run briefly on the same build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-settings

# The odd characters, then a second line; each value is told apart by its name.
odd=$'x"y\\z\n'
recipient="ketqua${odd}2@kav3.example.org"
info="https://kav3.example.org/info?${odd}2"
donation="https://kav3.example.org/dong-gop?${odd}2"
contact="lienhe${odd}2@kav3.example.org"
publisher="https://kav3.example.org/publisher?${odd}2"
logo="https://kav3.example.org/logo.png?${odd}2"

cmake -S . -B "$build" -DKAV3_BUILD_TESTS=OFF -DKAV3_BUILD_BENCHMARKS=ON \
  -DKAV3_RESULTS_RECIPIENT="$recipient" -DKAV3_INFO_URL="$info" -DKAV3_DONATION_URL="$donation" \
  -DKAV3_CONTACT_EMAIL="$contact" -DKAV3_PUBLISHER_URL="$publisher" -DKAV3_LOGO_URL="$logo"
cmake --build "$build"
work="$build/report"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && printf '~/4\nlatest\n\n' | KAV3_OPEN=true ../kav3 >console.txt)

# As HTML escapes text for an element or a quoted attribute. Quoted
# replacements: bash 5.2 would read a bare & as the matched text.
html() {
  local s=$1
  s=${s//'&'/'&amp;'}
  s=${s//'"'/'&quot;'}
  s=${s//'<'/'&lt;'}
  s=${s//'>'/'&gt;'}
  printf '%s' "$s"
}

failed=0
# expect FILE TEXT WHAT: FILE holds TEXT, line breaks and all.
expect() {
  [[ "$(<"$work/$1")" == *"$2"* ]] && return
  echo "$1 lacks $3"
  failed=1
}
expect console.txt "$contact" "the contact address as given"
expect console.txt "$publisher" "the publisher's address as given"
expect console.txt "$recipient" "the results recipient as given"
expect kav3.txt "Web: $info" "the information address as given"
expect kav3.txt "$donation. " "the donation address as given"
expect kav3.txt "$recipient. " "the results recipient as given"
expect kav3.htm "<a href=\"$(html "$info")\">$(html "$info")</a>" "the information address, escaped"
expect kav3.htm "<a href=\"$(html "$donation")\">$(html "$donation")</a>" "the donation address, escaped"
expect kav3.htm "<a href=\"mailto:$(html "$recipient")\">$(html "$recipient")</a>" "the results recipient, escaped"
expect kav3.htm "src=\"$(html "$logo")\">" "the logo address, escaped"
if grep -qF 'x"y' "$work/kav3.htm"; then
  echo "kav3.htm holds a setting's quote unescaped:"
  grep -nF 'x"y' "$work/kav3.htm" | head -n 5
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
echo "== every setting reached the console and both reports"

"$build/kav3_bench" --benchmark_min_time=0.01
