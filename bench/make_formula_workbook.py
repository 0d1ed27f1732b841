#!/usr/bin/python3
# Writes a workbook of formulas without results for bench/formula_bench.sh (python3-openpyxl):
#   /usr/bin/python3 bench/make_formula_workbook.py OUT.xlsx FORMULAS
# A Data sheet of 1,000 rows (code, name, price, quantity) and a Calc sheet of FORMULAS
# formulas in four columns: a SUM over a range, a VLOOKUP into Data, an IF chain, and a running
# total reading the row above.
import sys

from openpyxl import Workbook

out = sys.argv[1]
formulas = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
rows = (formulas + 3) // 4

book = Workbook(write_only=True)
data = book.create_sheet('Data')
for i in range(1, 1001):
    data.append([i, 'item%d' % i, (i * 37) % 1000 + 0.5, (i * 13) % 50])
calc = book.create_sheet('Calc')
for r in range(1, rows + 1):
    key = (r * 7) % 1000 + 1
    calc.append([
        '=SUM(Data!C%d:C%d)' % (key, min(key + 20, 1000)),
        '=VLOOKUP(%d,Data!$A$1:$D$1000,3,FALSE)' % key,
        '=IF(B%d>900,"high",IF(B%d>500,"mid",IF(B%d>100,"low","none")))' % (r, r, r),
        '=B%d' % r if r == 1 else '=D%d+B%d' % (r - 1, r),
    ])
book.save(out)
