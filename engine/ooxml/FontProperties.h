#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <functional>
#include <string_view>

#include "engine/ooxml/RichText.h"
#include "engine/ooxml/Styles.h"
#include "engine/ooxml/XmlSax.h"

namespace pagrin::engine::ooxml {

// Attribute lookup by unprefixed name, for reading from SAX attributes and tree elements alike.
using AttributeLookup = std::function<const char*(std::string_view)>;

// A CT_Color from its attributes (auto, rgb, indexed, theme, tint).
Color readColor(const AttributeLookup& attr);
// One child of <font> or <rPr> (name/rFont, sz, b, i, strike, u, vertAlign, color, family,
// charset, scheme) applied to `font`; other children are passed over.
void applyFontChild(Font& font, std::string_view local, const AttributeLookup& attr);

// Collects one CT_Rst (a shared string item, an inline string, a comment's text) from the SAX
// events inside it: t, r with rPr and t; rPh and phoneticPr are passed over.
class RichTextReader {
public:
    void start(const XmlName& name, const XmlAttributes& atts);
    void end(const XmlName& name);
    void characters(std::string_view text);
    // The text collected since the last take(), _xHHHH_ escapes decoded.
    RichText take();

private:
    std::string m_text;
    std::vector<std::pair<size_t, std::optional<Font>>> m_runs;  // UTF-8 offsets while collecting
    std::optional<Font> m_font;
    int m_phonetic = 0;
    bool m_inText = false;
    bool m_inRunProps = false;
};

}  // namespace pagrin::engine::ooxml
