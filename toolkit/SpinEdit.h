#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QAbstractSpinBox>

namespace pagrin {

// An integer edit with up and down arrows. Equal minValue and maxValue (both 0 by default)
// mean no bounds. The text may hold anything while the user types; value() reads a text that
// is not a whole number as minValue(), and clamps to the bounds when there are any.
class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    void setMinValue(int v) { m_min = v; }
    void setMaxValue(int v) { m_max = v; }

    QString text() const;
    void setText(const QString& text);
    int value() const;
    void setValue(int value);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    bool bounded() const { return m_min != m_max; }
    int clamp(long long v) const;

    int m_min = 0;
    int m_max = 0;
};

}  // namespace pagrin
