#!/usr/bin/python3
# Writes lo_form_controls.xls and lo_form_controls.xlsx with LibreOffice, a writer independent
# of Pagrin: a sheet "Form" with "form" in A1 and, all printed, a ticked check box "Checked box"
# at (10,10) mm 40 x 8, a clear one "Clear box" at (10,20), a selected option button "Option A"
# at (60,10), a group box "Group" at (55,5) 50 x 30, a label "A label" at (10,40), a button
# "Button" at (60,40) 40 x 10 and a combo box at (10,55), which LibreOffice saves as a list box. LibreOffice's .xlsx keeps only the
# check boxes and the button, and states the ticks only in its ctrlProps parts.
# Needs libreoffice-calc-nogui and python3-uno.
#   /usr/bin/python3 tests/data/xls/make_form_control_fixtures.py
import os
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'metafile'))
from make_metafile_fixtures import connect, save_calc_workbook  # noqa: E402

from com.sun.star.awt import Point, Size  # noqa: E402


def control(doc, page, kind, x, y, w, h, **properties):
    """A form control of com.sun.star.form.component.<kind> at (x, y) mm of size w x h mm."""
    shape = doc.createInstance('com.sun.star.drawing.ControlShape')
    model = doc.createInstance('com.sun.star.form.component.' + kind)
    for name, value in properties.items():
        setattr(model, name, value)
    shape.Control = model
    shape.Position = Point(x * 100, y * 100)
    shape.Size = Size(w * 100, h * 100)
    page.add(shape)


def build(doc):
    sheet = doc.Sheets.getByIndex(0)
    sheet.Name = 'Form'
    sheet.getCellByPosition(0, 0).String = 'form'
    page = sheet.DrawPage
    control(doc, page, 'CheckBox', 10, 10, 40, 8, Label='Checked box', State=1)
    control(doc, page, 'CheckBox', 10, 20, 40, 8, Label='Clear box', State=0)
    control(doc, page, 'RadioButton', 60, 10, 40, 8, Label='Option A', State=1)
    control(doc, page, 'GroupBox', 55, 5, 50, 30, Label='Group')
    control(doc, page, 'FixedText', 10, 40, 40, 8, Label='A label')
    control(doc, page, 'CommandButton', 60, 40, 40, 10, Label='Button')
    control(doc, page, 'ComboBox', 10, 55, 40, 8, Text='chosen')


def main():
    with tempfile.TemporaryDirectory() as work:
        office, ctx = connect(work)
        try:
            desktop = ctx.ServiceManager.createInstanceWithContext('com.sun.star.frame.Desktop', ctx)
            save_calc_workbook(desktop, build, os.path.join(HERE, 'lo_form_controls.xls'),
                               os.path.join(HERE, '..', 'xlsx', 'lo_form_controls.xlsx'))
        finally:
            office.terminate()
            office.wait()


if __name__ == '__main__':
    main()
