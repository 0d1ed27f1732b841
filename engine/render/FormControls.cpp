// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/FormControls.h"

#include <QPainter>
#include <QPainterPath>

#include "engine/layout/SheetLayoutInput.h"
#include "engine/render/CellContent.h"
#include "engine/render/CellTextPainter.h"

namespace pagrin::engine::render {

namespace {
using Kind = FormControl::Kind;

constexpr double kLinePt = 0.75;    // one pixel at 96 dpi
constexpr double kMarkPt = 9.75;    // a check box or option button: 13 pixels
constexpr double kGapPt = 3.0;      // between a mark and its caption, and a caption's inset
constexpr double kArrowBoxPt = 12;  // a drop-down's, spinner's or scroll bar's arrow button
const QColor kFace(0xF0, 0xF0, 0xF0);    // button face
const QColor kShade(0xA0, 0xA0, 0xA0);   // frames of buttons and fields
const QColor kText(0, 0, 0);

void drawCaption(QPainter& painter, const QRectF& room, const QString& text, Qt::Alignment align) {
    if (text.isEmpty() || room.width() <= 0 || room.height() <= 0) return;
    painter.save();
    painter.setClipRect(room, Qt::IntersectClip);
    painter.setPen(kText);
    painter.drawText(room, int(align) | Qt::TextWordWrap, text);
    painter.restore();
}

// A small filled triangle pointing down (or up) centred in `box`.
void drawArrow(QPainter& painter, const QRectF& box, bool down) {
    const double w = std::min(box.width(), box.height()) * 0.4;
    const QPointF c = box.center();
    QPainterPath path;
    const double dy = down ? w / 4 : -w / 4;
    path.moveTo(c.x() - w / 2, c.y() - dy);
    path.lineTo(c.x() + w / 2, c.y() - dy);
    path.lineTo(c.x(), c.y() + dy);
    path.closeSubpath();
    painter.fillPath(path, kText);
}

void drawButtonFace(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(kShade, kLinePt));
    painter.setBrush(kFace);
    painter.drawRect(box);
}

void drawField(QPainter& painter, const QRectF& box) {
    painter.setPen(QPen(kShade, kLinePt));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
}

// A check box's square or an option button's circle at the left of `box`, vertically centred,
// with its mark; the caption to its right.
void drawMarked(QPainter& painter, const QRectF& box, const FormControl& control) {
    const double side = std::min({kMarkPt, box.height(), box.width()});
    const QRectF mark(box.left() + kGapPt / 2, box.center().y() - side / 2, side, side);
    painter.setPen(QPen(kText, kLinePt));
    painter.setBrush(control.state == FormControl::State::Mixed ? kFace : QColor(Qt::white));
    const bool square = control.kind == Kind::CheckBox;
    if (square) painter.drawRect(mark);
    else painter.drawEllipse(mark);
    if (control.state == FormControl::State::Checked) {
        if (square) {
            QPen tick(kText, side / 7);
            tick.setJoinStyle(Qt::MiterJoin);
            painter.setPen(tick);
            painter.setBrush(Qt::NoBrush);
            const QPointF points[] = {{mark.left() + side * 0.22, mark.top() + side * 0.52},
                                      {mark.left() + side * 0.42, mark.top() + side * 0.72},
                                      {mark.left() + side * 0.78, mark.top() + side * 0.30}};
            painter.drawPolyline(points, 3);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(kText);
            const double dot = side * 0.4;
            painter.drawEllipse(QRectF(mark.center().x() - dot / 2, mark.center().y() - dot / 2, dot, dot));
        }
    }
    const QRectF room(mark.right() + kGapPt, box.top(), box.right() - mark.right() - kGapPt, box.height());
    drawCaption(painter, room, control.text, Qt::AlignLeft | Qt::AlignVCenter);
}

void drawControl(QPainter& painter, const QRectF& box, const FormControl& control) {
    switch (control.kind) {
        case Kind::CheckBox:
        case Kind::OptionButton: drawMarked(painter, box, control); return;
        case Kind::Label: drawCaption(painter, box, control.text, Qt::AlignLeft | Qt::AlignTop); return;
        case Kind::Button:
            drawButtonFace(painter, box);
            drawCaption(painter, box.adjusted(kGapPt, 0, -kGapPt, 0), control.text, Qt::AlignCenter);
            return;
        case Kind::GroupBox: {
            // The frame runs through the middle of the caption's line; the caption stands on it.
            const QFontMetricsF metrics(painter.font(), painter.device());
            const double line = metrics.height();
            const QRectF frame = box.adjusted(0, line / 2, 0, 0);
            painter.setPen(QPen(kShade, kLinePt));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(frame);
            if (!control.text.isEmpty()) {
                const double width = std::min(metrics.horizontalAdvance(control.text) + 2 * kGapPt, box.width() - 2 * kGapPt);
                const QRectF caption(box.left() + kGapPt * 2, box.top(), width, line);
                painter.fillRect(caption, Qt::white);
                drawCaption(painter, caption, control.text, Qt::AlignCenter);
            }
            return;
        }
        case Kind::DropDown: {
            drawField(painter, box);
            const double side = std::min(kArrowBoxPt, box.height());
            const QRectF button(box.right() - side, box.top(), side, box.height());
            drawButtonFace(painter, button);
            drawArrow(painter, button, true);
            return;
        }
        case Kind::ListBox:
        case Kind::EditBox: drawField(painter, box); return;
        case Kind::Spinner: {
            const QRectF up(box.left(), box.top(), box.width(), box.height() / 2);
            const QRectF down(box.left(), up.bottom(), box.width(), box.height() / 2);
            drawButtonFace(painter, up);
            drawButtonFace(painter, down);
            drawArrow(painter, up, false);
            drawArrow(painter, down, true);
            return;
        }
        case Kind::ScrollBar: {
            painter.setPen(QPen(kShade, kLinePt));
            painter.setBrush(QColor(0xE8, 0xE8, 0xE8));
            painter.drawRect(box);
            // Upright when taller than wide; arrow buttons at both ends.
            const bool upright = box.height() >= box.width();
            const double side = std::min(kArrowBoxPt, upright ? box.height() / 2 : box.width() / 2);
            const QRectF first = upright ? QRectF(box.left(), box.top(), box.width(), side)
                                         : QRectF(box.left(), box.top(), side, box.height());
            const QRectF last = upright ? QRectF(box.left(), box.bottom() - side, box.width(), side)
                                        : QRectF(box.right() - side, box.top(), side, box.height());
            drawButtonFace(painter, first);
            drawButtonFace(painter, last);
            if (upright) {
                drawArrow(painter, first, false);
                drawArrow(painter, last, true);
            } else {
                painter.save();
                for (const auto& [r, angle] : {std::pair(first, 90.0), std::pair(last, -90.0)}) {
                    painter.save();
                    painter.translate(r.center());
                    painter.rotate(angle);
                    drawArrow(painter, QRectF(-r.height() / 2, -r.width() / 2, r.height(), r.width()), true);
                    painter.restore();
                }
                painter.restore();
            }
            return;
        }
    }
}
}  // namespace

FormControls::FormControls(const Workbook& book, const Sheet& sheet) : m_book(book) {
    for (const SheetDrawing& d : sheet.drawings())
        if (d.control && !d.inGroup && drawingPrints(d, sheet.pageSetup())) m_controls.push_back(&d);
}

void FormControls::paint(QPainter& painter, const PageGrid& grid, const GridExtents& extents,
                         const CellContentSource& content) const {
    if (m_controls.empty() || grid.rows().empty() || grid.columns().empty()) return;
    const QRectF own = grid.ownArea();
    painter.save();
    painter.setClipRect(own, Qt::IntersectClip);
    painter.setFont(CellTextPainter(painter, 0).deviceFont(content.styleOf(m_book.font(0)).font));
    for (const SheetDrawing* d : m_controls) {
        const QRectF box = QRectF(grid.anchorPoint(d->from, extents), grid.anchorPoint(d->to, extents)).normalized();
        if (box.isEmpty() || !box.intersects(own)) continue;
        painter.save();
        drawControl(painter, box, *d->control);
        painter.restore();
    }
    painter.restore();
}

}  // namespace pagrin::engine::render
