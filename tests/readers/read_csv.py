"""Prints the scores CSV as read by Python's csv module in the form of
read_stats.R: "column NAME" once per column, then "cell ROW NAME VALUE"
with each field as it stands, for the tests to compare with the typed
formats. Usage: python3 read_csv.py FILE"""
import csv
import sys


def shown(value):
    return value.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


with open(sys.argv[1], newline="", encoding="utf-8") as f:
    rows = list(csv.reader(f))
out = []
for i, name in enumerate(rows[0]):
    out.append("column\t%s\ttext" % name)
    for r, row in enumerate(rows[1:], start=1):
        out.append("cell\t%d\t%s\t%s" % (r, name, shown(row[i])))
sys.stdout.write("\n".join(out) + "\n")
