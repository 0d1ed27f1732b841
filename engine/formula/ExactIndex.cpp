// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/formula/ExactIndex.h"

#include "engine/formula/EvalCore.h"

namespace pagrin::engine::formula {

ExactIndex::ExactIndex(uint32_t n, const std::function<Value(uint32_t)>& cell) {
    for (uint32_t i = 0; i < n; ++i) {
        const Value v = cell(i);
        switch (v.type()) {
            case Value::Type::Number: m_numbers.try_emplace(detail::round15(v.asNumber()), i); break;
            case Value::Type::Text: {
                const QString key = v.asText().toCaseFolded();
                if (!m_texts.contains(key)) m_texts.insert(key, i);
                break;
            }
            case Value::Type::Boolean: {
                auto& first = m_booleans[v.asBoolean() ? 1 : 0];
                if (!first) first = i;
                break;
            }
            default: break;
        }
    }
}

int64_t ExactIndex::find(const Value& key) const {
    switch (key.type()) {
        case Value::Type::Number: {
            const auto it = m_numbers.find(detail::round15(key.asNumber()));
            return it == m_numbers.end() ? -1 : int64_t(it->second);
        }
        case Value::Type::Text: {
            const auto it = m_texts.constFind(key.asText().toCaseFolded());
            return it == m_texts.constEnd() ? -1 : int64_t(*it);
        }
        case Value::Type::Boolean: {
            const auto& first = m_booleans[key.asBoolean() ? 1 : 0];
            return first ? int64_t(*first) : -1;
        }
        default: return -1;
    }
}

bool indexable(const Value& key) {
    if (key.isNumber() || key.isBoolean()) return true;
    if (!key.isText()) return false;
    const QString& t = key.asText();
    return !t.contains(u'*') && !t.contains(u'?') && !t.contains(u'~');
}

}  // namespace pagrin::engine::formula
