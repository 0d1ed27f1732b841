// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/HeaderFooterSection.h"

namespace pagrin {

QString sectionMember(HeaderFooterSection section) {
    switch (section) {
        case HeaderFooterSection::LeftHeader:
            return QStringLiteral("LeftHeader");
        case HeaderFooterSection::CenterHeader:
            return QStringLiteral("CenterHeader");
        case HeaderFooterSection::RightHeader:
            return QStringLiteral("RightHeader");
        case HeaderFooterSection::LeftFooter:
            return QStringLiteral("LeftFooter");
        case HeaderFooterSection::CenterFooter:
            return QStringLiteral("CenterFooter");
        case HeaderFooterSection::RightFooter:
            return QStringLiteral("RightFooter");
    }
    return {};
}

}  // namespace pagrin
