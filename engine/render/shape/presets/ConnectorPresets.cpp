// SPDX-License-Identifier: GPL-3.0-or-later
// Lines and connectors.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Draws lines and connectors, nearly all running from the top left corner to the bottom right;
// lineInv climbs from bottom left to top right. The digit in a bent or curved name counts its
// segments or bends, and from 3 upwards each step adds one adjust. Adjusts are not pinned, so
// -10000 on a width of 400 puts a bend at x = -40, outside the box. Curves join smoothly because
// the control points on both sides of a joint share its x or y: curvedConnector3 passes x2,vc
// between x2,hd4 and x2,y3.
const char* const kConnectorPresets = R"(
@bentConnector2
path nofill M l t L r t L r b
@bentConnector3
av adj1 val 50000
gd x1 */ w adj1 100000
path nofill M l t L x1 t L x1 b L r b
@bentConnector4
av adj1 val 50000
av adj2 val 50000
gd x1 */ w adj1 100000
gd x2 +/ x1 r 2
gd y2 */ h adj2 100000
gd y1 +/ t y2 2
path nofill M l t L x1 t L x1 y2 L r y2 L r b
@bentConnector5
av adj1 val 50000
av adj2 val 50000
av adj3 val 50000
gd x1 */ w adj1 100000
gd x3 */ w adj3 100000
gd x2 +/ x1 x3 2
gd y2 */ h adj2 100000
gd y1 +/ t y2 2
gd y3 +/ b y2 2
path nofill M l t L x1 t L x1 y2 L x3 y2 L x3 b L r b
@curvedConnector2
path nofill M l t C wd2 t r hd2 r b
@curvedConnector3
av adj1 val 50000
gd x2 */ w adj1 100000
gd x1 +/ l x2 2
gd x3 +/ r x2 2
gd y3 */ h 3 4
path nofill M l t C x1 t x2 hd4 x2 vc C x2 y3 x3 b r b
@curvedConnector4
av adj1 val 50000
av adj2 val 50000
gd x2 */ w adj1 100000
gd x1 +/ l x2 2
gd x3 +/ r x2 2
gd x4 +/ x2 x3 2
gd x5 +/ x3 r 2
gd y4 */ h adj2 100000
gd y1 +/ t y4 2
gd y2 +/ t y1 2
gd y3 +/ y1 y4 2
gd y5 +/ b y4 2
path nofill M l t C x1 t x2 y2 x2 y1 C x2 y3 x4 y4 x3 y4 C x5 y4 r y5 r b
@curvedConnector5
av adj1 val 50000
av adj2 val 50000
av adj3 val 50000
gd x3 */ w adj1 100000
gd x6 */ w adj3 100000
gd x1 +/ x3 x6 2
gd x2 +/ l x3 2
gd x4 +/ x3 x1 2
gd x5 +/ x6 x1 2
gd x7 +/ x6 r 2
gd y4 */ h adj2 100000
gd y1 +/ t y4 2
gd y2 +/ t y1 2
gd y3 +/ y1 y4 2
gd y5 +/ b y4 2
gd y6 +/ y5 y4 2
gd y7 +/ y5 b 2
path nofill M l t C x2 t x3 y2 x3 y1 C x3 y3 x4 y4 x1 y4 C x5 y4 x6 y6 x6 y5 C x6 y7 x7 b r b
@line
path M l t L r b
@lineInv
path M l b L r t
@straightConnector1
path nofill M l t L r b
)";

}  // namespace pagrin::engine::render
