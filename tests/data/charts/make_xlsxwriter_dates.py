#!/usr/bin/python3
# Writes xlsxwriter_dates.xlsx with python3-xlsxwriter: charts on date axes over dates that are
# out of order and unevenly spaced, then asks LibreOffice to save the workbook as lo_dates.xls.
#   "Days":   A2:A5 2024-01-05, 2024-01-01, 2024-01-10, 2024-01-02 (shown yyyy-mm-dd), B2:B5
#             30 10 40 20; a line chart on a date axis by days in its own format m/d.
#   "Months": A2:A4 2024-01-01, 2024-03-01, 2024-02-01, B2:B4 10 30 20; a column chart on a
#             date axis of automatic unit showing the cells' format.
# Run: /usr/bin/python3 make_xlsxwriter_dates.py (needs python3-xlsxwriter, libreoffice).
import datetime
import os
import shutil
import subprocess
import tempfile

import xlsxwriter

here = os.path.dirname(os.path.abspath(__file__))
work = tempfile.mkdtemp()
try:
    book = xlsxwriter.Workbook(os.path.join(work, "xlsxwriter_dates.xlsx"))
    shown = book.add_format({"num_format": "yyyy-mm-dd"})

    def sheet(name, days, values, kind, axis):
        ws = book.add_worksheet(name)
        ws.write_row(0, 0, ["Date", "Value"])
        for i, (day, value) in enumerate(zip(days, values)):
            ws.write_datetime(i + 1, 0, day, shown)
            ws.write_number(i + 1, 1, value)
        ws.set_column(0, 0, 12)
        chart = book.add_chart({"type": kind})
        last = len(days) + 1
        chart.add_series({"name": f"={name}!$B$1", "categories": f"={name}!$A$2:$A${last}",
                          "values": f"={name}!$B$2:$B${last}", "marker": {"type": "square"}})
        chart.set_x_axis(dict(axis, date_axis=True))
        chart.set_legend({"none": True})
        ws.insert_chart("D2", chart)

    day = lambda d: datetime.datetime(2024, 1, d)
    sheet("Days", [day(5), day(1), day(10), day(2)], [30, 10, 40, 20], "line",
          {"base_unit": "days", "num_format": "m/d"})
    month = lambda m: datetime.datetime(2024, m, 1)
    sheet("Months", [month(1), month(3), month(2)], [10, 30, 20], "column", {})
    book.close()
    shutil.copy(os.path.join(work, "xlsxwriter_dates.xlsx"), here)

    # A fresh LibreOffice profile with the Japanese locale, as the other fixture scripts use.
    subprocess.run(["bash", "-c", f'. "{here}/../../../bench/lib.sh" && lo_profile "{work}/profile"'], check=True)
    subprocess.run(["soffice", f"-env:UserInstallation=file://{work}/profile", "--headless", "--convert-to",
                    "xls:MS Excel 97", "--outdir", os.path.join(work, "lo"), os.path.join(work, "xlsxwriter_dates.xlsx")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shutil.copy(os.path.join(work, "lo", "xlsxwriter_dates.xls"), os.path.join(here, "lo_dates.xls"))
finally:
    shutil.rmtree(work)
