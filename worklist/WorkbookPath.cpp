// SPDX-License-Identifier: GPL-3.0-or-later
#include "worklist/WorkbookPath.h"

namespace pagrin {

WorkbookPath WorkbookPath::split(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/')) + 1;
    return {path.left(cut), path.mid(cut)};
}

}  // namespace pagrin
