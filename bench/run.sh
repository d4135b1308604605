#!/usr/bin/env bash
# End-to-end cost of the kav3 binary against baselines measured in the same
# run on the same machine, as ratios, plus peak memory; then the in-process
# benchmarks (Google Benchmark).
#
#   bench/run.sh            table and in-process benchmarks
#   bench/run.sh --table    table only
#   KAV3_BENCH_RUNS=9 bench/run.sh
#
# (a) a complete scripted run (every answer, results, delivery; KAV3_OPEN=true)
#     against a program doing the same atomic saves with their flush to disk
#     and writing two files of the report's sizes;
# (b) the content listing and (c) start-up to the first prompt, each against
#     a program printing the same bytes;
# peak memory (max RSS) of the complete run against an empty C++ program;
# (d) kav3-results scores of 10,000 save files in one call against a program
#     that only opens and reads the same files, and its peak memory at 1,000
#     and at 10,000 inputs beyond their names (it grows only by what each
#     result leaves to tell repeats and report names: see per_result);
# (e) kav3-results report of 1,000 save files into a new directory against
#     writing the same 2,000 files' bytes atomically (no target: the ratio
#     is stated; both are dominated by the flushes to disk);
# (f) kav3-results scores of an mbox of 10,000 quoted-printable messages
#     (made by Python's email and mailbox packages) against what a
#     publisher would otherwise run: bench/extract_answers.py, which only
#     extracts the answer lines of every message with Python's standard
#     mailbox and email modules; both on one core (taskset -c 0), and the
#     peak memory at 1,000 and at 10,000 messages (as in (d));
# (g) kav3-results scores --format sav of the 10,000 save files of (d) into
#     a file against the CSV of the same inputs into a file.
# (h) what index.htm, the overview page, adds to kav3-results report of the
#     mboxes of 1,000 and of 10,000 messages: the page's own time (the
#     in-process benchmark BM_OverviewPage: every result described and
#     added to the cohort, the page written) against the whole report run
#     (into a directory in memory, /dev/shm where there is one, so that the
#     disk's flushes do not hide the work), and the run's peak memory at
#     10,000 against 1,000 messages, all of whose growth is the page's (the
#     reports are written one at a time): about 1 KB a result, the row of
#     the index and the figures it is made from.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${KAV3_BENCH_BUILD:-build-bench}
runs=${KAV3_BENCH_RUNS:-7}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKAV3_BUILD_BENCHMARKS=ON -DKAV3_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 >/dev/null
for b in saves print empty read copy; do
  c++ -std=c++20 -O2 "bench/baseline_$b.cpp" -o "$build/baseline_$b"
done
kav3=$(realpath "$build/kav3")
results=$(realpath "$build/kav3-results")
base=$(realpath "$build")
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package: time)"; exit 1; }

work=$(mktemp -d "$base/bench-work.XXXXXX")
shm=$(mktemp -d /dev/shm/kav3-bench.XXXXXX 2>/dev/null || mktemp -d "$work/shm.XXXXXX")
trap 'rm -rf "$work" "$shm"' EXIT

# The complete script: 27 introductory answers, 141 statements answered one
# time at a time (present, then past), 13+13 aspiration and 5+5 trait ranks,
# then Enter in the review wait. The driver saves once per page: 204 saves,
# plus the final save of the results step.
script="$work/script.txt"
{
  for i in $(seq 1 27); do echo "Tra loi so $i"; done
  for i in $(seq 1 141); do echo $((i % 7 + 1)); echo $(((i * 3) % 7 + 1)); done
  for pass in 1 2; do for i in $(seq 1 13); do echo "$i"; done; done
  for pass in 1 2; do for i in $(seq 1 5); do echo "$i"; done; done
  echo
} >"$script"
answers=$(($(wc -l <"$script") - 1))
saves=$((27 + 141 + 2 * 13 + 2 * 5 + 1))

run_full() { (cd "$work/run" && rm -f kav3.* && KAV3_OPEN=true "$kav3" <"$script" >/dev/null); }

# Sizes the baselines must match, from one real run.
mkdir -p "$work/run" "$work/base"
run_full
grep -q '^Tra loi so 27$' "$work/run/kav3.sav" || { echo "the scripted run did not complete"; exit 1; }
[ -s "$work/run/kav3.htm" ] || { echo "the scripted run wrote no report"; exit 1; }
save_bytes=$(stat -c %s "$work/run/kav3.sav")
text_bytes=$(stat -c %s "$work/run/kav3.txt")
html_bytes=$(stat -c %s "$work/run/kav3.htm")
run_full_base() { (cd "$work/base" && rm -f base.* && "$base/baseline_saves" . "$saves" "$save_bytes" "$text_bytes" "$html_bytes"); }

(cd "$work" && "$kav3" no-such-file.sav >"$work/listing.out")
run_listing() { (cd "$work" && "$kav3" no-such-file.sav >/dev/null); }
run_listing_base() { (cd "$work" && "$base/baseline_print" listing.out >/dev/null); }

mkdir -p "$work/start"
(cd "$work/start" && "$kav3" </dev/null >"$work/start.out")
run_start() { (cd "$work/start" && "$kav3" </dev/null >/dev/null); }
run_start_base() { (cd "$work/start" && "$base/baseline_print" ../start.out >/dev/null); }

# 10,000 save files of different people: every answer given, random
# statement values, the ranks of a fixed fill.
mkdir -p "$work/saves"
awk -v dir="$work/saves" -v n=10000 'BEGIN {
  srand(7)
  for (f = 0; f < n; f++) {
    path = sprintf("%s/%05d.sav", dir, f)
    print "Ngay 06 thang Tu nam 2021" > path
    print "Nguoi so " f > path
    for (i = 2; i <= 27; i++) print "Tra loi so " i " cua nguoi so " f > path
    digits = ""
    for (i = 0; i < 282; i++) digits = digits int(1 + rand() * 7)
    print digits > path
    print " 14 1 13 2 12 3 11 4 10 5 9 6 8 7 7 8 6 9 5 10 4 11 3 12 2 13" > path
    print " 28 1 27 2 26 3 25 4 24 5" > path
    close(path)
  }
}'
# Relative names keep the argument lists alike for both programs.
run_scores() { (cd "$work" && "$results" scores saves/*.sav >/dev/null 2>&1); }
run_scores_base() { (cd "$work" && "$base/baseline_read" saves/*.sav >/dev/null); }
mkdir -p "$work/reports" "$work/copies"
(cd "$work" && "$results" report -o reports saves/00*.sav 2>/dev/null)
[ "$(ls "$work/reports" | wc -l)" -eq 2001 ] || { echo "kav3-results wrote no reports"; exit 1; }  # and index.htm
# A second run would leave the reports that are there alone: each run writes
# them into a new directory, and the baseline replaces its copies.
run_reports() { (cd "$work" && rm -rf reports && "$results" report -o reports saves/00*.sav 2>/dev/null); }
run_reports_base() { (cd "$work" && "$base/baseline_copy" reports copies); }
run_reports_base

# Mboxes of 1,000 and 10,000 results in quoted-printable, with diacritics.
python3 - "$work" <<'PY'
import email.policy, mailbox, os, random, sys
from email.message import EmailMessage
rng = random.Random(7)
intro = ["Nguyễn Văn Ân", "Hà Nội", "Hải Phòng", "6 giờ sáng", "Kỹ sư cầu đường", "Giáo viên",
         "Triết học, âm nhạc", "Hướng nội", "Sống tử tế = người tốt", "Một người bạn cho mượn sách", "10 năm",
         "2 năm", "5 năm", "1 năm", "1 năm", "2", "Vừa", "6", "Ít", "4", "Khá", "3", "Ít", "6", "Khá", "3", "4"]
for count, name in ((1000, "1k.mbox"), (10000, "10k.mbox")):
    box = mailbox.mbox(os.path.join(sys.argv[1], name))
    box.lock()
    for i in range(count):
        digits = "".join(str(rng.randint(1, 7)) for _ in range(282))
        asp = "".join(f" {a} {b}" for a, b in zip(rng.sample(range(1, 15), 13), rng.sample(range(1, 15), 13)))
        tr = "".join(f" {a} {b}" for a, b in zip(rng.sample(range(1, 29), 5), rng.sample(range(1, 29), 5)))
        body = "\n".join(["Ngay 06 thang Tu nam 2021", f"{intro[0]} {i}"] + intro[1:] + [digits, asp, tr]) + "\n"
        msg = EmailMessage(policy=email.policy.SMTP)
        msg["From"] = f"nguoi{i}@example.org"
        msg["To"] = "ketqua@kav3.example.org"
        msg["Subject"] = "Ket qua KAV3 (Vui long gui cho chung toi thu nay!)"
        msg["Message-ID"] = f"<{i}@example.org>"
        msg.set_content(body, charset="utf-8", cte="quoted-printable")
        box.add(mailbox.mboxMessage(msg))
    box.flush()
    box.unlock()
    box.close()
PY
[ "$(cd "$work" && "$results" scores 10k.mbox 2>/dev/null | wc -l)" -eq 10001 ] ||
  { echo "kav3-results did not read the 10,000 messages"; exit 1; }
run_mbox() { (cd "$work" && taskset -c 0 "$results" scores 10k.mbox >/dev/null 2>&1); }
peer=$(realpath bench/extract_answers.py)
[ "$(cd "$work" && python3 "$peer" 10k.mbox | wc -l)" -eq 10000 ] ||
  { echo "the Python peer did not read the 10,000 messages"; exit 1; }
run_mbox_base() { (cd "$work" && taskset -c 0 python3 "$peer" 10k.mbox >/dev/null); }

run_sav() { (cd "$work" && "$results" scores --format sav -o scores.sav saves/*.sav 2>/dev/null); }
run_sav_base() { (cd "$work" && "$results" scores -o scores.csv saves/*.sav 2>/dev/null); }
run_sav || { echo "kav3-results did not write the .sav"; exit 1; }

now() { date +%s%N; }
# Every command runs in a subshell that changes directory, baselines too.
# Median wall time in microseconds of $runs runs (or of $3) of each of two
# commands, taken in turns so that both see the same load.
measure() {
  local n=${3:-$runs} a=() b=() t
  for _ in $(seq 1 "$n"); do
    t=$(now); "$1"; a+=($((($(now) - t) / 1000)))
    t=$(now); "$2"; b+=($((($(now) - t) / 1000)))
  done
  local ma mb
  ma=$(printf '%s\n' "${a[@]}" | sort -n | sed -n "$(((n + 1) / 2))p")
  mb=$(printf '%s\n' "${b[@]}" | sort -n | sed -n "$(((n + 1) / 2))p")
  echo "$ma $mb"
}

row() {  # name, target, program us, baseline us
  awk -v n="$1" -v t="$2" -v p="$3" -v b="$4" 'BEGIN {
    r = p / b; printf "%-44s %10.2f ms %10.2f ms %7.2fx %7s  %s\n", n, p / 1000, b / 1000, r, "<= " t "x", (r <= t ? "ok" : "OVER") }'
}

rss() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

# What 9,000 more results add to the peak memory, per result, from the peaks
# in KB at 10,000 ($2) and at 1,000 ($3): a run keeps of each result only
# what tells a repeat and its report's name (some 100 bytes), never its
# answers or its row.
per_result() {
  awk -v n="$1" -v p="$2" -v b="$3" 'BEGIN {
    r = (p - b) * 1024 / 9000; printf "%-44s %10d KB %10d KB %6.0f B %7s  %s\n", n, p, b, r, "<= 256 B", (r <= 256 ? "ok" : "OVER") }'
}

printf '%-44s %13s %13s %8s %8s\n' "measure ($runs runs, median)" "kav3" "baseline" "ratio" "target"
read -r p b < <(measure run_full run_full_base)
row "(a) complete run, $answers answers, $saves saves" 1.5 "$p" "$b"
full_us=$p
read -r p b < <(measure run_listing run_listing_base)
row "(b) content listing" 2 "$p" "$b"
read -r p b < <(measure run_start run_start_base)
row "(c) start-up to the first prompt" 2 "$p" "$b"
rss_kav3=$(cd "$work/run" && rm -f kav3.* && KAV3_OPEN=true rss "$kav3" <"$script")
rss_empty=$(rss "$build/baseline_empty")
awk -v p="$rss_kav3" -v b="$rss_empty" 'BEGIN {
  r = p / b; printf "%-44s %10d KB %10d KB %7.2fx %7s  %s\n", "peak memory (max RSS), complete run", p, b, r, "<= 1.5x", (r <= 1.5 ? "ok" : "OVER") }'
read -r p b < <(measure run_scores run_scores_base)
row "(d) scores of 10,000 save files" 2 "$p" "$b"
# Peak memory beyond what receiving the file names costs (the same call
# stopped by a --help after the names, which are all parsed then, before any
# file is read; the argument list alone grows by some 250 KB from 1,000 to
# 10,000 names).
# Each the median of $runs runs: a single peak varies by some 80 KB.
# The words are expanded in $work, where the globs name the save files.
median_rss() {
  local v=()
  # shellcheck disable=SC2048,SC2086
  for _ in $(seq 1 "$runs"); do v+=("$(cd "$work" && rss $*)"); done
  printf '%s\n' "${v[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
rss_1k=$(median_rss "$results" scores 'saves/00*.sav')
rss_10k=$(median_rss "$results" scores 'saves/*.sav')
names_1k=$(median_rss "$results" scores 'saves/00*.sav' --help)
names_10k=$(median_rss "$results" scores 'saves/*.sav' --help)
per_result "(d) memory per result past the names" "$((rss_10k - names_10k))" "$((rss_1k - names_1k))"
# 4,000 flushes to disk a run, whose cost varies with the disk's other work:
# three runs of each.
read -r p b < <(measure run_reports run_reports_base 3)
awk -v p="$p" -v b="$b" 'BEGIN {
  printf "%-44s %10.2f ms %10.2f ms %7.2fx %7s\n", "(e) reports of 1,000 save files", p / 1000, b / 1000, p / b, "-" }'
read -r p b < <(measure run_mbox run_mbox_base)
row "(f) scores of an mbox of 10,000, one core" 0.2 "$p" "$b"
rss_1k=$(median_rss "$results" scores 1k.mbox)
rss_10k=$(median_rss "$results" scores 10k.mbox)
per_result "(f) memory per message" "$rss_10k" "$rss_1k"
read -r p b < <(measure run_sav run_sav_base)
row "(g) .sav of 10,000 results against the CSV" 2 "$p" "$b"
run_report_1k() { (cd "$work" && rm -rf "$shm/r" && "$results" report -o "$shm/r" 1k.mbox 2>/dev/null); }
run_report_10k() { (cd "$work" && rm -rf "$shm/r" && "$results" report -o "$shm/r" 10k.mbox 2>/dev/null); }
run_report_10k
[ "$(ls "$shm/r" | wc -l)" -eq 20001 ] || { echo "kav3-results report did not write the 10,000 pairs and index.htm"; exit 1; }
read -r report_1k report_10k < <(measure run_report_1k run_report_10k 3)
# The page's own time, in microseconds, from the in-process benchmark.
page_us() {
  "$build/kav3_bench" --benchmark_filter="BM_OverviewPage/$1\$" --benchmark_format=csv 2>/dev/null |
    awk -F, '$1 ~ /BM_OverviewPage/ { print $3 * 1000 }'
}
for n in 1000 10000; do
  report_us=$([ "$n" = 1000 ] && echo "$report_1k" || echo "$report_10k")
  awk -v n="$([ "$n" = 1000 ] && echo 1,000 || echo 10,000)" -v p="$(page_us "$n")" -v b="$report_us" 'BEGIN {
    r = p / b; printf "%-44s %10.2f ms %10.2f ms %7.3fx %7s  %s\n", "(h) index.htm in report of " n " messages",
      p / 1000, b / 1000, r, "<= 0.1x", (r <= 0.1 ? "ok" : "OVER") }'
done
rss_1k=$(cd "$work" && rm -rf "$shm/r" && rss "$results" report -o "$shm/r" 1k.mbox)
rss_10k=$(cd "$work" && rm -rf "$shm/r" && rss "$results" report -o "$shm/r" 10k.mbox)
rm -rf "$shm/r"
awk -v p="$rss_10k" -v b="$rss_1k" 'BEGIN {
  per = (p - b) * 1024 / 9000; printf "%-44s %10d KB %10d KB %7.2fx %7s  %s (%d bytes a result)\n",
    "(h) peak memory of report, 10k vs 1k messages", p, b, p / b, "<= 2 KB", (per <= 2048 ? "ok" : "OVER"), per }'
awk -v p="$full_us" -v s="$saves" 'BEGIN { printf "complete run: %.1f ms in all, %.2f ms per save\n", p / 1000, p / 1000 / s }'

if [ "${1:-}" != "--table" ]; then
  echo
  "$build/kav3_bench"
fi
