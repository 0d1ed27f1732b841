#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// A .xls workbook read for formula tests: its constant cells, and its FORMULA, SHRFMLA and
// ARRAY records parsed into a Recalculator, with the EXTERNSHEET, SUPBOOK, EXTERNNAME and
// NAME tables answering the parser.

#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Status.h"
#include "engine/formula/BiffFormulaParser.h"
#include "engine/formula/Recalculator.h"

namespace pagrin::engine::formula::test {

class BiffFormulaBook : public EvaluationContext, public BiffNameResolver {
public:
    // Reads the workbook; the formulas start stale, as they are in a file without results.
    static Result<std::unique_ptr<BiffFormulaBook>> open(const QString& path);

    Recalculator& calc() { return *m_calc; }
    const std::vector<CellPos>& formulaCells() const { return m_formulaCells; }
    // Formula records whose tokens the parser refused, with the reason.
    const QStringList& refused() const { return m_refused; }

    // EvaluationContext: the constant cells.
    Value cellValue(int sheet, uint32_t row, uint32_t col) override;
    std::optional<Area> usedArea(int sheet) override;
    int sheetCount() const override { return int(m_sheetNames.size()); }
    int sheetIndex(const QString& name) const override;
    QString sheetName(int sheet) const override { return m_sheetNames.value(sheet); }
    const CompiledFormula* definedName(const QString&, int) override { return nullptr; }
    QDateTime now() override { return QDateTime(QDate(2024, 2, 29), QTime(12, 0)); }
    bool date1904() const override { return false; }
    double random() override { return 0.5; }

    // BiffNameResolver
    std::optional<SheetSpan> externSheet(uint16_t xti) const override;
    std::optional<QString> definedName(uint16_t index) const override;
    std::optional<QString> externalName(uint16_t xti, uint16_t index) const override;

private:
    Status readGlobals();
    Status readSheet(int sheet, uint32_t position);

    std::vector<std::byte> m_stream;
    QStringList m_sheetNames;
    std::vector<uint32_t> m_sheetPositions;
    std::vector<QString> m_strings;
    struct Xti {
        uint16_t supBook;
        int first;
        int last;
    };
    std::vector<Xti> m_xti;
    std::vector<bool> m_selfSupBook;
    std::vector<std::vector<QString>> m_externNames;  // per SUPBOOK
    std::vector<QString> m_names;
    std::map<CellPos, Value> m_cells;
    std::vector<CellPos> m_formulaCells;
    QStringList m_refused;
    std::unique_ptr<Recalculator> m_calc;
};

}  // namespace pagrin::engine::formula::test
