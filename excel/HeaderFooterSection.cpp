// SPDX-License-Identifier: GPL-3.0-or-later
#include "excel/HeaderFooterSection.h"

namespace pagrin {

QString sectionMember(HeaderFooterSection section) {
    static constexpr const char* kMembers[] = {"LeftHeader", "CenterHeader", "RightHeader",
                                               "LeftFooter", "CenterFooter", "RightFooter"};
    return QLatin1String(kMembers[static_cast<int>(section)]);
}

}  // namespace pagrin
