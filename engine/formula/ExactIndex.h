#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "engine/formula/Value.h"

namespace pagrin::engine::formula {

// Where each value first occurs along one row or column of cells, for the exact lookups of
// VLOOKUP, HLOOKUP and MATCH (type 0) that ask the same cells again and again. It keeps what
// exact matching compares: numbers as rounded to 15 significant digits, texts case-folded,
// Booleans; blanks and errors match nothing.
class ExactIndex {
public:
    // Reads cells 0..n-1 through `cell`.
    ExactIndex(uint32_t n, const std::function<Value(uint32_t)>& cell);

    // The first position holding `key` (a number, a text without wildcards or a Boolean);
    // -1 when none.
    int64_t find(const Value& key) const;

private:
    std::unordered_map<double, uint32_t> m_numbers;
    QHash<QString, uint32_t> m_texts;
    std::optional<uint32_t> m_booleans[2];
};

// Whether a key can be looked up in an ExactIndex: texts with wildcards cannot.
bool indexable(const Value& key);

}  // namespace pagrin::engine::formula
