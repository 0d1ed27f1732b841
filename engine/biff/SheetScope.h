#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/biff/RecordStream.h"

namespace pagrin::engine::biff {

// Tells a sheet's own records from the others of its substream that look like them: those of
// a substream embedded in it (a chart, BOF ... EOF) and those of a custom view (USERSVIEWBEGIN
// ... USERSVIEWEND), which keeps a HEADER, FOOTER, SETUP, margins, breaks and SELECTION of its
// own. The reader and the writer both ask this, so that a save edits the very records the
// sheet was read from (docs/formats/biff8.md, "Custom views").
class SheetScope {
public:
    // Takes each record's id in substream order; true when the record is the sheet's own.
    bool own(RecordId id) {
        if (m_nesting.enter(id) != 1) return false;
        if (id == RecordId::UserSViewBegin) {
            m_inView = true;
            return false;
        }
        if (m_inView) {
            if (id == RecordId::UserSViewEnd) {
                m_inView = false;
                return false;
            }
            // A view left open by a damaged file ends with the sheet.
            if (id != RecordId::Eof) return false;
            m_inView = false;
        }
        return true;
    }

private:
    SubstreamNesting m_nesting;
    bool m_inView = false;
};

}  // namespace pagrin::engine::biff
