#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <span>

#include "engine/formula/Value.h"

namespace pagrin::engine::formula {

namespace detail {
class Call;
}
using FunctionImpl = Value (*)(detail::Call&);

// How a function takes its arguments.
enum class ArgMode : uint8_t {
    Plain,   // as they come: references stay references (SUM, INDEX, IF's branches)
    Lifted,  // scalars; in an array formula an array argument calls it once per element (ROUND, LEFT, IF)
    Arrays,  // operators inside work element by element over ranges, as in an array formula (SUMPRODUCT)
};

struct FunctionInfo {
    const char* name;    // as the application spells it, without the _xlfn. prefix
    int iftab;           // BIFF8 function number (Ftab/Cetab), -1 for the functions newer than BIFF8
    uint8_t minArgs;
    uint8_t maxArgs;     // for ptgFunc (fixed count) minArgs == maxArgs
    bool isVolatile;
    ArgMode mode;
    FunctionImpl impl;   // null: known to the parsers but not calculated here
};

// Every function the parsers know, in a fixed order: Node::function indexes it.
std::span<const FunctionInfo> functionTable();
// The function with that BIFF8 number, or -1.
int functionByIftab(int iftab);
// The function with that name (case-insensitive, "_xlfn." and "_xlws." prefixes ignored), or -1.
int functionByName(const QString& name);

}  // namespace pagrin::engine::formula
