#!/usr/bin/python3
# Writes lo_page_counts.tsv: LibreOffice's printed page count of every visible worksheet of the
# .xls fixtures, an independent reference for the engine's layout; with the argument "xlsx",
# lo_page_counts_xlsx.tsv for the .xlsx fixtures. Each sheet is exported to
# PDF alone (the other sheets removed from a loaded copy) and its pages counted.
# Needs libreoffice-calc-nogui with python3-uno, and the metric-compatible fonts
# (fonts-liberation2, fonts-crosextra-carlito, fonts-ipafont) so that widths match.
#   /usr/bin/python3 tests/data/reference/make_lo_page_counts.py [xlsx]
import os
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue

HERE = os.path.dirname(os.path.abspath(__file__))
XLSX_MODE = sys.argv[1:] == ['xlsx']
XLS = os.path.join(HERE, '..', 'xlsx' if XLSX_MODE else 'xls')
# The .xlsx fixtures: those of independent writers, then every conversion of an .xls fixture
# (make_fixtures_converted.sh in tests/data/xlsx).
CONVERTED = ['lo_customview.xlsx', 'lo_external_print_area.xlsx', 'lo_gnumeric95_pagesetup.xlsx',
             'lo_gnumeric_book.xlsx', 'lo_condfmt.xlsx', 'lo_form_controls.xlsx', 'lo_japanese.xlsx',
             'lo_nosetup_sheet.xlsx', 'lo_print_book_a.xlsx', 'lo_print_book_b.xlsx',
             'lo_writeexcel_blank_pages.xlsx', 'lo_writeexcel_comments.xlsx', 'lo_writeexcel_drawing_only.xlsx',
             'lo_writeexcel_form.xlsx', 'lo_writeexcel_formats.xlsx', 'lo_writeexcel_pictures.xlsx',
             'lo_writeexcel_print.xlsx', 'lo_writeexcel_printed.xlsx', 'lo_xlwt_dates1904.xlsx',
             'lo_xlwt_formats.xlsx', 'lo_xlwt_ranges.xlsx', 'lo_xlwt_render.xlsx', 'lo_xlwt_visibility.xlsx',
             'gnumeric_lo_japanese.xlsx', 'gnumeric_lo_printareas.xlsx', 'gnumeric_xlwt_pagesetup.xlsx',
             'gnumeric_xlwt_ranges.xlsx']
FIXTURES = (['xlsxwriter_print.xlsx', 'openpyxl_book.xlsx', 'lo_xlwt_pagesetup.xlsx', 'lo_printareas.xlsx',
             'gnumeric_book.xlsx', 'strict_book.xlsx'] + CONVERTED if XLSX_MODE else
            ['xlwt_visibility.xls', 'xlwt_ranges.xls', 'xlwt_pagesetup.xls', 'writeexcel_print.xls',
             'writeexcel_printed.xls', 'lo_japanese.xls', 'lo_printareas.xls'])


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def connect(work):
    pipe = 'pagrin_lo_%d' % os.getpid()
    office = subprocess.Popen(['soffice', '-env:UserInstallation=file://%s/profile' % work, '--headless',
                               '--invisible', '--norestore', '--accept=pipe,name=%s;urp;' % pipe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        'com.sun.star.bridge.UnoUrlResolver', uno.getComponentContext())
    for _ in range(120):
        try:
            ctx = resolver.resolve('uno:pipe,name=%s;urp;StarOffice.ComponentContext' % pipe)
            return office, ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
        except Exception:
            time.sleep(0.5)
    sys.exit('LibreOffice did not start')


def pages(pdf):
    out = subprocess.run(['pdfinfo', pdf], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if line.startswith('Pages:'):
            return int(line.split()[1])
    return 0


def main():
    work = tempfile.mkdtemp(prefix='lo-pagecounts-')
    office, desktop = connect(work)
    rows = []
    try:
        for name in FIXTURES:
            url = uno.systemPathToFileUrl(os.path.abspath(os.path.join(XLS, name)))
            probe = desktop.loadComponentFromURL(url, '_blank', 0, (prop('Hidden', True),))
            sheets = [(probe.Sheets.getByIndex(i).Name, probe.Sheets.getByIndex(i).IsVisible)
                      for i in range(probe.Sheets.Count)]
            probe.close(True)
            for sheet, visible in sheets:
                if not visible:
                    continue
                doc = desktop.loadComponentFromURL(url, '_blank', 0, (prop('Hidden', True),))
                for other, _ in sheets:
                    if other != sheet:
                        doc.Sheets.removeByName(other)
                pdf = os.path.join(work, 'sheet.pdf')
                if os.path.exists(pdf):
                    os.remove(pdf)
                doc.storeToURL(uno.systemPathToFileUrl(pdf), (prop('FilterName', 'calc_pdf_Export'),))
                doc.close(True)
                # An export with nothing to print writes no file, or an empty page.
                count = pages(pdf) if os.path.exists(pdf) else 0
                rows.append((name, sheet, count))
    finally:
        try:
            desktop.terminate()
        except Exception:
            pass
        office.wait(timeout=60)
    with open(os.path.join(HERE, 'lo_page_counts_xlsx.tsv' if XLSX_MODE else 'lo_page_counts.tsv'), 'w',
              encoding='utf-8') as out:
        out.write('# workbook\tsheet\tLibreOffice pages (made by make_lo_page_counts.py)\n')
        for name, sheet, count in rows:
            out.write('%s\t%s\t%d\n' % (name, sheet, count))


if __name__ == '__main__':
    main()
