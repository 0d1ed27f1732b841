#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace pagrin {

// A framed group of radio items with a selected index, as the program's option groups behave:
// itemIndex() is -1 when nothing is selected; setItemIndex() takes an index below -1 as -1 and
// one at or past the item count as the last item; click() is emitted whenever an item becomes
// selected that was not selected before, by the user or by the program, and never when the
// selection is cleared or set to the item already selected.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const { return m_index; }
    void setItemIndex(int index);
    int count() const { return static_cast<int>(m_buttons.size()); }
    QRadioButton* button(int index) const { return m_buttons.at(index); }

signals:
    void click();

private:
    void buttonToggled(int id, bool checked);

    QButtonGroup m_group;
    std::vector<QRadioButton*> m_buttons;
    int m_index = -1;
};

}  // namespace pagrin
