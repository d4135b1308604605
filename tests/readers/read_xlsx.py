"""Prints what openpyxl reads from a workbook of kav3-results, one fact a
line, tab-separated, for the tests to compare with what was written:
"sheets A B", "frozen SHEET CELL", "header SHEET NAME BOLD FITS" (FITS:
whether the column is wider than its name), and
"cell ROW NAME TYPE VALUE" for each cell of the first sheet (TYPE is
openpyxl's: n number, b boolean, s string; an empty cell is "None NA"),
then "codebook NAME FIELD VALUE" for each filled cell of the second.
Usage: python3 read_xlsx.py FILE"""
import sys

import openpyxl


def shown(value):
    if value is None:
        return "NA"
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if isinstance(value, (int, float)):
        return "%.15g" % value
    return value.replace("\\", "\\\\").replace("\n", "\\n").replace("\t", "\\t")


book = openpyxl.load_workbook(sys.argv[1])
out = ["sheets\t" + " ".join(book.sheetnames)]
for sheet in book.worksheets:
    out.append("frozen\t%s\t%s" % (sheet.title, sheet.freeze_panes))
    for cell in sheet[1]:
        width = sheet.column_dimensions[cell.column_letter].width
        fits = width is not None and width >= len(cell.value) + 1
        out.append("header\t%s\t%s\t%s\t%s" % (sheet.title, cell.value, cell.font.b, fits))
table, codebook = book.worksheets[0], book.worksheets[1]
names = [c.value for c in table[1]]
for r, row in enumerate(table.iter_rows(min_row=2), start=1):
    for name, cell in zip(names, row):
        kind = "None" if cell.value is None else cell.data_type
        out.append("cell\t%d\t%s\t%s\t%s" % (r, name, kind, shown(cell.value)))
fields = [c.value for c in codebook[1]]
for row in codebook.iter_rows(min_row=2, values_only=True):
    for field, value in zip(fields, row):
        if value is not None:
            out.append("codebook\t%s\t%s\t%s" % (row[0], field, shown(value)))
sys.stdout.write("\n".join(out) + "\n")
