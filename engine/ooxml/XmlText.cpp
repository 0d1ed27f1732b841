// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/XmlText.h"

namespace pagrin::engine::ooxml {

namespace {
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
// "_xHHHH_" at `i`: its code unit, or -1.
int escapeAt(QStringView s, qsizetype i) {
    if (i + 7 > s.size() || s[i] != u'_' || s[i + 1] != u'x' || s[i + 6] != u'_') return -1;
    int v = 0;
    for (int k = 2; k < 6; ++k) {
        const int h = hexValue(s[i + k]);
        if (h < 0) return -1;
        v = v * 16 + h;
    }
    return v;
}
bool xmlCanHold(char16_t u) { return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u != 0xFFFE && u != 0xFFFF); }
}  // namespace

QString decodeEscapes(QStringView text) {
    if (!text.contains(u"_x")) return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const int v = escapeAt(text, i);
        if (v >= 0) {
            out += QChar(char16_t(v));
            i += 7;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QString encodeEscapes(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A lone surrogate cannot go into UTF-8 either.
        const bool pairedHigh = QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode());
        const bool pairedLow = QChar::isLowSurrogate(u) && i > 0 && QChar::isHighSurrogate(text[i - 1].unicode());
        const bool surrogate = QChar::isSurrogate(u);
        if (!xmlCanHold(u) || (surrogate && !pairedHigh && !pairedLow) || escapeAt(text, i) >= 0) {
            out += QStringLiteral("_x%1_").arg(QString::number(int(u), 16).toUpper().rightJustified(4, u'0'));
        } else {
            out += text[i];
        }
    }
    return out;
}

QByteArray escapeXml(QStringView text) {
    const QString encoded = encodeEscapes(text);
    QString out;
    out.reserve(encoded.size());
    for (QChar c : encoded) {
        switch (c.unicode()) {
            case '&': out += u"&amp;"; break;
            case '<': out += u"&lt;"; break;
            case '>': out += u"&gt;"; break;
            case '"': out += u"&quot;"; break;
            case '\r': out += u"&#13;"; break;  // a raw CR would be normalised away on reading
            default: out += c;
        }
    }
    return out.toUtf8();
}

}  // namespace pagrin::engine::ooxml
