// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/PresetShapes.h"

#include <QHash>
#include <QStringList>

namespace pagrin::engine::render {

namespace {

// The definitions, in a short form of the standard's own XML (presetShapeDefinitions.xml of
// ECMA-376 Part 1): "@name" opens a shape; "av name formula" is an adjust value with its
// default, "gd name formula" a guide; "use name" takes both lists of a shape defined above;
// "path" opens a path, with "nofill", "nostroke", "lighten", "darkenLess" (and the like),
// "w=N h=N" as its attributes say; then its steps: M x y (moveTo), L x y (lnTo),
// A wR hR stAng swAng (arcTo), Q and C (quadBezTo, cubicBezTo with their points), Z (close).
constexpr const char* kDefinitions = R"(
@rect
path M l t L r t L r b L l b Z
@roundRect
av adj val 16667
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 A x1 x1 cd2 cd4 L x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4 L x1 b A x1 x1 cd4 cd4 Z
@ellipse
path M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
@triangle
av adj val 50000
gd a pin 0 adj 100000
gd x1 */ w a 100000
path M l b L x1 t L r b Z
@rtTriangle
path M l b L l t L r b Z
@diamond
path M l vc L hc t L r vc L hc b Z
@parallelogram
av adj val 25000
gd maxAdj */ 100000 w ss
gd a pin 0 adj maxAdj
gd x2 */ ss a 100000
gd x5 +- r 0 x2
path M l b L x2 t L r t L x5 b Z
@trapezoid
av adj val 25000
gd maxAdj */ 50000 w ss
gd a pin 0 adj maxAdj
gd x2 */ ss a 100000
gd x3 +- r 0 x2
path M l b L x2 t L x3 t L r b Z
@pentagon
gd y1 */ h 38197 100000
gd x1 */ w 19098 100000
gd x2 */ w 80902 100000
path M hc t L r y1 L x2 b L x1 b L l y1 Z
@hexagon
av adj val 25000
gd maxAdj */ 50000 w ss
gd a pin 0 adj maxAdj
gd x1 */ ss a 100000
gd x2 +- r 0 x1
path M l vc L x1 t L x2 t L r vc L x2 b L x1 b Z
@octagon
av adj val 29289
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 L x1 t L x2 t L r x1 L r y2 L x2 b L x1 b L l y2 Z
@homePlate
av adj val 50000
gd maxAdj */ 100000 w ss
gd a pin 0 adj maxAdj
gd dx1 */ ss a 100000
gd x1 +- r 0 dx1
path M l t L x1 t L r vc L x1 b L l b Z
@chevron
av adj val 50000
gd maxAdj */ 100000 w ss
gd a pin 0 adj maxAdj
gd x1 */ ss a 100000
gd x2 +- r 0 x1
path M l t L x2 t L r vc L x2 b L l b L x1 vc Z
@plus
av adj val 25000
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 L x1 x1 L x1 t L x2 t L x2 x1 L r x1 L r y2 L x2 y2 L x2 b L x1 b L x1 y2 L l y2 Z
@star5
path w=100000 h=100000 M 50000 0 L 61803 38197 L 100000 38197 L 69098 61803 L 80902 100000 L 50000 76393 L 19098 100000 L 30902 61803 L 0 38197 L 38197 38197 Z
@rightArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 w ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd dx1 */ ss a2 100000
gd x1 +- r 0 dx1
gd dy1 */ h a1 200000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
path M l y1 L x1 y1 L x1 t L r vc L x1 b L x1 y2 L l y2 Z
@leftArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 w ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd x2 */ ss a2 100000
gd dy1 */ h a1 200000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
path M l vc L x2 t L x2 y1 L r y1 L r y2 L x2 y2 L x2 b Z
@upArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 h ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd y2 */ ss a2 100000
gd dx1 */ w a1 200000
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
path M l y2 L hc t L r y2 L x2 y2 L x2 b L x1 b L x1 y2 Z
@downArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 h ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd dy1 */ ss a2 100000
gd y1 +- b 0 dy1
gd dx1 */ w a1 200000
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
path M l y1 L x1 y1 L x1 t L x2 t L x2 y1 L r y1 L hc b Z
@leftRightArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 50000 w ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd x2 */ ss a2 100000
gd x3 +- r 0 x2
gd dy */ h a1 200000
gd y1 +- vc 0 dy
gd y2 +- vc dy 0
path M l vc L x2 t L x2 y1 L x3 y1 L x3 t L r vc L x3 b L x3 y2 L x2 y2 L x2 b Z
@line
path nofill M l t L r b
@bentConnector3
av adj1 val 50000
gd x1 */ w adj1 100000
path nofill M l t L x1 t L x1 b L r b
@arc
av adj1 val 16200000
av adj2 val 0
gd stAng pin 0 adj1 21599999
gd enAng pin 0 adj2 21599999
gd sw11 +- enAng 0 stAng
gd sw12 +- sw11 21600000 0
gd swAng ?: sw11 sw11 sw12
gd wt1 sin wd2 stAng
gd ht1 cos hd2 stAng
gd dx1 cat2 wd2 ht1 wt1
gd dy1 sat2 hd2 ht1 wt1
gd x1 +- hc dx1 0
gd y1 +- vc dy1 0
path nostroke M x1 y1 A wd2 hd2 stAng swAng L hc vc Z
path nofill M x1 y1 A wd2 hd2 stAng swAng
@flowChartTerminator
path w=21600 h=21600 M 3475 0 L 18125 0 A 3475 10800 3cd4 cd2 L 3475 21600 A 3475 10800 cd4 cd2 Z
@wedgeRectCallout
av adj1 val -20833
av adj2 val 62500
gd dxPos */ w adj1 100000
gd dyPos */ h adj2 100000
gd xPos +- hc dxPos 0
gd yPos +- vc dyPos 0
gd dq */ dxPos h w
gd ady abs dyPos
gd adq abs dq
gd dz +- ady 0 adq
gd xg1 ?: dxPos 7 2
gd xg2 ?: dxPos 10 5
gd x1 */ w xg1 12
gd x2 */ w xg2 12
gd yg1 ?: dyPos 7 2
gd yg2 ?: dyPos 10 5
gd y1 */ h yg1 12
gd y2 */ h yg2 12
gd t1 ?: dxPos l xPos
gd xl ?: dz l t1
gd t2 ?: dyPos x1 xPos
gd xt ?: dz t2 x1
gd t3 ?: dxPos xPos r
gd xr ?: dz r t3
gd t4 ?: dyPos xPos x1
gd xb ?: dz t4 x1
gd t5 ?: dxPos y1 yPos
gd yl ?: dz y1 t5
gd t6 ?: dyPos t yPos
gd yt ?: dz t6 t
gd t7 ?: dxPos yPos y1
gd yr ?: dz y1 t7
gd t8 ?: dyPos yPos b
gd yb ?: dz t8 b
path M l t L x1 t L xt yt L x2 t L r t L r y1 L xr yr L r y2 L r b L x2 b L xb yb L x1 b L l b L l y2 L xl yl L l y1 Z
@wedgeRoundRectCallout
use wedgeRectCallout
av adj3 val 16667
gd u1 */ ss adj3 100000
gd u2 +- r 0 u1
gd v2 +- b 0 u1
path M l u1 A u1 u1 cd2 cd4 L x1 t L xt yt L x2 t L u2 t A u1 u1 3cd4 cd4 L r y1 L xr yr L r y2 L r v2 A u1 u1 0 cd4 L x2 b L xb yb L x1 b L u1 b A u1 u1 cd4 cd4 L l y2 L xl yl L l y1 Z
@bracketPair
av adj val 16667
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path nostroke M l x1 A x1 x1 cd2 cd4 L x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4 L x1 b A x1 x1 cd4 cd4 Z
path nofill M x1 b A x1 x1 cd4 cd4 L l x1 A x1 x1 cd2 cd4 M x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4
@leftBracket
av adj val 8333
gd maxAdj */ 50000 h ss
gd a pin 0 adj maxAdj
gd y1 */ ss a 100000
path nostroke M r b A w y1 cd4 cd4 L l y1 A w y1 cd2 cd4 Z
path nofill M r b A w y1 cd4 cd4 L l y1 A w y1 cd2 cd4
@rightBracket
av adj val 8333
gd maxAdj */ 50000 h ss
gd a pin 0 adj maxAdj
gd y1 */ ss a 100000
gd y2 +- b 0 y1
path nostroke M l t A w y1 3cd4 cd4 L r y2 A w y1 0 cd4 Z
path nofill M l t A w y1 3cd4 cd4 L r y2 A w y1 0 cd4
@can
av adj val 25000
gd maxAdj */ 50000 h ss
gd a pin 0 adj maxAdj
gd y1 */ ss a 200000
gd y3 +- b 0 y1
path nostroke M l y1 A wd2 y1 cd2 -10800000 L r y3 A wd2 y1 0 cd2 Z
path lighten nostroke M l y1 A wd2 y1 cd2 cd2 A wd2 y1 0 cd2 Z
path nofill M r y1 A wd2 y1 0 cd2 A wd2 y1 cd2 cd2 L r y3 A wd2 y1 0 cd2 L l y1
@cube
av adj val 25000
gd a pin 0 adj 100000
gd y1 */ ss a 100000
gd y4 +- b 0 y1
gd x4 +- r 0 y1
path nostroke M l y1 L x4 y1 L x4 b L l b Z
path darkenLess nostroke M x4 y1 L r t L r y4 L x4 b Z
path lightenLess nostroke M l y1 L y1 t L r t L x4 y1 Z
path nofill M l y1 L y1 t L r t L r y4 L x4 b L l b Z M l y1 L x4 y1 L r t M x4 y1 L x4 b
)";

// Names whose outline is, at this engine's level of detail, one of the shapes above.
constexpr std::pair<const char*, const char*> kSameOutline[] = {
    {"straightConnector1", "line"},       {"flowChartProcess", "rect"},
    {"flowChartAlternateProcess", "roundRect"}, {"flowChartDecision", "diamond"},
    {"flowChartConnector", "ellipse"},    {"flowChartMagneticDisk", "can"},
    {"wedgeEllipseCallout", "ellipse"},   {"cloudCallout", "ellipse"},
    {"bentConnector2", "bentConnector3"}, {"curvedConnector3", "bentConnector3"},
    {"snip1Rect", "rect"},                {"flowChartManualInput", "rect"},
    {"regularPentagon", "pentagon"},      {"flowChartPredefinedProcess", "rect"},
};

ShapePathStep::Op opOf(QStringView token, bool& isOp) {
    isOp = token.size() == 1 && QStringLiteral("MLAQCZ").contains(token[0]);
    if (!isOp) return ShapePathStep::Op::MoveTo;
    switch (token[0].unicode()) {
        case 'L': return ShapePathStep::Op::LineTo;
        case 'A': return ShapePathStep::Op::ArcTo;
        case 'Q': return ShapePathStep::Op::QuadTo;
        case 'C': return ShapePathStep::Op::CubicTo;
        case 'Z': return ShapePathStep::Op::Close;
        default: return ShapePathStep::Op::MoveTo;
    }
}

void readPath(const QStringList& tokens, ShapeGeometry& shape) {
    ShapePath path;
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        bool isOp = false;
        const ShapePathStep::Op op = opOf(t, isOp);
        if (isOp) {
            path.steps.push_back({op, {}});
        } else if (!path.steps.empty()) {
            path.steps.back().args.push_back(t);
        } else if (t == u"nofill") {
            path.fill = ShapePath::Fill::None;
        } else if (t == u"nostroke") {
            path.stroke = false;
        } else if (t == u"lighten") {
            path.fill = ShapePath::Fill::Lighten;
        } else if (t == u"lightenLess") {
            path.fill = ShapePath::Fill::LightenLess;
        } else if (t == u"darken") {
            path.fill = ShapePath::Fill::Darken;
        } else if (t == u"darkenLess") {
            path.fill = ShapePath::Fill::DarkenLess;
        } else if (t.startsWith(u"w=")) {
            path.width = t.mid(2).toDouble();
        } else if (t.startsWith(u"h=")) {
            path.height = t.mid(2).toDouble();
        }
    }
    shape.paths.push_back(std::move(path));
}

QHash<QString, ShapeGeometry> readDefinitions() {
    QHash<QString, ShapeGeometry> out;
    ShapeGeometry* current = nullptr;
    for (const QString& line : QString::fromLatin1(kDefinitions).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'@')) {
            current = &out[line.mid(1).trimmed()];
            current->preset.clear();
            continue;
        }
        if (!current) continue;
        const QStringList tokens = line.split(u' ', Qt::SkipEmptyParts);
        if (tokens.size() >= 3 && (tokens[0] == u"av" || tokens[0] == u"gd")) {
            ShapeGuide guide{tokens[1], tokens.mid(2).join(u' ')};
            (tokens[0] == u"av" ? current->adjust : current->guides).push_back(std::move(guide));
        } else if (tokens.size() == 2 && tokens[0] == u"use") {
            const ShapeGeometry base = out.value(tokens[1]);
            current->adjust.insert(current->adjust.end(), base.adjust.begin(), base.adjust.end());
            current->guides.insert(current->guides.end(), base.guides.begin(), base.guides.end());
        } else if (!tokens.isEmpty() && tokens[0] == u"path") {
            readPath(tokens, *current);
        }
    }
    for (const auto& [alias, original] : kSameOutline) out.insert(QString::fromLatin1(alias), out.value(QString::fromLatin1(original)));
    return out;
}

const QHash<QString, ShapeGeometry>& definitions() {
    static const QHash<QString, ShapeGeometry> all = readDefinitions();
    return all;
}

}  // namespace

const ShapeGeometry& presetShape(QStringView name) {
    const auto& all = definitions();
    const auto found = all.constFind(name.toString());
    return found != all.constEnd() ? *found : *all.constFind(QStringLiteral("rect"));
}

bool isKnownPreset(QStringView name) { return definitions().contains(name.toString()); }

}  // namespace pagrin::engine::render
