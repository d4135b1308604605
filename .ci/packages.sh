#!/usr/bin/env bash
# The packages and what they must hold.
#   .ci/packages.sh deb: a Release build without tests (build-release, or the
#     build that KAV3_DEB_BUILD names), packed
#     by cpack into a .deb; Debian's lintian finds no error and no warning;
#     both programs are stripped and hardened (position-independent,
#     relocations read-only and resolved at start, stack protector, fortified
#     calls); the licence is the copyright file; the changelog, the README and
#     every picture it shows are there; it recommends xdg-utils; and a second
#     build of the same sources, made later elsewhere, gives the same .deb
#     byte for byte.
#   .ci/packages.sh zip: cpack on the Windows build of .ci/windows.sh
#     (build-windows) into a zip; both programs are stripped and carry version
#     information and an icon; LICENSE.txt, kav3-co-dau.cmd and the README
#     with its pictures are there, and
#     kav3-co-dau.cmd starts kav3.exe in the edition with diacritics under Wine.
# Each prints the sizes of the programs. Any failure fails the script. It needs
# lintian and unzip, and for the zip MinGW-w64 and Wine (.ci/run installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

fail() { echo "FAILED: $*" >&2; exit 1; }

check_deb() {
  # KAV3_DEB_BUILD names a Release build to pack as it is (.ci/run packs
  # build/, whose programs its tests ran); by default a Release build without
  # tests is made as the README makes it.
  local build=${KAV3_DEB_BUILD:-build-release}
  if [ -z "${KAV3_DEB_BUILD:-}" ]; then
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKAV3_BUILD_TESTS=OFF >/dev/null
  fi
  grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" || fail "$build is not a Release build"
  cmake --build "$build"
  rm -f "$build"/kav3_*.deb
  (cd "$build" && cpack -G DEB >/dev/null)
  local deb
  deb="$(ls "$build"/kav3_*.deb)"
  echo "== lintian $deb"
  lintian --fail-on error,warning "$deb"

  local root="$build/deb-contents"
  rm -rf "$root"
  mkdir -p "$root"
  dpkg-deb -x "$deb" "$root"
  for program in kav3 kav3-results; do
    local file="$root/usr/bin/$program" sections header segments dynamic symbols
    # Read whole first: grep -q would end a pipe early, which pipefail counts.
    sections="$(readelf -S "$file")" header="$(readelf -h "$file")" segments="$(readelf -lW "$file")"
    dynamic="$(readelf -d "$file")" symbols="$(readelf --dyn-syms -W "$file")"
    ! grep -qE ' \.(debug_|symtab)' <<<"$sections" || fail "$program is not stripped"
    grep -q 'Type: *DYN' <<<"$header" || fail "$program is not position-independent"
    grep -q GNU_RELRO <<<"$segments" || fail "$program has no read-only relocations"
    grep -q 'FLAGS.*NOW' <<<"$dynamic" || fail "$program does not resolve its symbols at start"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "$program calls no fortified function"
    echo "$program: $(stat -c %s "$file") bytes, stripped and hardened"
  done
  local doc="$root/usr/share/doc/kav3"
  grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file does not carry the licence"
  grep -qF "$(sed -n 3p LICENSE | sed 's/^Copyright (c) /Copyright: /')" "$doc/copyright" ||
    fail "the copyright file does not name the licence's holders"
  gzip -dc "$doc/changelog.Debian.gz" | head -1 | grep -q "^kav3 ($(dpkg-deb -f "$deb" Version)) " ||
    fail "changelog.Debian.gz does not begin with the package's version"
  check_readme "$doc" "the package"
  dpkg-deb -f "$deb" Recommends | grep -qw xdg-utils || fail "the package does not recommend xdg-utils"

  # A second build of the same sources, in a directory of its own and made
  # later, must give the same package byte for byte.
  local again=build-deb-again
  rm -rf "$again"
  cmake -S . -B "$again" -DCMAKE_BUILD_TYPE=Release -DKAV3_BUILD_TESTS=OFF >/dev/null
  cmake --build "$again" >/dev/null
  (cd "$again" && cpack -G DEB >/dev/null)
  cmp "$deb" "$again/$(basename "$deb")" || fail "two builds of the same sources give different packages"
  echo "== a second build gives the same package"
}

# The README in directory $1 as it is, with every picture it shows.
check_readme() {
  cmp -s README.md "$1/README.md" || fail "$2 does not carry the README as it is"
  local picture
  for picture in $(grep -o 'src="[^"]*"' README.md | sed 's/^src="//; s/"$//'); do
    [ -f "$1/$picture" ] || fail "the README in $2 shows $picture, which $2 lacks"
  done
}

check_zip() {
  local build=build-windows
  [ -f "$build/kav3.exe" ] || fail "no Windows build in $build (run .ci/windows.sh first)"
  rm -f "$build"/kav3-*-windows-x64.zip
  (cd "$build" && cpack -G ZIP >/dev/null)
  local zip
  zip="$(ls "$build"/kav3-*-windows-x64.zip)"
  local root="$build/zip-contents"
  rm -rf "$root"
  mkdir -p "$root"
  unzip -q "$zip" -d "$root"
  for file in kav3.exe kav3-results.exe LICENSE.txt kav3-co-dau.cmd DOC-TRUOC.txt scores.md; do
    [ -f "$root/$file" ] || fail "the zip lacks $file"
  done
  cmp -s LICENSE "$root/LICENSE.txt" || fail "LICENSE.txt is not the licence"
  check_readme "$root" "the zip"
  grep -q 'kav3-co-dau\.cmd' "$root/DOC-TRUOC.txt" || fail "DOC-TRUOC.txt does not mention kav3-co-dau.cmd"
  [ "$(grep -c $'\r$' "$root/kav3-co-dau.cmd")" -eq "$(wc -l < "$root/kav3-co-dau.cmd")" ] ||
    fail "kav3-co-dau.cmd does not have CR LF line ends"
  for program in kav3 kav3-results; do
    local file="$root/$program.exe" sections headers symbols resources
    sections="$(x86_64-w64-mingw32-objdump -h "$file")" headers="$(x86_64-w64-mingw32-objdump -p "$file")"
    # The symbols of the same program before stripping.
    symbols="$(x86_64-w64-mingw32-nm "$build/$program.exe")" resources="$(x86_64-w64-mingw32-windres -i "$file" -O rc)"
    ! grep -q ' \.debug_' <<<"$sections" || fail "$program.exe is not stripped"
    grep -q 'RT_GROUP_ICON' <<<"$resources" || fail "$program.exe has no icon"
    for value in '"ProductName", "KAV III: VARDELIN"' "\"OriginalFilename\", \"$program.exe\"" \
      "\"ProductVersion\", \"$(sed -n 's/^project(kav3 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)\"" \
      '"FileDescription", "KAV III'; do
      grep -qF "$value" <<<"$resources" || fail "$program.exe lacks $value in its version information"
    done
    grep -q 'DYNAMIC_BASE' <<<"$headers" || fail "$program.exe is not relocatable (ASLR)"
    grep -q 'NX_COMPAT' <<<"$headers" || fail "$program.exe does not keep its data from running"
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program.exe has no stack protector"
    grep -q '__memcpy_chk' <<<"$symbols" || fail "$program.exe calls no fortified function"
    echo "$program.exe: $(stat -c %s "$file") bytes, stripped, with version information and icon"
  done

  echo "== kav3-co-dau.cmd under Wine"
  export WINEPREFIX="$PWD/$build/wineprefix" WINEDEBUG=-all LC_ALL=C.UTF-8
  [ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1 && wineserver -w; }
  printf 'Nguyễn Văn An\n' > "$root/input"
  (cd "$root" && timeout 120 wine cmd /c kav3-co-dau.cmd < input > output 2> errors) ||
    fail "kav3-co-dau.cmd failed: $(head -c 300 "$root/errors")"
  grep -q 'Nhập đầy đủ họ tên' "$root/output" || fail "kav3-co-dau.cmd did not start the edition with diacritics"
  [ ! -s "$root/errors" ] || fail "kav3-co-dau.cmd wrote errors: $(head -c 300 "$root/errors")"
  [ "$(sed -n 2p "$root/kav3.sav" | tr -d '\r')" = 'Nguyễn Văn An' ] || fail "kav3-co-dau.cmd did not save beside it"
}

case "${1:-}" in
  deb) check_deb ;;
  zip) check_zip ;;
  *) fail "usage: .ci/packages.sh deb|zip" ;;
esac
echo "== Package checks passed: $1"
