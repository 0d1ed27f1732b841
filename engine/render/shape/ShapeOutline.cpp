// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/ShapeOutline.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/shape/PresetShapes.h"

namespace pagrin::engine::render {

namespace {

// Turns a shape's guide formulas and path steps into painter paths at a given size. shapeOutline
// picks the definition, fills one Guides table, and hands each path to layOut, which looks its
// coordinates up there and sends arcs through arcTo as cubic curves. The table has to be complete
// before the paths are laid out, because a name that is not in it counts as 0. Within the table
// the order matters too: the file's adjust values, then the defaults, then the guides.
constexpr size_t kMaxGuides = 4096;
// Counted over all paths of one shape together, not for each path.
constexpr size_t kMaxSteps = 200000;
constexpr double kAngleUnit = 60000.0;  // angles count 60000ths of a degree
constexpr double kDegree = std::numbers::pi / 180.0;

// A quarter turn is 5400000: divided by 60000 it is 90 degrees, which gives π/2.
double radians(double angle) { return angle / kAngleUnit * kDegree; }

// The guide values of one evaluation: the built-in names of §20.1.9.11, then the adjust
// values and guides in order (a later guide sees the earlier ones).
class Guides {
public:
    Guides(double w, double h) {
        // A shape 200 by 100 has ss 100 and ls 200, so ssd8 is 12.5 whichever side is the longer
        // one.
        const double ss = std::min(w, h);
        const double ls = std::max(w, h);
        const std::pair<const char*, double> builtIn[] = {
            {"w", w}, {"h", h}, {"l", 0}, {"t", 0}, {"r", w}, {"b", h}, {"hc", w / 2}, {"vc", h / 2},
            {"ss", ss}, {"ls", ls}, {"wd2", w / 2}, {"wd3", w / 3}, {"wd4", w / 4}, {"wd5", w / 5},
            {"wd6", w / 6}, {"wd8", w / 8}, {"wd10", w / 10}, {"wd12", w / 12}, {"wd32", w / 32},
            {"hd2", h / 2}, {"hd3", h / 3}, {"hd4", h / 4}, {"hd5", h / 5}, {"hd6", h / 6}, {"hd8", h / 8},
            {"hd10", h / 10}, {"hd12", h / 12}, {"hd32", h / 32}, {"ssd2", ss / 2}, {"ssd4", ss / 4},
            {"ssd6", ss / 6}, {"ssd8", ss / 8}, {"ssd16", ss / 16}, {"ssd32", ss / 32},
            {"cd2", 10800000}, {"cd4", 5400000}, {"cd8", 2700000}, {"3cd4", 16200000}, {"3cd8", 8100000},
            {"5cd8", 13500000}, {"7cd8", 18900000}};
        for (const auto& [name, value] : builtIn) m_values.insert(QString::fromLatin1(name), value);
    }

    void define(const ShapeGuide& guide) {
        // The formula is evaluated before its result is stored, so a guide that names itself reads
        // the earlier value, and a repeated name replaces it for the guides after it. Built-in
        // names do not use up the count.
        if (m_defined++ < kMaxGuides) m_values.insert(guide.name, evaluate(guide.formula));
    }
    // Adjust values keep a value the file gave over the preset's default.
    void defineDefault(const ShapeGuide& guide) {
        // Relies on the file's values having been defined first; a default that is skipped does
        // not use up the count.
        if (!m_values.contains(guide.name)) define(guide);
    }

    // An operand is a literal number or the name of a guide. An unknown name gives 0, so a guide
    // used before its definition does not stop the evaluation.
    double value(QStringView operand) const {
        bool number = false;
        // The whole operand has to read as a number, so "3cd4" fails here and is looked up as a
        // name, although it starts with a digit.
        const double v = operand.toDouble(&number);
        if (number) return std::isfinite(v) ? v : 0;
        return m_values.value(operand.toString(), 0.0);
    }

private:
    double evaluate(const QString& formula) const {
        const QStringList parts = formula.split(u' ', Qt::SkipEmptyParts);
        if (parts.isEmpty()) return 0;
        // Missing operands count as 0, which lets the operators with one or two operands share the
        // three variables below.
        const auto arg = [&](int i) { return i < parts.size() ? value(parts[i]) : 0.0; };
        const QString& op = parts[0];
        const double x = arg(1), y = arg(2), z = arg(3);
        double r = 0;
        // The less obvious operators: "mod" is the length of a vector, not a remainder (3 4 0
        // gives 5); "pin" holds the middle operand between the outer two (0 60000 50000 gives
        // 50000); "at2" takes x before y and returns an angle in file units (1 1 gives 2700000, or
        // 45 degrees).
        if (op == u"val") r = x;
        else if (op == u"*/") r = z == 0 ? 0 : x * y / z;
        else if (op == u"+-") r = x + y - z;
        else if (op == u"+/") r = z == 0 ? 0 : (x + y) / z;
        else if (op == u"?:") r = x > 0 ? y : z;
        else if (op == u"abs") r = std::abs(x);
        else if (op == u"sqrt") r = x > 0 ? std::sqrt(x) : 0;
        else if (op == u"mod") r = std::sqrt(x * x + y * y + z * z);
        else if (op == u"pin") r = y < x ? x : (y > z ? z : y);
        else if (op == u"max") r = std::max(x, y);
        else if (op == u"min") r = std::min(x, y);
        else if (op == u"sin") r = x * std::sin(radians(y));
        else if (op == u"cos") r = x * std::cos(radians(y));
        else if (op == u"tan") r = x * std::tan(radians(y));
        else if (op == u"at2") r = std::atan2(y, x) / kDegree * kAngleUnit;
        else if (op == u"cat2") r = x * std::cos(std::atan2(z, y));
        else if (op == u"sat2") r = x * std::sin(std::atan2(z, y));
        // An infinity or NaN stored here would spread to each guide that uses this one and on into
        // the path's points.
        return std::isfinite(r) ? r : 0;
    }

    QHash<QString, double> m_values;
    size_t m_defined = 0;
};

// The parametric angle of the point that lies at visual angle `angle` on an ellipse with radii
// rx, ry: arcTo's angles are the directions from the centre as seen (§20.1.9.3).
double parametric(double angle, double rx, double ry) {
    // A flat ellipse has no usable conversion, so the angle is passed through.
    if (rx <= 0 || ry <= 0) return angle;
    // With rx 200 and ry 100, a visual 45 degrees becomes atan2(2, 1), about 63.4 degrees; that
    // parameter gives the point (89.4, 89.4), which is seen at 45 degrees from the centre.
    return std::atan2(rx * std::sin(angle), ry * std::cos(angle));
}

// Appends an elliptical arc that begins at the path's current point. Angles are in radians and
// grow clockwise on the page, since y runs down; a negative sweep turns the other way.
void arcTo(QPainterPath& path, double rx, double ry, double start, double sweep) {
    const double t1 = parametric(start, rx, ry);
    // atan2 answers between -π and π, so this difference can come out with the wrong sign. On a
    // circle, a start of 180 degrees and a sweep of 90 give -90 - 180 = -270; adding a turn below
    // restores 90.
    double dt = parametric(start + sweep, rx, ry) - t1;
    // The parametric sweep turns the same way and as far round as the visual one.
    const double turns = std::floor(std::abs(sweep) / (2 * std::numbers::pi));
    if (sweep > 0) {
        while (dt < 0) dt += 2 * std::numbers::pi;
        dt += turns * 2 * std::numbers::pi;
    } else if (sweep < 0) {
        while (dt > 0) dt -= 2 * std::numbers::pi;
        dt -= turns * 2 * std::numbers::pi;
    }
    // A sweep of a full turn or more is drawn as one single turn in its own direction. Its start
    // and end may coincide, so the difference of their angles cannot tell a whole ellipse from
    // nothing.
    if (std::abs(sweep) >= 2 * std::numbers::pi) dt = sweep > 0 ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    const QPointF now = path.currentPosition();
    // The centre is not given but follows from the current point lying at the start angle: from
    // (0, 50) with both radii 50 and a start of 180 degrees it is (50, 50).
    const QPointF centre(now.x() - rx * std::cos(t1), now.y() - ry * std::sin(t1));
    // Cubic pieces of at most a quarter turn each.
    const int pieces = std::max(1, int(std::ceil(std::abs(dt) / (std::numbers::pi / 2))));
    // A sweep of 270 degrees makes three pieces of 90. There is at least one piece, so a zero
    // sweep does not divide by zero.
    const double step = dt / pieces;
    // The length of the control handles, relative to the radius, that makes a cubic follow the
    // arc: about 0.5523 for a quarter turn. It takes the sign of the step, so the handles also
    // point the right way on a negative sweep.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double a = t1;
    for (int i = 0; i < pieces; ++i, a += step) {
        const double b = a + step;
        // The first control point lies forward along the tangent at the piece's start, the second
        // one back along the tangent at its end, so neighbouring pieces join smoothly.
        const QPointF p1(centre.x() + rx * (std::cos(a) - k * std::sin(a)), centre.y() + ry * (std::sin(a) + k * std::cos(a)));
        const QPointF p2(centre.x() + rx * (std::cos(b) + k * std::sin(b)), centre.y() + ry * (std::sin(b) - k * std::cos(b)));
        path.cubicTo(p1, p2, QPointF(centre.x() + rx * std::cos(b), centre.y() + ry * std::sin(b)));
    }
}

// Lays out one path and takes its steps from the caller's budget. When that runs out, the path
// keeps the steps drawn so far.
OutlinePath layOut(const ShapePath& source, const Guides& guides, QSizeF size, size_t& budget) {
    OutlinePath out;
    out.fill = source.fill;
    out.stroke = source.stroke;
    // A path with a space of its own is scaled onto the shape.
    const double sx = source.width > 0 ? size.width() / source.width : 1.0;
    // Each axis is scaled separately: a path height of 200 on a shape 100 high gives 0.5. Without
    // a height of its own the path's coordinates are already in the shape's units.
    const double sy = source.height > 0 ? size.height() / source.height : 1.0;
    // Reads the pair of operands at i and i + 1 as a scaled point; a missing one counts as 0.
    const auto point = [&](const ShapePathStep& s, size_t i) {
        const double x = i < s.args.size() ? guides.value(s.args[i]) : 0;
        const double y = i + 1 < s.args.size() ? guides.value(s.args[i + 1]) : 0;
        return QPointF(x * sx, y * sy);
    };
    QPainterPath& p = out.path;
    for (const ShapePathStep& s : source.steps) {
        // Tested before the decrement, since an unsigned count below 0 would wrap round to a huge
        // one.
        if (budget == 0) break;
        --budget;
        switch (s.op) {
            case ShapePathStep::Op::MoveTo: p.moveTo(point(s, 0)); break;
            case ShapePathStep::Op::LineTo: p.lineTo(point(s, 0)); break;
            // The control points come first and the end point last, each taking two operands,
            // hence the steps of two.
            case ShapePathStep::Op::QuadTo: p.quadTo(point(s, 0), point(s, 2)); break;
            case ShapePathStep::Op::CubicTo: p.cubicTo(point(s, 0), point(s, 2), point(s, 4)); break;
            case ShapePathStep::Op::ArcTo: {
                // The radii go through the same scaling as points, each along its own axis. The
                // angles are not scaled.
                const QPointF radii = point(s, 0);
                const double start = s.args.size() > 2 ? guides.value(s.args[2]) : 0;
                const double sweep = s.args.size() > 3 ? guides.value(s.args[3]) : 0;
                arcTo(p, std::abs(radii.x()), std::abs(radii.y()), radians(start), radians(sweep));
                break;
            }
            case ShapePathStep::Op::Close:
                p.closeSubpath();
                // One close step is enough to mark the path, even if another subpath follows it.
                out.closed = true;
                break;
        }
    }
    return out;
}

}  // namespace

std::vector<OutlinePath> shapeOutline(const ShapeGeometry& geometry, QSizeF size) {
    const ShapeGeometry* definition = &geometry;
    // A named preset supplies the guides, default adjust values and paths; from the geometry
    // itself only the adjust values are then used.
    if (!geometry.preset.isEmpty()) definition = &presetShape(geometry.preset);
    Guides guides(size.width(), size.height());
    // The file's adjust values go in first so that the defaults only fill the gaps. Without a
    // preset both loops walk the same list, and the second finds the names already there.
    for (const ShapeGuide& a : geometry.adjust) guides.define(a);
    for (const ShapeGuide& a : definition->adjust) guides.defineDefault(a);
    for (const ShapeGuide& g : definition->guides) guides.define(g);
    std::vector<OutlinePath> out;
    size_t budget = kMaxSteps;
    for (const ShapePath& path : definition->paths) {
        // Once the steps are used up the remaining paths are left out altogether, rather than
        // added empty.
        if (budget == 0) break;
        out.push_back(layOut(path, guides, size, budget));
    }
    return out;
}

}  // namespace pagrin::engine::render
