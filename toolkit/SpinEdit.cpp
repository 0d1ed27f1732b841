// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/SpinEdit.h"

#include <QLineEdit>
#include <limits>

namespace pagrin {

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setValue(0);
}

int SpinEdit::clamp(long long v) const {
    const long long lo = bounded() ? m_min : std::numeric_limits<int>::min();
    const long long hi = bounded() ? m_max : std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(v, lo, hi));
}

QString SpinEdit::text() const {
    return lineEdit()->text();
}

void SpinEdit::setText(const QString& text) {
    lineEdit()->setText(text);
}

int SpinEdit::value() const {
    bool ok = false;
    const long long v = lineEdit()->text().trimmed().toLongLong(&ok);
    if (!ok) return m_min;
    return clamp(v);
}

void SpinEdit::setValue(int value) {
    lineEdit()->setText(QString::number(clamp(value)));
}

void SpinEdit::stepBy(int steps) {
    setValue(clamp(static_cast<long long>(value()) + steps));
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

}  // namespace pagrin
