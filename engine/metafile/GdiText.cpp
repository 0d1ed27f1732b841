// SPDX-License-Identifier: GPL-3.0-or-later
// Text output of the GDI player (MS-EMF EMR_EXTTEXTOUTW, MS-WMF META_EXTTEXTOUT):
// the selected font, the text colour, the alignment and the background.
#include <QFontMetricsF>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cmath>

#include "engine/metafile/GdiPlayer.h"

namespace pagrin::engine::metafile {

namespace {

// Glyphs are shaped at this pixel size and scaled to the font's height, so that sizes below
// one unit, which a metafile in large logical units may ask for, keep their shape.
constexpr int kShapingPixels = 100;

// The code page of a LogFont character set (MS-WMF CharacterSet).
const char* codePageOf(uint8_t charSet) {
    switch (charSet) {
        case 0:
            return "windows-1252";  // ANSI_CHARSET
        case 128:
            return "Shift_JIS";  // SHIFTJIS_CHARSET
        case 129:
            return "windows-949";  // HANGUL_CHARSET
        case 134:
            return "GBK";  // GB2312_CHARSET
        case 136:
            return "Big5";  // CHINESEBIG5_CHARSET
        case 161:
            return "windows-1253";  // GREEK_CHARSET
        case 162:
            return "windows-1254";  // TURKISH_CHARSET
        case 163:
            return "windows-1258";  // VIETNAMESE_CHARSET
        case 177:
            return "windows-1255";  // HEBREW_CHARSET
        case 178:
            return "windows-1256";  // ARABIC_CHARSET
        case 186:
            return "windows-1257";  // BALTIC_CHARSET
        case 204:
            return "windows-1251";  // RUSSIAN_CHARSET
        case 222:
            return "windows-874";  // THAI_CHARSET
        case 238:
            return "windows-1250";  // EASTEUROPE_CHARSET
        case 2:
            return nullptr;  // SYMBOL_CHARSET: the bytes are glyph numbers
        // DEFAULT_CHARSET and OEM_CHARSET follow the writing system's code page; the workbooks
        // this program prints come from Japanese Windows, whose code page is 932.
        default:
            return "Shift_JIS";
    }
}

}  // namespace

QString GdiPlayer::decodeText(std::span<const std::byte> bytes, std::vector<double>* advances) const {
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    const char* name = codePageOf(m_dc.font.charSet);
    QStringDecoder decoder(name ? name : "ISO-8859-1");
    if (!name || !decoder.isValid()) return QString::fromLatin1(raw);
    QString text = decoder.decode(raw);
    if (advances && advances->size() == bytes.size() && size_t(text.size()) != bytes.size()) {
        // Encode each character back to learn how many bytes, and so advances, it took.
        QStringEncoder encoder(name);
        std::vector<double> merged;
        size_t at = 0;
        for (qsizetype i = 0; i < text.size() && at < advances->size(); ++i) {
            const size_t width = std::max<qsizetype>(1, QByteArray(encoder.encode(QStringView(text).mid(i, 1))).size());
            double sum = 0;
            for (size_t j = 0; j < width && at < advances->size(); ++j) sum += (*advances)[at++];
            merged.push_back(sum);
        }
        *advances = std::move(merged);
    }
    return text;
}

void GdiPlayer::textOut(QPointF reference, const QString& text, std::span<const double> dx, uint32_t options,
                        const QRectF& rect) {
    QTransform toPage;
    if (!prepare(toPage)) return;
    const QTransform toDevice = logicalToDevice();
    if (m_dc.textAlign & kTaUpdateCp) reference = m_dc.current;
    const bool hasRect = (options & (kEtoOpaque | kEtoClipped)) && rect.isValid() && !rect.isEmpty();
    if ((options & kEtoOpaque) && hasRect && !m_pathOpen) {
        m_painter.setTransform(toPage);
        m_painter.fillRect(rect.normalized(), m_dc.bkColor);
    }
    // ETO_GLYPH_INDEX: the string holds the font's glyph numbers, which only the writer's own
    // font file could turn into shapes; drawn as characters they would print nonsense.
    if (text.isEmpty() || (options & kEtoGlyphIndex)) return;

    // The font's size along each device axis: logical heights scale with the y axis, widths
    // and advances with the x axis, whatever the axes' direction.
    const double sx = std::hypot(toDevice.m11(), toDevice.m12());
    const double sy = std::hypot(toDevice.m21(), toDevice.m22());
    if (!(sx > 0) || !(sy > 0)) return;
    QFont font(m_dc.font.face.isEmpty() ? QStringLiteral("Arial") : m_dc.font.face);
    font.setPixelSize(kShapingPixels);
    font.setWeight(QFont::Weight(std::clamp(m_dc.font.weight == 0 ? 400 : m_dc.font.weight, 1, 1000)));
    font.setItalic(m_dc.font.italic);
    font.setUnderline(m_dc.font.underline);
    font.setStrikeOut(m_dc.font.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    const QFontMetricsF metrics(font, m_painter.device());
    // A negative height is the em size; a positive one the cell (ascent + descent); zero asks
    // for the device's default, taken as 13 device pixels.
    double emDevice = 0;
    if (m_dc.font.height < 0)
        emDevice = -double(m_dc.font.height) * sy;
    else if (m_dc.font.height > 0)
        emDevice = double(m_dc.font.height) * sy * kShapingPixels / std::max(metrics.height(), 1.0);
    else
        emDevice = 13 * m_frame.hairline;
    const double k = emDevice / kShapingPixels;
    if (!(k > 0) || !std::isfinite(k)) return;
    double kx = k;
    if (m_dc.font.width > 0 && metrics.averageCharWidth() > 0)
        kx = double(m_dc.font.width) * sx / metrics.averageCharWidth();

    // Positions along the baseline in the text's own units (shaping pixels).
    std::vector<double> at;
    double width = 0;
    if (!dx.empty()) {
        at.reserve(size_t(text.size()));
        for (qsizetype i = 0; i < text.size(); ++i) {
            at.push_back(width);
            width += (size_t(i) < dx.size() ? dx[size_t(i)] : 0) * sx / kx;
        }
    } else {
        width = metrics.horizontalAdvance(text) + m_dc.charExtra * sx / kx * double(text.size());
    }
    double x0 = 0;
    switch (m_dc.textAlign & kTaHorizontalMask) {
        case kTaRight:
            x0 = -width;
            break;
        case kTaCenter:
            x0 = -width / 2;
            break;
        default:
            break;
    }
    double y0 = metrics.ascent();
    switch (m_dc.textAlign & kTaVerticalMask) {
        case kTaBaseline:
            y0 = 0;
            break;
        case kTaBottom:
            y0 = -metrics.descent();
            break;
        default:
            break;
    }
    if (m_dc.textAlign & kTaUpdateCp) {
        const double advance = width * kx / sx;
        const double shift = (m_dc.textAlign & kTaHorizontalMask) == kTaRight ? -advance : advance;
        m_dc.current = reference + QPointF(shift, 0);
    }

    // Escapement turns the baseline anticlockwise as seen on the page.
    QTransform place;
    const QPointF origin = toDevice.map(reference);
    place.translate(origin.x(), origin.y());
    place.rotate(-m_dc.font.escapement / 10.0);
    place.scale(kx, k);

    QPainterPath glyphs;
    if (at.empty()) {
        glyphs.addText(QPointF(x0, y0), font, text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
            glyphs.addText(QPointF(x0 + at[size_t(i)], y0), font, text.mid(i, pair ? 2 : 1));
            if (pair) ++i;
        }
    }
    m_work += size_t(glyphs.elementCount());
    if (exhausted()) return;
    if (m_pathOpen) {
        m_path.addPath(place.map(glyphs));
        return;
    }
    m_painter.save();
    if ((options & kEtoClipped) && hasRect) {
        m_painter.setTransform(toPage);
        m_painter.setClipRect(rect.normalized(), Qt::IntersectClip);
    }
    m_painter.setTransform(place * m_deviceToPage * m_base);
    if (m_dc.opaqueBackground && !(options & kEtoOpaque))
        m_painter.fillRect(QRectF(x0, y0 - metrics.ascent(), width, metrics.height()), m_dc.bkColor);
    glyphs.setFillRule(Qt::WindingFill);
    m_painter.fillPath(glyphs, m_dc.textColor);
    m_painter.restore();
}

}  // namespace pagrin::engine::metafile
