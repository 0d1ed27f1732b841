#!/usr/bin/python3
# Writes openpyxl_condfmt.xlsx (python3-openpyxl): conditional formats of each kind the printout
# applies. Sheet "Rules": A1:A3 1, 3, 5 with "between 2 and 4" giving red bold text; B1:B3 1, 5,
# -7 with "greater than $D$1" (D1 holds 4: an operand that is a formula) a yellow fill; C1:C3 1,
# 2, 3 with the formula rule MOD(C1,2)=0 the same fill; E1:E3 "ok", "no", "OK" with
# containsText "ok" (stated as the formula the application writes for it) the same fill.
# F1:F3 and G1:G3 10, 20, 30 with two rules each, "greater than 15" red bold text first and
# "greater than 25" the yellow fill second: on F3 both apply; on G3 the first rule stops the
# second (stopIfTrue).
# Run: /usr/bin/python3 make_condfmt_openpyxl.py
from openpyxl import Workbook
from openpyxl.formatting.rule import CellIsRule, FormulaRule, Rule
from openpyxl.styles import Font, PatternFill
from openpyxl.styles.differential import DifferentialStyle

book = Workbook()
sheet = book.active
sheet.title = 'Rules'
for row, values in enumerate([(1, 1, 1), (3, 5, 2), (5, -7, 3)], start=1):
    for col, value in enumerate(values, start=1):
        sheet.cell(row=row, column=col, value=value)
sheet['D1'] = 4
for row, text in enumerate(['ok', 'no', 'OK'], start=1):
    sheet.cell(row=row, column=5, value=text)

red = Font(color='FFFF0000', bold=True)
yellow = PatternFill(start_color='FFFFFF00', end_color='FFFFFF00', fill_type='solid')
sheet.conditional_formatting.add('A1:A3', CellIsRule(operator='between', formula=['2', '4'], font=red))
sheet.conditional_formatting.add('B1:B3', CellIsRule(operator='greaterThan', formula=['$D$1'], fill=yellow))
sheet.conditional_formatting.add('C1:C3', FormulaRule(formula=['MOD(C1,2)=0'], fill=yellow))
contains = Rule(type='containsText', operator='containsText', text='ok', dxf=DifferentialStyle(fill=yellow))
contains.formula = ['NOT(ISERROR(SEARCH("ok",E1)))']
sheet.conditional_formatting.add('E1:E3', contains)
for row, value in enumerate([10, 20, 30], start=1):
    sheet.cell(row=row, column=6, value=value)
    sheet.cell(row=row, column=7, value=value)
sheet.conditional_formatting.add('F1:F3', CellIsRule(operator='greaterThan', formula=['15'], font=red))
sheet.conditional_formatting.add('F1:F3', CellIsRule(operator='greaterThan', formula=['25'], fill=yellow))
sheet.conditional_formatting.add('G1:G3', CellIsRule(operator='greaterThan', formula=['15'], font=red, stopIfTrue=True))
sheet.conditional_formatting.add('G1:G3', CellIsRule(operator='greaterThan', formula=['25'], fill=yellow))
book.save('openpyxl_condfmt.xlsx')
