// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/FontProperties.h"

#include "engine/ooxml/XmlText.h"

namespace pagrin::engine::ooxml {

// Reads font properties and rich text. readColor and applyFontChild take their attributes through
// a lookup function, so they don't depend on how the XML is parsed. RichTextReader is fed start,
// characters and end events in document order: it gathers the text in one UTF-8 buffer, notes
// where each run begins and fills run fonts through applyFontChild. take then converts the
// offsets, hands over the result and resets the reader for the next item.
Color readColor(const AttributeLookup& attr) {
    Color c;
    // The attributes are tried in the order rgb, theme, indexed, auto, and the first one present
    // decides. An rgb that doesn't parse leaves the colour unset.
    if (const char* rgb = attr("rgb")) {
        bool ok = false;
        const uint32_t v = QByteArray(rgb).toUInt(&ok, 16);
        if (ok) {
            c.kind = Color::Kind::Rgb;
            // Six digits carry no alpha; take them as opaque.
            c.argb = std::string_view(rgb).size() <= 6 ? (0xFF000000u | v) : v;
        }
    } else if (const char* theme = attr("theme")) {
        c.kind = Color::Kind::Theme;
        c.index = xmlUInt(theme, 0);
    } else if (const char* indexed = attr("indexed")) {
        c.kind = Color::Kind::Indexed;
        c.index = xmlUInt(indexed, 0);
    } else if (xmlBool(attr("auto"), false)) {
        c.kind = Color::Kind::Auto;
    }
    if (c.isSet()) c.tint = std::clamp(xmlDouble(attr("tint"), 0), -1.0, 1.0);
    return c;
}

void applyFontChild(Font& font, std::string_view local, const AttributeLookup& attr) {
    const char* val = attr("val");
    if (local == "name" || local == "rFont") {
        // Without a val the name already in the font stays; converting a null pointer would blank
        // it.
        if (val) font.name = QString::fromUtf8(val);
    } else if (local == "sz") {
        font.size = xmlDouble(val, font.size);
    } else if (local == "b") {
        // The fallback is true because a bare <b/> turns bold on; the same goes for i and strike.
        font.bold = xmlBool(val, true);
    } else if (local == "i") {
        font.italic = xmlBool(val, true);
    } else if (local == "strike") {
        font.strike = xmlBool(val, true);
    } else if (local == "u") {
        // A string_view must not be built from a null pointer, so a bare <u/> is given its meaning
        // here. Unknown values also end up as Single.
        const std::string_view v = val ? val : "single";
        font.underline = v == "double"             ? Underline::Double
                         : v == "singleAccounting" ? Underline::SingleAccounting
                         : v == "doubleAccounting" ? Underline::DoubleAccounting
                         : v == "none"             ? Underline::None
                                                   : Underline::Single;
    } else if (local == "vertAlign") {
        const std::string_view v = val ? val : "";
        font.vertAlign = v == "superscript" ? VertAlign::Superscript : v == "subscript" ? VertAlign::Subscript : VertAlign::Baseline;
    } else if (local == "color") {
        font.color = readColor(attr);
    } else if (local == "family") {
        font.family = xmlUInt(val, 0);
    } else if (local == "charset") {
        if (val) font.charset = xmlUInt(val, 0);
    } else if (local == "scheme") {
        if (val) font.scheme = QString::fromUtf8(val);
    }
}

void RichTextReader::start(const XmlName& name, const XmlAttributes& atts) {
    if (name.ns != Ns::Main) return;
    if (name.local == "rPh" || name.local == "phoneticPr") {
        // A depth count, not a flag: until it is back at zero, the r and t elements inside
        // phonetic text are ignored.
        ++m_phonetic;
    } else if (m_phonetic) {
        return;
    } else if (name.local == "r") {
        m_font.reset();
        // A run has no font until its rPr arrives, so a run without one stays distinct from a run
        // with default properties.
        m_runs.push_back({m_text.size(), std::nullopt});
    } else if (name.local == "rPr") {
        m_inRunProps = true;
        if (!m_runs.empty()) m_runs.back().second = Font{};
    } else if (m_inRunProps) {
        if (!m_runs.empty() && m_runs.back().second)
            applyFontChild(*m_runs.back().second, name.local, [&](std::string_view n) { return atts.find(n); });
    } else if (name.local == "t") {
        m_inText = true;
    }
}

void RichTextReader::end(const XmlName& name) {
    if (name.ns != Ns::Main) return;
    if (name.local == "rPh" || name.local == "phoneticPr") {
        // The check keeps an unmatched end from taking the count below zero.
        if (m_phonetic) --m_phonetic;
    } else if (name.local == "rPr") {
        m_inRunProps = false;
    } else if (name.local == "t") {
        m_inText = false;
    }
}

void RichTextReader::characters(std::string_view text) {
    // A parser may deliver one text node in several pieces, so they are appended.
    if (m_inText && !m_phonetic) m_text.append(text);
}

RichText RichTextReader::take() {
    RichText out;
    // Run starts are UTF-8 offsets while collecting; the callers count in UTF-16 units. The
    // escapes are decoded per run so that a run boundary stays where it was.
    size_t from = 0;
    // Goes one step past the last run to add the tail. For "Née" with runs at bytes 0 and 3, the
    // second run starts at UTF-16 unit 2, as é takes two bytes but one unit.
    for (size_t i = 0; i <= m_runs.size(); ++i) {
        const size_t to = i < m_runs.size() ? m_runs[i].first : m_text.size();
        if (to > from) out.text += decodeEscapes(toQString(std::string_view(m_text).substr(from, to - from)));
        from = std::max(from, to);
        if (i < m_runs.size()) out.runs.push_back({uint32_t(out.text.size()), std::move(m_runs[i].second)});
    }
    m_text.clear();
    m_runs.clear();
    m_inText = m_inRunProps = false;
    m_phonetic = 0;
    return out;
}

}  // namespace pagrin::engine::ooxml
