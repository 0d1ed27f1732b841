// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/PrintFont.h"

#include "engine/layout/FontFamilies.h"

namespace pagrin::engine::render {

QFont printFont(const QString& fontName) {
    QFont font(substituteFontFamily(fontName));
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

}  // namespace pagrin::engine::render
