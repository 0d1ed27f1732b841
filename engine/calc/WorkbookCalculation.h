#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QDateTime>
#include <functional>
#include <memory>

#include "engine/calc/FormulaReader.h"
#include "engine/model/Calculation.h"

namespace pagrin::engine::calc {

// The moment every calculation takes as NOW() and TODAY(): the current local time, unless a
// test holds the clock.
using Clock = std::function<QDateTime()>;
void setClock(Clock clock);  // an empty clock gives the current time back

// Calculates a workbook's formulas as the application does when it opens the file: every
// formula when the workbook was last calculated by an older engine or by none (a report
// generator's file), else only the volatile ones and those marked always-calc, the others
// keeping the results the file stores. Lazily: the formulas are read and parsed when a sheet's
// values are first asked for, and only the formulas those values need are evaluated.
class WorkbookCalculation : public Calculation {
public:
    explicit WorkbookCalculation(std::shared_ptr<const FormulaReader> reader);
    ~WorkbookCalculation() override;

    std::vector<CalculatedCell> calculate(const Workbook& book, size_t sheet) override;
    bool conditionHolds(const Workbook& book, size_t sheet, const CfRule& rule, uint32_t row, uint16_t col,
                        const ComparedValue& value) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace pagrin::engine::calc
