#!/usr/bin/python3
# Writes a workbook of drawings for bench/drawing_bench.sh (python3-xlsxwriter, which stores
# each chart's values in its cache and writes text boxes as DrawingML shapes):
#   /usr/bin/python3 bench/make_drawing_workbook.py OUT.xlsx [SCALE]
# One sheet of 400 x SCALE rows of numbers in columns A:H, with 50 x SCALE charts (column,
# line, pie, bar and scatter in turn, three series of 12 points, a pie one) in columns J:Y,
# two side by side every 16 rows, and 200 x SCALE text boxes over the numbers, two every four
# rows, with fills, lines and text that vary. Doubling SCALE doubles the pages and the drawings
# while every page holds as much as before.
import sys

import xlsxwriter

out = sys.argv[1]
scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
rows = 400 * scale
charts = 50 * scale
boxes = 200 * scale

book = xlsxwriter.Workbook(out)
sheet = book.add_worksheet('Drawings')
sheet.set_paper(9)  # A4
for r in range(rows):
    sheet.write_row(r, 0, [((r * 37 + c * 11) % 97) + c * 10 + 0.5 for c in range(8)])

kinds = [('column', None), ('line', None), ('pie', None), ('bar', None), ('scatter', 'straight_with_markers')]
for i in range(charts):
    kind, subtype = kinds[i % len(kinds)]
    options = {'type': kind}
    if subtype:
        options['subtype'] = subtype
    chart = book.add_chart(options)
    first = (i * 8) % (rows - 12)
    last = first + 11
    for s in range(1 if kind == 'pie' else 3):
        series = {
            'name': 'Series %d' % (s + 1),
            'categories': ['Drawings', first, 0, last, 0],
            'values': ['Drawings', first, s + 1, last, s + 1],
        }
        if kind == 'line' or kind == 'scatter':
            series['marker'] = {'type': 'automatic'}
        chart.add_series(series)
    chart.set_title({'name': 'Chart %d (%s)' % (i + 1, kind)})
    row = (i // 2) * 16
    sheet.insert_chart(row, 9 if i % 2 == 0 else 17, chart, {'x_scale': 1.0, 'y_scale': 1.0})

fills = ['#DDEBF7', '#FCE4D6', '#E2EFDA', '#FFF2CC', '#EDEDED']
lines = ['#2F5597', '#C55A11', '#548235', '#BF9000', '#404040']
for i in range(boxes):
    row = (i // 2) * 4 + 1
    col = 2 if i % 2 == 0 else 5
    sheet.insert_textbox(row, col, 'Box %d\nsome text to lay out' % (i + 1), {
        'width': 110,
        'height': 50,
        'fill': {'color': fills[i % len(fills)]},
        'line': {'color': lines[i % len(lines)], 'width': 1 + (i % 3) * 0.5},
        'font': {'size': 9, 'bold': i % 4 == 0, 'color': lines[(i + 2) % len(lines)]},
        'align': {'vertical': 'middle', 'horizontal': 'center' if i % 3 else 'left'},
    })
book.close()
