#!/usr/bin/env python3
"""Runs the snippets of docs/scores.md on a table of a small cohort, as a
researcher would: each ```python block with the Python that has pandas,
each ```r block with Rscript and the psych package, each ```sql block with
the duckdb command. A tool that is not installed skips its snippets, with
the reason; the test is skipped (status 77) when none could run.

    snippets.py KAV3_RESULTS DOCS_MD WORK_DIR
"""
import os
import random
import re
import shutil
import subprocess
import sys

SKIPPED = 77
VERSION = "Ngay 06 thang Tu nam 2021"


def write_cohort(directory, count=40):
    """Save files of `count` people: random answers, some left open, a few
    guesses typed in the forms people use; one result twice."""
    rng = random.Random(5)
    guesses = ["2", "Cung 3", "VII", "6?", "2 hoac 6", ""]
    paths = []
    for n in range(count):
        intro = [f"Nguoi so {n}"] + [f"Tra loi {i}" for i in range(1, 27)]
        for slot in (15, 17, 19, 21, 23, 25):
            intro[slot] = rng.choice(guesses)
        digits = []
        for _ in range(141):
            present = rng.randint(1, 7)
            past = rng.randint(1, 7) if rng.random() > 0.1 else 0
            digits += [str(present if rng.random() > 0.05 else 0), str(past)]
        asp = " ".join(f"{a} {b}" for a, b in zip(rng.sample(range(1, 15), 13), rng.sample(range(1, 15), 13)))
        traits = " ".join(f"{a} {b}" for a, b in zip(rng.sample(range(1, 29), 5), rng.sample(range(1, 29), 5)))
        lines = [VERSION] + intro + ["".join(digits), " " + asp, " " + traits]
        path = os.path.join(directory, f"nguoi{n:02d}.sav")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        paths.append(path)
    shutil.copy(paths[0], os.path.join(directory, "nguoi00-lan-hai.sav"))
    return sorted(os.listdir(directory))


def snippets(markdown):
    return re.findall(r"^```(python|r|sql)\n(.*?)^```$", markdown, flags=re.S | re.M)


def runner(language):
    """The command that runs a snippet of `language` from a file, or the
    reason it cannot run here."""
    if language == "python":
        for python in ("/usr/bin/python3", sys.executable):
            if subprocess.run([python, "-c", "import pandas"], capture_output=True).returncode == 0:
                return [python], None
        return None, "pandas is not installed (Debian: python3-pandas)"
    if language == "r":
        rscript = shutil.which("Rscript")
        if rscript is None:
            return None, "R is not installed (Debian: r-base-core)"
        if subprocess.run([rscript, "-e", "library(psych)"], capture_output=True).returncode != 0:
            return None, "R's psych package is not installed (Debian: r-cran-psych)"
        return [rscript], None
    duckdb = shutil.which("duckdb")
    if duckdb is None:
        return None, "DuckDB is not installed (Debian has no package of it)"
    return [duckdb, "-bail"], None


def main(results, docs, work):
    shutil.rmtree(work, ignore_errors=True)
    cohort = os.path.join(work, "ket-qua")
    os.makedirs(cohort)
    names = write_cohort(cohort)
    with open(os.path.join(work, "scores.csv"), "wb") as out:
        status = subprocess.run([results, "scores"] + [os.path.join("ket-qua", n) for n in names], cwd=work,
                                stdout=out).returncode
    if status != 0:
        print(f"kav3-results scores failed with status {status}")
        return 1
    with open(os.path.join(work, "codebook.csv"), "wb") as out:
        if subprocess.run([results, "codebook"], cwd=work, stdout=out).returncode != 0:
            print("kav3-results codebook failed")
            return 1
    with open(docs, encoding="utf-8") as f:
        found = snippets(f.read())
    ran = 0
    failed = 0
    for number, (language, code) in enumerate(found, 1):
        command, reason = runner(language)
        if command is None:
            print(f"snippet {number} ({language}) skipped: {reason}")
            continue
        path = os.path.join(work, f"snippet{number}.{language}")
        with open(path, "w", encoding="utf-8") as f:
            f.write(code)
        if language == "sql":
            with open(path, encoding="utf-8") as script:
                done = subprocess.run(command, stdin=script, cwd=work, capture_output=True, text=True)
        else:
            done = subprocess.run(command + [path], cwd=work, capture_output=True, text=True)
        ran += 1
        print(f"snippet {number} ({language}): status {done.returncode}")
        print(done.stdout[-2000:], done.stderr[-2000:], sep="\n")
        if done.returncode != 0:
            failed += 1
    if not found:
        print("no snippets found in", docs)
        return 1
    if failed:
        return 1
    return 0 if ran else SKIPPED


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
