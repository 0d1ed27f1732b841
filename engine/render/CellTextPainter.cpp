// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/CellTextPainter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <optional>

// The resolution QFont takes point sizes at where no device is given (QtGui exports it).
Q_GUI_EXPORT int qt_defaultDpiY();

namespace pagrin::engine::render {

namespace {

// Room kept between the text and the cell's top and bottom edges, in points.
constexpr double kVerticalPaddingPt = 0.75;
// A text is drawn at no less than this fraction of its size when shrunk to fit.
constexpr double kMinShrink = 0.1;
// Super- and subscript: the size they are drawn at and how far they move, as fractions of
// the em.
constexpr double kScriptSize = 0.65;
constexpr double kSuperscriptRise = 0.35;
constexpr double kSubscriptDrop = 0.15;
// How far, in points, a line may pass its cut's edge and still count as inside.
constexpr double kFitTolerance = 1e-6;
// The most repetitions a fill draws, whatever the cell's width.
constexpr int kMaxRepeats = 4096;

QString repeated(const QString& unit, int times) {
    QString out;
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

// How many times something `unitWidth` wide fits in `available`, at least once.
int timesFitting(double available, double unitWidth) {
    if (unitWidth <= 0) return 1;
    return std::clamp(int(std::floor(available / unitWidth)), 1, kMaxRepeats);
}

int qtHorizontal(HorizontalAlignment align) {
    switch (align) {
    case HorizontalAlignment::Right:
        return Qt::AlignRight;
    case HorizontalAlignment::Center:
    case HorizontalAlignment::CenterAcrossSelection:
    case HorizontalAlignment::Distributed:
        return Qt::AlignHCenter;
    case HorizontalAlignment::Justify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

int qtVertical(VerticalAlignment align) {
    switch (align) {
    case VerticalAlignment::Top:
        return Qt::AlignTop;
    case VerticalAlignment::Bottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignVCenter;
    }
}

bool isAccounting(Underline underline) {
    return underline == Underline::SingleAccounting || underline == Underline::DoubleAccounting;
}

}  // namespace

CellTextPainter::CellTextPainter(QPainter& painter, double indentUnitPt) : m_painter(painter), m_indentUnit(indentUnitPt) {}

QFont CellTextPainter::layoutFont(const QFont& font) {
    QFont scaled(font);
    scaled.setPointSizeF(font.pointSizeF() * 72.0 / std::max(1, qt_defaultDpiY()));
    scaled.setHintingPreference(QFont::PreferNoHinting);
    return scaled;
}

QFont CellTextPainter::deviceFont(const QFont& font) const {
    QFont scaled(font);
    // The painter's unit is the point, but a QFont's point size is converted with the device's
    // resolution: undo that so one font point is one unit.
    const int dpi = m_painter.device() ? m_painter.device()->logicalDpiY() : 72;
    scaled.setPointSizeF(font.pointSizeF() * 72.0 / std::max(1, dpi));
    scaled.setHintingPreference(QFont::PreferNoHinting);
    return scaled;
}

std::vector<CellTextPainter::Piece> CellTextPainter::pieces(const CellContent& content, const QString& text,
                                                            double scale) const {
    std::vector<Piece> out;
    const auto add = [&](const QString& part, TextStyle style) {
        if (part.isEmpty()) return;
        QFont font = deviceFont(style.font);
        double size = font.pointSizeF() * scale;
        if (style.script != FontScript::None) size *= kScriptSize;
        font.setPointSizeF(std::max(size, 0.01));
        style.font = font;
        out.push_back(Piece{part, style});
    };
    // Runs index the cell's own text; a text made longer by a fill keeps its first style.
    if (content.spans.empty() || text != content.text) {
        add(text, content.style);
        return out;
    }
    for (size_t i = 0; i < content.spans.size(); ++i) {
        const int start = content.spans[i].start;
        const int end = i + 1 < content.spans.size() ? content.spans[i + 1].start : int(text.size());
        add(text.mid(start, end - start), content.spans[i].style);
    }
    return out;
}

CellTextPainter::MeasuredLine CellTextPainter::measured(std::vector<Piece> pieces) const {
    MeasuredLine line;
    line.advances.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        line.advances.push_back(QFontMetricsF(piece.style.font, m_painter.device()).horizontalAdvance(piece.text));
        line.width += line.advances.back();
    }
    line.pieces = std::move(pieces);
    return line;
}

CellTextPainter::MeasuredLine CellTextPainter::measure(const CellContent& content) const {
    return measured(pieces(content, content.text, 1.0));
}

double CellTextPainter::lineWidth(const CellContent& content, const MeasuredLine& line) const {
    return line.width + content.alignment.indent * m_indentUnit;
}

void CellTextPainter::paint(const CellContent& source, const QRectF& cell, const QRectF& clip,
                            const MeasuredLine* measuredText) const {
    if (source.text.isEmpty() && !source.fillChar) return;
    CellContent content = source;
    const Alignment& align = content.alignment;
    const double indentPt = align.indent * m_indentUnit;
    const double available = std::max(0.0, cell.width() - 2 * kCellPaddingPt - indentPt);

    if (content.fillChar) {
        const QFontMetricsF metrics(deviceFont(content.style.font), m_painter.device());
        const double room = available - metrics.horizontalAdvance(content.text);
        const double unit = metrics.horizontalAdvance(*content.fillChar);
        const int times = room > 0 && unit > 0 ? std::min(int(std::floor(room / unit)), kMaxRepeats) : 0;
        content.text.insert(std::clamp(content.fillPosition, 0, int(content.text.size())),
                            repeated(QString(*content.fillChar), times));
    }

    const bool plainLine = !align.verticalText() && align.rotationDegrees() == 0 && !align.wrap &&
                           align.horizontal != HorizontalAlignment::Justify &&
                           align.vertical != VerticalAlignment::Justify &&
                           align.vertical != VerticalAlignment::Distributed;
    if (plainLine) {
        // A fill character makes the text longer than what the caller measured.
        std::optional<MeasuredLine> own;
        if (!measuredText || source.fillChar) own = measure(content);
        const MeasuredLine& natural = own ? *own : *measuredText;
        double scale = 1.0;
        if (align.shrinkToFit && natural.width > available && natural.width > 0)
            scale = std::max(kMinShrink, available / natural.width);
        QString text = content.text;
        if (align.horizontal == HorizontalAlignment::Fill) text = repeated(text, timesFitting(available, natural.width));
        std::optional<MeasuredLine> remeasured;
        if (scale != 1.0 || text != content.text) remeasured = measured(pieces(content, text, scale));
        const MeasuredLine& line = remeasured ? *remeasured : natural;
        const HorizontalAlignment resolved = resolvedAlignment(align.horizontal, content.kind);
        if (resolved != HorizontalAlignment::Distributed || line.pieces.size() != 1 || text.size() <= 1) {
            paintLine(content, line, cell, &clip);
            return;
        }
        m_painter.save();
        m_painter.setClipRect(clip, Qt::IntersectClip);
        paintDistributed(content, line.pieces.front(), cell);
        m_painter.restore();
        return;
    }

    m_painter.save();
    m_painter.setClipRect(clip, Qt::IntersectClip);
    if (align.verticalText()) {
        paintStacked(content, cell);
    } else if (align.rotationDegrees() != 0) {
        paintRotated(content, cell);
    } else {
        paintWrapped(content, cell);
    }
    m_painter.restore();
}

void CellTextPainter::paintLine(const CellContent& content, const MeasuredLine& line, const QRectF& cell,
                                const QRectF* clip) const {
    double ascent = 0, descent = 0;
    const double total = line.width;
    bool plainGlyphs = true;  // no raised or lowered run, no underline of our own
    for (const Piece& piece : line.pieces) {
        const QFontMetricsF metrics(piece.style.font, m_painter.device());
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
        plainGlyphs = plainGlyphs && piece.style.script == FontScript::None &&
                      (piece.style.underline == Underline::None || piece.style.underline == Underline::Single);
    }
    const double baseline = baselineFor(ascent, cell, content.alignment.vertical, ascent + descent);
    HorizontalAlignment placed = resolvedAlignment(content.alignment.horizontal, content.kind);
    if (placed == HorizontalAlignment::Distributed) placed = HorizontalAlignment::Center;
    double x = lineStart(cell, total, placed, content.alignment.indent * m_indentUnit);

    // A cut changes nothing when the line with its padding lies inside it, and each cut costs
    // the printed page a clipping path: set one only where the text reaches the edge.
    const bool cut = clip && !(plainGlyphs && x - kCellPaddingPt >= clip->left() - kFitTolerance &&
                               x + total + kCellPaddingPt <= clip->right() + kFitTolerance &&
                               baseline - ascent >= clip->top() - kFitTolerance &&
                               baseline + descent <= clip->bottom() + kFitTolerance);
    if (cut) {
        m_painter.save();
        m_painter.setClipRect(*clip, Qt::IntersectClip);
    }
    for (size_t i = 0; i < line.pieces.size(); ++i) {
        const Piece& piece = line.pieces[i];
        double shift = 0;
        if (piece.style.script == FontScript::Superscript) shift = -kSuperscriptRise * ascent;
        if (piece.style.script == FontScript::Subscript) shift = kSubscriptDrop * ascent;
        m_painter.setFont(piece.style.font);
        m_painter.setPen(piece.style.color);
        m_painter.drawText(QPointF(x, baseline + shift), piece.text);
        if (isAccounting(piece.style.underline)) {
            // Accounting underlines run across the cell, not just under the characters.
            paintUnderline(piece, cell.left() + kCellPaddingPt, cell.width() - 2 * kCellPaddingPt, baseline);
        } else {
            paintUnderline(piece, x, line.advances[i], baseline + shift);
        }
        x += line.advances[i];
    }
    if (cut) m_painter.restore();
}

void CellTextPainter::paintUnderline(const Piece& piece, double x, double width, double baseline) const {
    const Underline kind = piece.style.underline;
    if (kind == Underline::None || kind == Underline::Single) return;  // none, or drawn by the font
    const QFontMetricsF metrics(piece.style.font, m_painter.device());
    QPen pen(piece.style.color);
    pen.setWidthF(std::max(metrics.lineWidth(), 0.05));
    m_painter.setPen(pen);
    const double gap = 2 * pen.widthF();
    // Accounting underlines sit lower than the font's own, below the descenders.
    const double y = baseline + (isAccounting(kind) ? metrics.descent() * 0.8 : metrics.underlinePos());
    m_painter.drawLine(QLineF(x, y, x + width, y));
    if (kind == Underline::Double || kind == Underline::DoubleAccounting)
        m_painter.drawLine(QLineF(x, y + gap, x + width, y + gap));
}

void CellTextPainter::paintDistributed(const CellContent& content, const Piece& piece, const QRectF& cell) const {
    // 均等割り付け: the characters spread evenly between both padded (and indented) edges.
    const QFontMetricsF metrics(piece.style.font, m_painter.device());
    const double indentPt = content.alignment.indent * m_indentUnit;
    const double room = cell.width() - 2 * (kCellPaddingPt + indentPt);
    const double natural = metrics.horizontalAdvance(piece.text);
    if (natural >= room) {
        paintLine(content, measured({piece}), cell, nullptr);
        return;
    }
    const double gap = (room - natural) / double(piece.text.size() - 1);
    const double baseline = baselineFor(metrics.ascent(), cell, content.alignment.vertical,
                                        metrics.ascent() + metrics.descent());
    m_painter.setFont(piece.style.font);
    m_painter.setPen(piece.style.color);
    double x = cell.left() + kCellPaddingPt + indentPt;
    for (const QChar c : piece.text) {
        m_painter.drawText(QPointF(x, baseline), QString(c));
        x += metrics.horizontalAdvance(c) + gap;
    }
}

void CellTextPainter::paintWrapped(const CellContent& content, const QRectF& cell) const {
    // Wrapped text is drawn in the cell's font; rich-text runs are not told apart here.
    const double indentPt = content.alignment.indent * m_indentUnit;
    const QRectF box = cell.adjusted(kCellPaddingPt + indentPt, kVerticalPaddingPt, -kCellPaddingPt - indentPt,
                                     -kVerticalPaddingPt);
    // Lines break between words; a word wider than the cell breaks where the line is full, as
    // the application breaks it, rather than being centred and cut on both sides.
    QTextOption option(Qt::Alignment(qtHorizontal(resolvedAlignment(content.alignment.horizontal, content.kind)) |
                                     qtVertical(content.alignment.vertical)));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_painter.setFont(deviceFont(content.style.font));
    m_painter.setPen(content.style.color);
    m_painter.drawText(box, content.text, option);
}

void CellTextPainter::paintRotated(const CellContent& content, const QRectF& cell) const {
    const double degrees = content.alignment.rotationDegrees();  // counter-clockwise
    const QFont font = deviceFont(content.style.font);
    const QFontMetricsF metrics(font, m_painter.device());
    const double width = metrics.horizontalAdvance(content.text);
    const double height = metrics.ascent() + metrics.descent();
    const double radians = qDegreesToRadians(degrees);
    const double boxWidth = std::abs(width * std::cos(radians)) + std::abs(height * std::sin(radians));
    const double boxHeight = std::abs(width * std::sin(radians)) + std::abs(height * std::cos(radians));
    // Rotated text is aligned as the box that holds it.
    const HorizontalAlignment placed = resolvedAlignment(content.alignment.horizontal, content.kind);
    const double centreX = lineStart(cell, boxWidth, placed, content.alignment.indent * m_indentUnit) + boxWidth / 2;
    double centreY = cell.center().y();
    if (content.alignment.vertical == VerticalAlignment::Top) centreY = cell.top() + kVerticalPaddingPt + boxHeight / 2;
    if (content.alignment.vertical == VerticalAlignment::Bottom)
        centreY = cell.bottom() - kVerticalPaddingPt - boxHeight / 2;
    m_painter.setFont(font);
    m_painter.setPen(content.style.color);
    m_painter.translate(centreX, centreY);
    m_painter.rotate(-degrees);
    m_painter.drawText(QPointF(-width / 2, -height / 2 + metrics.ascent()), content.text);
}

void CellTextPainter::paintStacked(const CellContent& content, const QRectF& cell) const {
    // Vertical text: one character under the other, each centred on the column of text.
    const QFont font = deviceFont(content.style.font);
    const QFontMetricsF metrics(font, m_painter.device());
    const double line = metrics.height();
    double widest = 0;
    for (const QChar c : content.text) widest = std::max(widest, metrics.horizontalAdvance(c));
    HorizontalAlignment placed = content.alignment.horizontal;
    if (placed == HorizontalAlignment::General) placed = HorizontalAlignment::Center;
    const double centreX = lineStart(cell, widest, placed, content.alignment.indent * m_indentUnit) + widest / 2;
    double y = baselineFor(metrics.ascent(), cell, content.alignment.vertical,
                           line * double(content.text.size()));
    m_painter.setFont(font);
    m_painter.setPen(content.style.color);
    for (const QChar c : content.text) {
        m_painter.drawText(QPointF(centreX - metrics.horizontalAdvance(c) / 2, y), QString(c));
        y += line;
    }
}

// The baseline of the first line of a block of text `blockHeight` high, placed in the cell.
double CellTextPainter::baselineFor(double ascent, const QRectF& cell, VerticalAlignment valign,
                                    double blockHeight) const {
    switch (valign) {
    case VerticalAlignment::Top:
        return cell.top() + kVerticalPaddingPt + ascent;
    case VerticalAlignment::Bottom:
        return cell.bottom() - kVerticalPaddingPt - blockHeight + ascent;
    default:
        return cell.top() + (cell.height() - blockHeight) / 2 + ascent;
    }
}

}  // namespace pagrin::engine::render
