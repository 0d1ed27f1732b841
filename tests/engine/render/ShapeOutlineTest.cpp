// SPDX-License-Identifier: GPL-3.0-or-later
// The outlines of preset and freeform geometries (ECMA-376 Part 1 §20.1.9) at a given size.
#include <gtest/gtest.h>

#include "engine/render/shape/ShapeOutline.h"

using namespace pagrin::engine;
using namespace pagrin::engine::render;

namespace {

ShapeGeometry preset(const char* name, std::vector<ShapeGuide> adjust = {}) {
    ShapeGeometry g;
    g.preset = QString::fromLatin1(name);
    g.adjust = std::move(adjust);
    return g;
}

bool filledAt(const std::vector<OutlinePath>& outline, QPointF p) {
    for (const OutlinePath& path : outline)
        if (path.fill != ShapePath::Fill::None && path.path.contains(p)) return true;
    return false;
}

// Points inside and outside each shape drawn over 200 x 100.
TEST(ShapeOutlineTest, PresetsCoverWhatTheirGeometrySays) {
    struct Case {
        const char* name;
        std::vector<ShapeGuide> adjust;
        QPointF inside;
        QPointF outside;
    };
    const Case cases[] = {
        {"rect", {}, {2, 2}, {-1, 50}},
        {"ellipse", {}, {100, 50}, {8, 8}},
        {"roundRect", {}, {100, 2}, {1, 1}},
        {"triangle", {}, {100, 10}, {20, 10}},
        {"triangle", {{QStringLiteral("adj"), QStringLiteral("val 0")}}, {5, 10}, {150, 10}},  // apex at the left
        {"diamond", {}, {100, 50}, {20, 10}},
        {"rightArrow", {}, {190, 50}, {190, 10}},
        {"wedgeRectCallout", {}, {100, 50}, {150, 110}},
        {"wedgeRoundRectCallout", {}, {100, 50}, {1, 1}},
        {"can", {}, {100, 50}, {1, 1}},
        {"bracketPair", {}, {100, 50}, {0.5, 0.5}},
        // Arrows: the heads, the notches and the bends.
        {"bentArrow", {}, {185, 25}, {100, 90}},
        {"quadArrow", {}, {100, 50}, {10, 10}},
        {"chevron", {}, {100, 50}, {10, 50}},
        {"notchedRightArrow", {}, {100, 50}, {5, 50}},
        {"rightArrowCallout", {}, {50, 50}, {190, 10}},
        // Callouts and flowchart symbols.
        {"cloudCallout", {}, {100, 50}, {2, 2}},
        {"borderCallout1", {}, {100, 50}, {-1, -1}},
        {"flowChartDelay", {}, {5, 5}, {195, 5}},
        {"flowChartOffpageConnector", {}, {100, 90}, {5, 98}},
        // Stars and banners (star32's path runs over several lines of the definitions).
        {"star4", {}, {100, 50}, {60, 20}},
        {"star32", {}, {100, 50}, {5, 5}},
        {"wave", {}, {100, 50}, {5, 2}},
        // Basic shapes: holes, notches, cut corners.
        {"donut", {}, {10, 50}, {100, 50}},
        {"frame", {}, {5, 50}, {100, 50}},
        {"heart", {}, {100, 60}, {100, 10}},
        {"mathPlus", {}, {100, 50}, {30, 20}},
        {"snip1Rect", {}, {5, 5}, {198, 2}},
        {"round1Rect", {}, {1, 1}, {199, 1}},
        {"unknownPresetName", {}, {2, 2}, {-1, -1}},  // drawn as a rectangle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outline = shapeOutline(preset(c.name, c.adjust), QSizeF(200, 100));
        ASSERT_FALSE(outline.empty());
        EXPECT_TRUE(filledAt(outline, c.inside));
        EXPECT_FALSE(filledAt(outline, c.outside));
    }
    // The callout's tail reaches below the box, towards the left (adj1 -20833, adj2 62500).
    EXPECT_TRUE(filledAt(shapeOutline(preset("wedgeRectCallout"), QSizeF(200, 100)), QPointF(60, 108)));
}

// The arc preset's default is a quarter from the top round to the right, stroked open.
TEST(ShapeOutlineTest, ArcIsAQuarterFromTopToRight) {
    const auto outline = shapeOutline(preset("arc"), QSizeF(200, 100));
    ASSERT_EQ(outline.size(), 2u);
    const QPainterPath& stroke = outline[1].path;
    EXPECT_FALSE(outline[1].closed);
    EXPECT_NEAR(stroke.pointAtPercent(0).x(), 100, 0.5);
    EXPECT_NEAR(stroke.pointAtPercent(0).y(), 0, 0.5);
    EXPECT_NEAR(stroke.pointAtPercent(1).x(), 200, 0.5);
    EXPECT_NEAR(stroke.pointAtPercent(1).y(), 50, 0.5);
}

// A freeform's guides use the formula operators; its path space is scaled onto the shape.
TEST(ShapeOutlineTest, FreeformGuidesAndPathSpace) {
    ShapeGeometry g;
    g.preset.clear();
    g.guides = {{QStringLiteral("half"), QStringLiteral("*/ w 1 2")},
                {QStringLiteral("x"), QStringLiteral("+- half 10 0")},
                {QStringLiteral("y"), QStringLiteral("pin 0 500 100")},
                {QStringLiteral("z"), QStringLiteral("?: -1 5 7")}};
    ShapePath path;
    path.width = 100;
    path.height = 100;
    using Op = ShapePathStep::Op;
    path.steps = {{Op::MoveTo, {QStringLiteral("0"), QStringLiteral("0")}},
                  {Op::LineTo, {QStringLiteral("x"), QStringLiteral("y")}},
                  {Op::LineTo, {QStringLiteral("z"), QStringLiteral("nonsense")}}};
    g.paths.push_back(path);
    const auto outline = shapeOutline(g, QSizeF(400, 200));
    ASSERT_EQ(outline.size(), 1u);
    const QPainterPath& p = outline[0].path;
    ASSERT_EQ(p.elementCount(), 3);
    // x = 400 / 2 + 10 in the path's space of 100 wide, scaled by 4; y pinned to 100, scaled by 2.
    EXPECT_DOUBLE_EQ(p.elementAt(1).x, 210 * 4);
    EXPECT_DOUBLE_EQ(p.elementAt(1).y, 200);
    EXPECT_DOUBLE_EQ(p.elementAt(2).x, 28);  // ?: takes its third operand for a value not above 0
    EXPECT_DOUBLE_EQ(p.elementAt(2).y, 0);   // a name that is no guide reads 0
}

}  // namespace
