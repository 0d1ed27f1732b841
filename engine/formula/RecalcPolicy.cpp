// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/formula/RecalcPolicy.h"

namespace pagrin::engine::formula {

// docs/formats/formulas.md, "When a workbook is recalculated on load".
bool recalculatesOnLoad(const LoadCalcState& state, uint32_t ownEngineId) {
    if (state.fullCalcOnLoad) return true;
    if (!state.calcEngineId) return true;
    return *state.calcEngineId < ownEngineId;
}

}  // namespace pagrin::engine::formula
