// SPDX-License-Identifier: GPL-3.0-or-later
// Callouts: wedges, cloud, line callouts.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Describes callout shapes as text. A # section holds shared adjust defaults and guide formulas,
// and an @ section builds one shape from them with use lines and path lines. Boxed callouts with
// leader lines take x1 y1 to x4 y4 from the calloutLegs blocks, while wedge and cloud callouts
// start from a tip, xPos yPos, placed relative to the box centre. Guides build on earlier ones, so
// a use line has to come before the formulas and paths that read its names.
const char* const kCalloutPresets = R"(
#calloutLegs1
av adj1 val 18750
av adj2 val -8333
av adj3 val 112500
av adj4 val -38333
gd y1 */ h adj1 100000
gd x1 */ w adj2 100000
gd y2 */ h adj3 100000
gd x2 */ w adj4 100000
#wedgePoint
av adj1 val -20833
av adj2 val 62500
gd dxPos */ w adj1 100000
gd dyPos */ h adj2 100000
gd xPos +- hc dxPos 0
gd yPos +- vc dyPos 0
#wedgeTail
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
#legGuides
gd y1 */ h adj1 100000
gd x1 */ w adj2 100000
gd y2 */ h adj3 100000
gd x2 */ w adj4 100000
gd y3 */ h adj5 100000
gd x3 */ w adj6 100000
#calloutLegs2
av adj1 val 18750
av adj2 val -8333
av adj3 val 18750
av adj4 val -16667
av adj5 val 112500
av adj6 val -46667
use legGuides
#calloutLegs3
av adj1 val 18750
av adj2 val -8333
av adj3 val 18750
av adj4 val -16667
av adj5 val 100000
av adj6 val -16667
av adj7 val 112963
av adj8 val -8333
use legGuides
gd y4 */ h adj7 100000
gd x4 */ w adj8 100000
@accentBorderCallout1
use calloutLegs1
path M l t L r t L r b L l b Z
path nofill M x1 t Z L x1 b
path nofill M x1 y1 L x2 y2
@accentBorderCallout2
use calloutLegs2
path M l t L r t L r b L l b Z
path nofill M x1 t Z L x1 b
path nofill M x1 y1 L x2 y2 L x3 y3
@accentBorderCallout3
use calloutLegs3
path M l t L r t L r b L l b Z
path nofill M x1 t Z L x1 b
path nofill M x1 y1 L x2 y2 L x3 y3 L x4 y4
@accentCallout1
use calloutLegs1
path nostroke M l t L r t L r b L l b Z
path nofill M x1 t Z L x1 b
path nofill M x1 y1 L x2 y2
@accentCallout2
use calloutLegs2
path nostroke M l t L r t L r b L l b Z
path nofill M x1 t Z L x1 b
path nofill M x1 y1 L x2 y2 L x3 y3
@accentCallout3
use calloutLegs3
path nostroke M l t L r t L r b L l b Z
path nofill M x1 t Z L x1 b
path nofill M x1 y1 L x2 y2 L x3 y3 L x4 y4
@borderCallout1
use calloutLegs1
path M l t L r t L r b L l b Z
path nofill M x1 y1 L x2 y2
@callout1
use calloutLegs1
path nostroke M l t L r t L r b L l b Z
path nofill M x1 y1 L x2 y2
@borderCallout2
use calloutLegs2
path M l t L r t L r b L l b Z
path nofill M x1 y1 L x2 y2 L x3 y3
@callout2
use calloutLegs2
path nostroke M l t L r t L r b L l b Z
path nofill M x1 y1 L x2 y2 L x3 y3
@borderCallout3
use calloutLegs3
path M l t L r t L r b L l b Z
path nofill M x1 y1 L x2 y2 L x3 y3 L x4 y4
@callout3
use calloutLegs3
path nostroke M l t L r t L r b L l b Z
path nofill M x1 y1 L x2 y2 L x3 y3 L x4 y4
@cloudCallout
use wedgePoint
gd ht cat2 hd2 dxPos dyPos
gd wt sat2 wd2 dxPos dyPos
gd g2 cat2 wd2 ht wt
gd g3 sat2 hd2 ht wt
gd g4 +- hc g2 0
gd g5 +- vc g3 0
gd g6 +- g4 0 xPos
gd g7 +- g5 0 yPos
gd g8 mod g6 g7 0
gd g9 */ ss 6600 21600
gd g10 +- g8 0 g9
gd g11 */ g10 1 3
gd g12 */ ss 1800 21600
gd g13 +- g11 g12 0
gd g14 */ g13 g6 g8
gd g15 */ g13 g7 g8
gd g16 +- g14 xPos 0
gd g17 +- g15 yPos 0
gd g18 */ ss 4800 21600
gd g19 */ g11 2 1
gd g20 +- g18 g19 0
gd g21 */ g20 g6 g8
gd g22 */ g20 g7 g8
gd g23 +- g21 xPos 0
gd g24 +- g22 yPos 0
gd g25 */ ss 1200 21600
gd g26 */ ss 600 21600
gd x23 +- xPos g26 0
gd x24 +- g16 g25 0
gd x25 +- g23 g12 0
use cloudOutline
path M x23 yPos A g26 g26 0 21600000 Z
path M x24 g17 A g25 g25 0 21600000 Z
path M x25 g24 A g12 g12 0 21600000 Z
use cloudFolds
@wedgeEllipseCallout
use wedgePoint
gd sdx */ dxPos h 1
gd sdy */ dyPos w 1
gd pang at2 sdx sdy
gd stAng +- pang 660000 0
gd enAng +- pang 0 660000
gd dx1 cos wd2 stAng
gd dy1 sin hd2 stAng
gd x1 +- hc dx1 0
gd y1 +- vc dy1 0
gd dx2 cos wd2 enAng
gd dy2 sin hd2 enAng
gd x2 +- hc dx2 0
gd y2 +- vc dy2 0
gd stAng1 at2 dx1 dy1
gd enAng1 at2 dx2 dy2
gd swAng1 +- enAng1 0 stAng1
gd swAng2 +- swAng1 21600000 0
gd swAng ?: swAng1 swAng1 swAng2
path M xPos yPos L x1 y1 A wd2 hd2 stAng1 swAng Z
@wedgeRectCallout
use wedgePoint
gd dx +- xPos 0 hc
gd dy +- yPos 0 vc
use wedgeTail
path M l t L x1 t L xt yt L x2 t L r t L r y1 L xr yr L r y2 L r b L x2 b L xb yb
  L x1 b L l b L l y2 L xl yl L l y1 Z
@wedgeRoundRectCallout
av adj1 val -20833
av adj2 val 62500
av adj3 val 16667
gd dxPos */ w adj1 100000
gd dyPos */ h adj2 100000
gd xPos +- hc dxPos 0
gd yPos +- vc dyPos 0
use wedgeTail
gd u1 */ ss adj3 100000
gd u2 +- r 0 u1
gd v2 +- b 0 u1
path M l u1 A u1 u1 cd2 cd4 L x1 t L xt yt L x2 t L u2 t A u1 u1 3cd4 cd4 L r y1 L xr yr
  L r y2 L r v2 A u1 u1 0 cd4 L x2 b L xb yb L x1 b L u1 b A u1 u1 cd4 cd4 L l y2
  L xl yl L l y1 Z
)";

}  // namespace pagrin::engine::render
