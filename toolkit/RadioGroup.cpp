// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/RadioGroup.h"

#include <QGridLayout>

namespace pagrin {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent) {
    // The caption sits in the frame's top line, leaving the box's height to its items.
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); border-radius: 0px; margin-top: 6px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 7px; padding: 0px 2px; }"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 8, 2, 1);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group.addButton(b, i);
        m_buttons.push_back(b);
        // Items fill the first column top to bottom, then the next.
        grid->addWidget(b, i % rows, i / rows);
    }
    connect(&m_group, &QButtonGroup::idToggled, this, &RadioGroup::buttonToggled);
}

void RadioGroup::setItemIndex(int index) {
    if (index < -1) index = -1;
    if (index >= count()) index = count() - 1;
    if (index == m_index) return;
    if (index == -1) {
        m_group.setExclusive(false);
        m_buttons[m_index]->setChecked(false);
        m_group.setExclusive(true);
        m_index = -1;
        return;
    }
    m_buttons[index]->setChecked(true);  // buttonToggled records it and emits click()
}

void RadioGroup::buttonToggled(int id, bool checked) {
    if (!checked || id == m_index) return;
    m_index = id;
    emit click();
}

}  // namespace pagrin
