#!/usr/bin/env bash
# Windows build check: cross-compiles kav3.exe and kav3_tests.exe with
# MinGW-w64, runs the unit tests under Wine, then a scripted interview against
# kav3.exe under Wine: a whole test with a Vietnamese name typed as UTF-8, the
# report files, the save file, the opener calls and the mail body, resumption,
# a named save file and a second program refused in a busy directory; then
# kav3-results.exe on the same answers, its SPSS and Excel tables included.
# Last, answers typed at a real console (Wine inside a tmux pane). Any
# failure fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++-mingw-w64-x86-64 googletest wine wine64 tmux pkg-config dpkg-dev libz-mingw-w64-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# ReadStat and libxlsxwriter for MinGW-w64, from Debian's source packages
# (fetched through a private list of Debian's source archive, the system's
# own lists left alone), built once into build-windows/deps/tables, where
# the windows preset finds them. zlib is Debian's libz-mingw-w64-dev.
# ReadStat is built without its build system, whose configure needs an
# iconv that MinGW lacks: its writers, all that kav3-results uses, include
# iconv.h for its types only, which a small header gives.
build_table_libraries() {
  local deps="$PWD/build-windows/deps/tables"
  local prefix="$deps/prefix"
  if [ -f "$prefix/lib/libreadstat.a" ] && [ -f "$prefix/lib/libxlsxwriter.a" ]; then
    return
  fi
  echo "== ReadStat and libxlsxwriter for MinGW-w64 (at $SECONDS s)"
  rm -rf "$deps"
  mkdir -p "$deps/apt/lists/partial" "$deps/apt/cache/archives/partial" "$deps/src" "$prefix/lib" "$prefix/include"
  cat > "$deps/apt/sources.sources" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  local apt=(-o "Dir::Etc::SourceList=$deps/apt/sources.sources" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$deps/apt/lists" -o "Dir::Cache=$deps/apt/cache" -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" update -qq
  (cd "$deps/src" && apt-get "${apt[@]}" source -qq readstat libxlsxwriter >/dev/null)

  local readstat cc=x86_64-w64-mingw32-gcc-posix
  readstat="$(echo "$deps"/src/readstat-*/)"
  mkdir -p "$deps/readstat-shim" "$deps/readstat-obj"
  cat > "$deps/readstat-shim/iconv.h" <<'SHIM'
/* ReadStat's writers include iconv.h for its types only; a conversion,
   which only its readers ask for, fails. */
#pragma once
#include <errno.h>
#include <stddef.h>
typedef void *iconv_t;
static inline iconv_t iconv_open(const char *to, const char *from) {
  (void)to; (void)from; errno = EINVAL; return (iconv_t)-1;
}
static inline size_t iconv(iconv_t cd, char **in, size_t *inleft, char **out, size_t *outleft) {
  (void)cd; (void)in; (void)inleft; (void)out; (void)outleft; errno = EBADF; return (size_t)-1;
}
static inline int iconv_close(iconv_t cd) { (void)cd; return 0; }
SHIM
  local source
  for source in "$readstat"src/*.c "$readstat"src/spss/*.c "$readstat"src/stata/*.c; do
    "$cc" -O2 -DHAVE_ZLIB=1 -I"$deps/readstat-shim" -c "$source" \
      -o "$deps/readstat-obj/$(basename "$(dirname "$source")")_$(basename "$source" .c).o"
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libreadstat.a" "$deps"/readstat-obj/*.o
  cp "$readstat"src/readstat.h "$prefix/include/"

  # Numbers written the same whatever the locale (its dtoa option).
  cmake -S "$(echo "$deps"/src/libxlsxwriter-*/)" -B "$deps/libxlsxwriter-build" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DTOA_LIBRARY=ON >/dev/null
  cmake --build "$deps/libxlsxwriter-build" -j2 >/dev/null
  cmake --install "$deps/libxlsxwriter-build" >/dev/null
}
build_table_libraries

# gumbo, the HTML parser of kav3-results: Debian has no MinGW package of it,
# so it is built from Debian's source package of the same release (fetched
# through a private source list, leaving the system's apt alone) into
# build-windows/deps/gumbo, which later runs reuse. CMake finds it through
# PKG_CONFIG_LIBDIR.
gumbo_for_windows() {
  local prefix="$PWD/build-windows/deps/gumbo" work="$PWD/build-windows/deps/gumbo-src"
  [ -f "$prefix/lib/libgumbo.a" ] && return 0
  echo "== gumbo for MinGW-w64, from Debian's source package (at $SECONDS s)"
  rm -rf "$work" "$prefix"
  mkdir -p "$work/lists/partial" "$prefix/include" "$prefix/lib/pkgconfig"
  local release
  release="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  echo "deb-src http://deb.debian.org/debian $release main" >"$work/sources.list"
  local apt=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/lists" -o APT::Sandbox::User=root)
  apt-get "${apt[@]}" update -qq
  (cd "$work" && apt-get "${apt[@]}" source -qq gumbo-parser >/dev/null)
  local src f
  src="$(find "$work" -maxdepth 1 -type d -name 'gumbo-parser-*' | head -n 1)"
  [ -f "$src/src/gumbo.h" ] || { echo "no gumbo sources in $work"; return 1; }
  for f in "$src"/src/*.c; do
    x86_64-w64-mingw32-gcc-posix -std=gnu99 -O2 -c "$f" -o "$work/$(basename "$f" .c).o"
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libgumbo.a" "$work"/*.o
  cp "$src/src/gumbo.h" "$src/src/tag_enum.h" "$prefix/include/"
  cat >"$prefix/lib/pkgconfig/gumbo.pc" <<PC
Name: gumbo
Description: HTML5 parser, built for MinGW-w64 from Debian's source package
Version: $(sed -n 's/^Version: //p' "$work"/gumbo-parser_*.dsc)
Cflags: -I$prefix/include
Libs: -L$prefix/lib -lgumbo
PC
}
gumbo_for_windows

echo "== Windows build (MinGW-w64) (at $SECONDS s)"
PKG_CONFIG_LIBDIR="$PWD/build-windows/deps/gumbo/lib/pkgconfig" cmake --preset windows
cmake --build --preset windows
build="$PWD/build-windows"

# A private Wine prefix; Wine reads arguments in the locale's encoding.
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all LC_ALL=C.UTF-8
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Preparing the Wine prefix"
  wineboot -i >/dev/null 2>&1
  # The prefix's services go on starting after wineboot returns; a process
  # started meanwhile can fail to start on a loaded machine.
  wineserver -w
fi

echo "== Unit tests under Wine (at $SECONDS s)"
(cd "$build" && timeout 300 wine ./kav3_tests.exe --gtest_brief=1)

echo "== Interview under Wine (at $SECONDS s)"
fail() { echo "FAILED: $*" >&2; exit 1; }
scratch="$build/e2e"
rm -rf "$scratch"
mkdir -p "$scratch"
stub="$(winepath -w "$build/kav3_open_stub.exe")"
kav3="$build/kav3.exe"

# Runs kav3.exe in directory $1 with stdin from $2 and further arguments;
# output (CR LF lines, as Windows writes them) goes to $1/out with the CRs
# dropped. The stub logs every target to $1/opened.
run() {
  local dir="$1" input="$2"
  shift 2
  local status=0
  (cd "$dir" && KAV3_OPEN="$stub" KAV3_STUB_LOG="$(winepath -w "$dir/opened")" \
    timeout 120 wine "$kav3" "$@" < "$input" > out.raw) || status=$?
  tr -d '\r' < "$dir/out.raw" > "$dir/out"
  [ "$status" -eq 0 ] || fail "kav3.exe exited with $status in $dir"
}
expect() {  # file, fixed text
  grep -qF -- "$2" "$1" || fail "$1 lacks: $2"
}

name='Nguyễn Văn An'
full="$scratch/full"
mkdir -p "$full"
{
  echo "$name"
  echo 'Tom & Jerry 100% "ok" +84 90'
  for i in $(seq 3 27); do echo "Tra loi so $i"; done
  for i in $(seq 1 141); do echo 34; done
  for i in $(seq 1 13); do echo "$i"; done
  for i in $(seq 1 13); do echo $((15 - i)); done
  for i in $(seq 1 5); do echo "$i"; done
  for i in $(seq 1 5); do echo $((29 - i)); done
  echo
  echo latest
} > "$full/input"
# The browser fails, so the text report is offered next.
KAV3_STUB_FAIL=kav3.htm run "$full" "$full/input"
out="$full/out"
expect "$out" "LUU Y: Da tao tep ket qua van ban thuan tuy kav3.txt"
expect "$out" "LUU Y: Tep ket qua HTML da tao kav3.htm"
expect "$out" "LOI: Khong the khoi chay trinh duyet!"
expect "$out" "LUU Y: Da khoi chay trinh xem de hien thi tep ket qua van ban thuan tuy kav3.txt"
expect "$out" "LUU Y: Da tao tep luu kav3.sav"
expect "$out" "THONG BAO: Da soan tin nhan E-mail."
[ "$(grep -c 'THONG BAO: Da soan tin nhan E-mail' "$out")" -eq 2 ] || fail "latest did not deliver again"

[ "$(sed -n 2p "$full/kav3.sav")" = "$name"$'\r' ] || fail "kav3.sav line 2 is not the name with CR LF"
[ "$(wc -l < "$full/kav3.sav")" -eq 31 ] || fail "kav3.sav has not 31 lines"
[ "$(grep -c $'\r$' "$full/kav3.sav")" -eq 31 ] || fail "kav3.sav lines do not all end in CR LF"
expect "$full/kav3.txt" "$name"
expect "$full/kav3.htm" "$name"
[ "$(tail -n 1 "$full/kav3.htm")" = $'</font></body></html>\r' ] || fail "kav3.htm does not end with its frame"

opened="$full/opened"
[ "$(grep -c '^1$' "$opened")" -eq 6 ] || fail "the opener did not get one argument six times"
[ "$(grep -cx 'kav3.htm' "$opened")" -eq 2 ] || fail "kav3.htm was not opened twice"
[ "$(grep -cx 'kav3.txt' "$opened")" -eq 2 ] || fail "kav3.txt was not opened twice"
mail="$(grep '^mailto:' "$opened" | head -1)"
[ "$(grep -c '^mailto:' "$opened")" -eq 2 ] || fail "the mail was not composed twice"
# The mail body, decoded, is the save file with its CR LF line ends (less the
# last one): the name arrives byte for byte, and no raw "+" is left for a mail
# handler to read as a space.
body="${mail#*&body=}"
case "$body" in *+*) fail "raw + in the mail body: $mail" ;; esac
printf '%b' "${body//%/\\x}" > "$full/mail-body"
head -c -2 "$full/kav3.sav" | cmp -s - "$full/mail-body" || fail "mail body differs from kav3.sav: $mail"
expect "$full/mail-body" "$name"

resume="$scratch/resume"
mkdir -p "$resume"
printf '%s\nHa Noi\n' "$name" > "$resume/input"
run "$resume" "$resume/input"
: > "$resume/empty"
run "$resume" "$resume/empty"
expect "$resume/out" "LUU Y: Ban co mot bai kiem tra dang duoc tien hanh."
expect "$resume/out" "Cau hoi khoi dau #3/27:"
[ "$(sed -n 2p "$resume/kav3.sav")" = "$name"$'\r' ] || fail "resumed kav3.sav lost the name"

# A save file named on the command line, with a Vietnamese file name.
named="$scratch/named"
mkdir -p "$named"
cp "$full/kav3.sav" "$named/bài của $name.sav"
run "$named" "$resume/empty" "bài của $name.sav"
expect "$named/out" "LUU Y: Ban da hoan thanh tat ca cac cau tra loi."
run "$named" "$resume/empty" "khong-co-tep.sav"
expect "$named/out" "#141: Ray "
[ ! -e "$named/kav3.sav" ] || fail "the content listing wrote a save file"

# While one program runs in a directory, a second one there is refused and
# touches nothing; the first leaves no lock file behind when it ends.
busy="$scratch/busy"
mkdir -p "$busy"
mkfifo "$busy/hold"
(cd "$busy" && KAV3_OPEN="$stub" timeout 120 wine "$kav3" < hold > first.out 2>&1) &
first=$!
exec 3> "$busy/hold"
for _ in $(seq 600); do
  [ -e "$busy/kav3.lock" ] && break
  sleep 0.1
done
[ -e "$busy/kav3.lock" ] || fail "the first program took no lock"
printf 'Ten\n~/4\nlatest\n' > "$busy/input"
run "$busy" "$busy/input"
[ "$(cat "$busy/out")" = "LOI: Mot bai kiem tra khac dang chay trong thu muc nay. Hay ket thuc no truoc, hoac chay chuong trinh o mot thu muc khac." ] ||
  fail "the second program was not refused: $(head -c 300 "$busy/out")"
[ ! -e "$busy/kav3.sav" ] && [ ! -e "$busy/kav3.txt" ] || fail "the refused program wrote a file"
exec 3>&-
wait "$first" || fail "the first program exited with $?"
[ ! -e "$busy/kav3.lock" ] || fail "the lock file stayed behind"

# End of input in the middle of a line ends the program with status 0.
printf 'a' > "$named/partial"
run "$named" "$named/partial"

echo "== kav3-results.exe under Wine (at $SECONDS s)"
# The reports of the interview's save file are kav3.exe's own, byte for byte;
# the scores table has the bytes of the Linux build's when that is built.
publisher="$scratch/publisher"
mkdir -p "$publisher/out"
cp "$full/kav3.sav" "$publisher/kav3.sav"
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" report -o out kav3.sav) ||
  fail "kav3-results.exe report failed"
cmp -s "$publisher/out/kav3.txt" "$full/kav3.txt" || fail "kav3-results.exe report differs from kav3.txt"
cmp -s "$publisher/out/kav3.htm" "$full/kav3.htm" || fail "kav3-results.exe report differs from kav3.htm"
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" scores kav3.sav > scores.csv) ||
  fail "kav3-results.exe scores failed"
[ "$(grep -c $'\r$' "$publisher/scores.csv")" -eq 2 ] || fail "scores.csv has not two CR LF records"
grep -qF "kav3.sav,$name,141,141,TRUE," "$publisher/scores.csv" || fail "scores.csv lacks the row of $name"
linuxResults="$PWD/build/kav3-results"
if [ -x "$linuxResults" ]; then
  linux=$(cd "$publisher" && "$linuxResults" scores kav3.sav | od -c)
  [ "$linux" = "$(od -c < "$publisher/scores.csv")" ] || fail "scores.csv differs from the Linux build's"
fi
# The typed tables: an SPSS and an Excel file, which R's haven and openpyxl
# read as they read the Linux build's of the same answers.
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" scores --format sav -o scores.sav kav3.sav 2>/dev/null) ||
  fail "kav3-results.exe scores --format sav failed"
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" scores --format xlsx -o scores.xlsx kav3.sav \
  2>/dev/null) || fail "kav3-results.exe scores --format xlsx failed"
[ "$(head -c 4 "$publisher/scores.sav")" = '$FL2' ] || fail "scores.sav is no SPSS file"
[ "$(head -c 2 "$publisher/scores.xlsx")" = 'PK' ] || fail "scores.xlsx is no workbook"
if [ -x "$linuxResults" ]; then
  (cd "$publisher" && "$linuxResults" scores --format sav -o linux.sav kav3.sav 2>/dev/null &&
    "$linuxResults" scores --format xlsx -o linux.xlsx kav3.sav 2>/dev/null) || fail "the Linux build's tables failed"
  if Rscript -e 'library(haven)' >/dev/null 2>&1; then
    cmp -s <(Rscript tests/readers/read_stats.R "$publisher/scores.sav") \
      <(Rscript tests/readers/read_stats.R "$publisher/linux.sav") || fail "scores.sav reads unlike the Linux build's"
  fi
  if /usr/bin/python3 -c 'import openpyxl' 2>/dev/null; then
    cmp -s <(/usr/bin/python3 tests/readers/read_xlsx.py "$publisher/scores.xlsx") \
      <(/usr/bin/python3 tests/readers/read_xlsx.py "$publisher/linux.xlsx") ||
      fail "scores.xlsx reads unlike the Linux build's"
  fi
fi
status=0
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" scores kav3.sav missing.sav > /dev/null 2> err) ||
  status=$?
[ "$status" -eq 1 ] || fail "kav3-results.exe exited with $status for a missing input, not 1"
grep -q "^kav3-results: missing.sav: khong tim thay tep" "$publisher/err" || fail "no line for the missing input"
# Received mail: an mbox of five messages (quoted-printable, 8bit, base64,
# multipart), a quoted-printable .eml and an HTML-only one (read by gumbo)
# give the same rows as on Linux.
mail=tests/data/mail
cp "$mail/results.mbox" "$mail/dau-qp.eml" "$mail/sp-html-nbsp.eml" "$mail/refused-wrapped.eml" "$publisher/"
status=0
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" scores results.mbox dau-qp.eml sp-html-nbsp.eml \
  refused-wrapped.eml \
  > mail.csv 2> mail.err) || status=$?
[ "$status" -eq 1 ] || fail "kav3-results.exe exited with $status for a refused mail, not 1"
[ "$(grep -c $'\r$' "$publisher/mail.csv")" -eq 8 ] || fail "mail.csv has not eight records"
grep -q "^kav3-results: refused-wrapped.eml: mot cau tra loi bi ngat" "$publisher/mail.err" ||
  fail "no line for the wrapped mail"
grep -q "^kav3-results: 4 tep da doc, 7 ket qua (4 trung lap), 1 bi tu choi" "$publisher/mail.err" || fail "no summary of the mail"
if [ -x "$linuxResults" ]; then
  # The refused mail makes this run exit 1 too; that is expected here.
  linux=$(cd "$publisher" &&
    { "$linuxResults" scores results.mbox dau-qp.eml sp-html-nbsp.eml refused-wrapped.eml 2>/dev/null || true; } |
    od -c)
  [ "$linux" = "$(od -c < "$publisher/mail.csv")" ] || fail "mail.csv differs from the Linux build's"
fi
(cd "$publisher" && timeout 120 wine "$build/kav3-results.exe" report -o "mail out" results.mbox 2> /dev/null) ||
  fail "kav3-results.exe report of the mbox failed"
[ -s "$publisher/mail out/index.htm" ] || fail "no overview page beside the mbox's reports"
# The same reports (a repeated result gets none) as the Linux build's.
if [ -x "$linuxResults" ]; then
  (cd "$publisher" && "$linuxResults" report -o "linux out" results.mbox 2>/dev/null) || true
  [ "$(ls "$publisher/mail out")" = "$(ls "$publisher/linux out")" ] ||
    fail "the mbox's reports are not those of the Linux build: $(ls "$publisher/mail out" | tr '\n' ' ')"
fi

echo "== Interviews at a console under Wine, in both editions (at $SECONDS s)"
# With a terminal as standard input Wine gives the program a real console,
# so answers arrive through ReadConsoleW and the texts leave through
# WriteConsoleW. The console code page is set to 437, which can spell neither
# the name nor the edition with diacritics: only the wide-character paths
# carry them intact.
socket="kav3-windows-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true' EXIT
name='Nguyễn Văn Bình'
place='Hà Nội'

# Runs kav3.exe in a tmux pane in directory $1 with KAV3_DAU=$2, typing a
# name, a place and two statements; waits for each prompt in the edition's
# words ($3..$8).
console_interview() {
  local console="$1" dau="$2"
  mkdir -p "$console"
  cp "$kav3" "$console/kav3.exe"
  # The pane's script. Its terminal's suspend key is switched off, so that
  # Ctrl+Z reaches the console, where it ends the input.
  cat > "$console/run.sh" <<RUN
stty susp undef
cd '$console'
export WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all LC_ALL=C.UTF-8 KAV3_OPEN='$stub' KAV3_DAU=$dau
timeout --foreground 120 wine cmd /c 'chcp 437 >nul & kav3.exe'
echo \$? > status
RUN
  tmux -L "$socket" new-session -d -s "kav3$dau" -x 100 -y 40 "bash '$console/run.sh'"
  # Waits until the pane, with its history, shows $1; at most $2 seconds.
  wait_for() {
    local deadline=$((SECONDS + $2))
    until tmux -L "$socket" capture-pane -p -S - -t "kav3$dau" 2>/dev/null | grep -qF -- "$1"; do
      if [ "$SECONDS" -ge "$deadline" ] || [ -s "$console/status" ]; then
        tmux -L "$socket" capture-pane -p -t "kav3$dau" 2>/dev/null | tail -n 5 >&2 || true
        fail "console (KAV3_DAU=$dau): no \"$1\" within $2 s"
      fi
      sleep 0.2
    done
  }
  type_line() {
    tmux -L "$socket" send-keys -t "kav3$dau" -l "$1"
    tmux -L "$socket" send-keys -t "kav3$dau" Enter
  }
  wait_for "$3" 90
  type_line "$name"
  wait_for "$4" 30
  type_line "$place"
  wait_for "$5" 30
  type_line 'part 2'
  wait_for "$6" 30
  type_line 34
  wait_for "$7" 30
  type_line 5
  wait_for "$8" 30
  type_line 6
  wait_for "$9" 30
  tmux -L "$socket" send-keys -t "kav3$dau" C-z Enter
  local deadline=$((SECONDS + 30))
  until [ -s "$console/status" ]; do
    [ "$SECONDS" -lt "$deadline" ] || fail "console (KAV3_DAU=$dau): kav3.exe did not end at Ctrl+Z"
    sleep 0.2
  done
  [ "$(cat "$console/status")" -eq 0 ] || fail "console (KAV3_DAU=$dau): kav3.exe exited with $(cat "$console/status")"
  local sav="$console/kav3.sav"
  [ "$(sed -n 2p "$sav")" = "$name"$'\r' ] || fail "console: kav3.sav line 2 is not the typed name: $(sed -n 2p "$sav")"
  [ "$(sed -n 3p "$sav")" = "$place"$'\r' ] || fail "console: kav3.sav line 3 is not the typed place"
  [ "$(sed -n 29p "$sav" | cut -c1-4)" = 3456 ] || fail "console: kav3.sav lacks the statement answers"
  [ "$(wc -l < "$sav")" -eq 31 ] || fail "console: kav3.sav has not 31 lines"
  [ "$(grep -c $'\r$' "$sav")" -eq 31 ] || fail "console: kav3.sav lines do not all end in CR LF"
}
console_interview "$scratch/console-ascii" 0 "Nhap day du ho ten:" "Cau hoi khoi dau #2/27:" \
  "Cau hoi khoi dau #3/27:" "Nhan dinh #1/141:" "Nhan dinh #2/141:" "TRUOC KIA (1-7):" "Nhan dinh #3/141:"
console_interview "$scratch/console-dau" 1 "Nhập đầy đủ họ tên:" "Câu hỏi khởi đầu #2/27:" \
  "Câu hỏi khởi đầu #3/27:" "Nhận định #1/141:" "Nhận định #2/141:" "TRƯỚC KIA (1-7):" "Nhận định #3/141:"
cmp -s "$scratch/console-ascii/kav3.sav" "$scratch/console-dau/kav3.sav" ||
  fail "console: the two editions saved different files for the same answers"

echo "== Windows checks passed (at $SECONDS s)"
