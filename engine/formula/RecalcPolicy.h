#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <cstdint>
#include <optional>

namespace pagrin::engine::formula {

// The calculation engine id this engine claims: that of the application version whose
// functions it follows (the calcId of calcPr / dwBuild of RECALCID). Workbooks last calculated
// by an older engine, or saved without an id, are recalculated when loaded.
inline constexpr uint32_t kCalcEngineId = 191029;

// What a workbook says about its own calculation state.
struct LoadCalcState {
    // RECALCID's dwBuild (BIFF8) or calcPr's calcId (.xlsx); nothing when the file has none.
    std::optional<uint32_t> calcEngineId;
    // calcPr fullCalcOnLoad="1" (.xlsx).
    bool fullCalcOnLoad = false;
};

// True when every formula of the workbook is recalculated right after loading: the engine id is
// absent or older than ours, or fullCalcOnLoad is set. Otherwise only the cells whose FORMULA
// record has fAlwaysCalc set, and volatile formulas, are recalculated; the rest keep their
// cached results until something they depend on changes.
bool recalculatesOnLoad(const LoadCalcState& state, uint32_t ownEngineId = kCalcEngineId);

}  // namespace pagrin::engine::formula
