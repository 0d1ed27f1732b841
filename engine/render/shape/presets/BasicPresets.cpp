// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles, polygons and the other basic shapes.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Describes rectangles, polygons, frames and simple solids as one string of guides and paths.
// Adjustable shapes clamp their values first, scale them mostly by the shorter side ss, and mirror
// the result from the right and bottom edges. Polygons with hf or vf instead stretch a circle so
// that their corners touch the box. Shapes with shaded faces, such as bevel, cube and can, fill
// each face without stroke and draw the edges in a final unfilled path, so that a shared edge is
// stroked there and not by the fills.
const char* const kBasicPresets = R"(
#regular7
gd swd2 */ wd2 hf 100000
gd shd2 */ hd2 vf 100000
gd svc */ vc vf 100000
gd dx1 */ swd2 97493 100000
gd dx2 */ swd2 78183 100000
gd dx3 */ swd2 43388 100000
gd dy1 */ shd2 62349 100000
gd dy2 */ shd2 22252 100000
gd dy3 */ shd2 90097 100000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc 0 dx3
gd x4 +- hc dx3 0
gd x5 +- hc dx2 0
gd x6 +- hc dx1 0
gd y1 +- svc 0 dy1
gd y2 +- svc dy2 0
gd y3 +- svc dy3 0
#regular5
gd swd2 */ wd2 hf 100000
gd shd2 */ hd2 vf 100000
gd svc */ vc vf 100000
gd dx1 cos swd2 1080000
gd dx2 cos swd2 18360000
gd dy1 sin shd2 1080000
gd dy2 sin shd2 18360000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
gd x4 +- hc dx1 0
gd y1 +- svc 0 dy1
gd y2 +- svc 0 dy2
#sameSideCorners
av adj1 val 16667
av adj2 val 0
gd a1 pin 0 adj1 50000
gd a2 pin 0 adj2 50000
gd tx1 */ ss a1 100000
gd tx2 +- r 0 tx1
gd bx1 */ ss a2 100000
gd bx2 +- r 0 bx1
gd by1 +- b 0 bx1
@bevel
av adj val 12500
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path nostroke M x1 x1 L x2 x1 L x2 y2 L x1 y2 Z
path nostroke lightenLess M l t L r t L x2 x1 L x1 x1 Z
path nostroke darkenLess M l b L x1 y2 L x2 y2 L r b Z
path nostroke lighten M l t L x1 x1 L x1 y2 L l b Z
path nostroke darken M r t L r b L x2 y2 L x2 x1 Z
path nofill M l t L r t L r b L l b Z M x1 x1 L x2 x1 L x2 y2 L x1 y2 Z M l t L x1 x1
  M l b L x1 y2 M r t L x2 x1 M r b L x2 y2
@bracePair
av adj val 8333
gd a pin 0 adj 25000
gd x1 */ ss a 100000
gd x2 */ ss a 50000
gd x3 +- r 0 x2
gd x4 +- r 0 x1
gd y2 +- vc 0 x1
gd y3 +- vc x1 0
gd y4 +- b 0 x1
path nostroke M x2 b A x1 x1 cd4 cd4 L x1 y3 A x1 x1 0 -5400000 A x1 x1 cd4 -5400000
  L x1 x1 A x1 x1 cd2 cd4 L x3 t A x1 x1 3cd4 cd4 L x4 y2 A x1 x1 cd2 -5400000 A x1 x1 3cd4 -5400000
  L x4 y4 A x1 x1 0 cd4 Z
path nofill M x2 b A x1 x1 cd4 cd4 L x1 y3 A x1 x1 0 -5400000 A x1 x1 cd4 -5400000
  L x1 x1 A x1 x1 cd2 cd4 M x3 t A x1 x1 3cd4 cd4 L x4 y2 A x1 x1 cd2 -5400000 A x1 x1 3cd4 -5400000
  L x4 y4 A x1 x1 0 cd4
@bracketPair
av adj val 16667
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path nostroke M l x1 A x1 x1 cd2 cd4 L x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4
  L x1 b A x1 x1 cd4 cd4 Z
path nofill M x1 b A x1 x1 cd4 cd4 L l x1 A x1 x1 cd2 cd4 M x2 t A x1 x1 3cd4 cd4
  L r y2 A x1 x1 0 cd4
@can
av adj val 25000
gd maxAdj */ 50000 h ss
gd a pin 0 adj maxAdj
gd y1 */ ss a 200000
gd y2 +- y1 y1 0
gd y3 +- b 0 y1
path nostroke M l y1 A wd2 y1 cd2 -10800000 L r y3 A wd2 y1 0 cd2 Z
path nostroke lighten M l y1 A wd2 y1 cd2 cd2 A wd2 y1 0 cd2 Z
path nofill M r y1 A wd2 y1 0 cd2 A wd2 y1 cd2 cd2 L r y3 A wd2 y1 0 cd2 L l y1
@corner
av adj1 val 50000
av adj2 val 50000
gd maxAdj1 */ 100000 h ss
gd maxAdj2 */ 100000 w ss
gd a1 pin 0 adj1 maxAdj1
gd a2 pin 0 adj2 maxAdj2
gd x1 */ ss a2 100000
gd dy1 */ ss a1 100000
gd y1 +- b 0 dy1
path M l t L x1 t L x1 y1 L r y1 L r b L l b Z
@cube
av adj val 25000
gd a pin 0 adj 100000
gd y1 */ ss a 100000
gd y4 +- b 0 y1
gd y2 */ y4 1 2
gd y3 +/ y1 b 2
gd x4 +- r 0 y1
gd x2 */ x4 1 2
gd x3 +/ y1 r 2
path nostroke M l y1 L x4 y1 L x4 b L l b Z
path darkenLess nostroke M x4 y1 L r t L r y4 L x4 b Z
path lightenLess nostroke M l y1 L y1 t L r t L x4 y1 Z
path nofill M l y1 L y1 t L r t L r y4 L x4 b L l b Z M l y1 L x4 y1 L r t M x4 y1 L x4 b
@decagon
av vf val 105146
gd shd2 */ hd2 vf 100000
gd dx1 cos wd2 2160000
gd dx2 cos wd2 4320000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
gd x4 +- hc dx1 0
gd dy1 sin shd2 4320000
gd dy2 sin shd2 2160000
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dy2
gd y3 +- vc dy2 0
gd y4 +- vc dy1 0
path M l vc L x1 y2 L x2 y1 L x3 y1 L x4 y2 L r vc L x4 y3 L x3 y4 L x2 y4 L x1 y3 Z
@diagStripe
av adj val 50000
gd a pin 0 adj 100000
gd x2 */ w a 100000
gd y2 */ h a 100000
path M l y2 L x2 t L r t L l b Z
@diamond
path M l vc L hc t L r vc L hc b Z
@dodecagon
gd x1 */ w 2894 21600
gd x2 */ w 7906 21600
gd x3 */ w 13694 21600
gd x4 */ w 18706 21600
gd y1 */ h 2894 21600
gd y2 */ h 7906 21600
gd y3 */ h 13694 21600
gd y4 */ h 18706 21600
path M l y2 L x1 y1 L x2 t L x3 t L x4 y1 L r y2 L r y3 L x4 y4 L x3 b L x2 b L x1 y4 L l y3 Z
@ellipse
path M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
@foldedCorner
av adj val 16667
gd a pin 0 adj 50000
gd dy2 */ ss a 100000
gd dy1 */ dy2 1 5
gd x1 +- r 0 dy2
gd x2 +- x1 dy1 0
gd y2 +- b 0 dy2
gd y1 +- y2 dy1 0
path nostroke M l t L r t L r y2 L x1 b L l b Z
path nostroke darkenLess M x1 b L x2 y1 L r y2 Z
path nofill M x1 b L x2 y1 L r y2 L x1 b L l b L l t L r t L r y2
@frame
av adj1 val 12500
gd a1 pin 0 adj1 50000
gd x1 */ ss a1 100000
gd x4 +- r 0 x1
gd y4 +- b 0 x1
path M l t L r t L r b L l b Z M x1 x1 L x1 y4 L x4 y4 L x4 x1 Z
@halfFrame
av adj1 val 33333
av adj2 val 33333
gd maxAdj2 */ 100000 w ss
gd a2 pin 0 adj2 maxAdj2
gd x1 */ ss a2 100000
gd g1 */ h x1 w
gd g2 +- h 0 g1
gd maxAdj1 */ 100000 g2 ss
gd a1 pin 0 adj1 maxAdj1
gd y1 */ ss a1 100000
gd dx2 */ y1 w h
gd x2 +- r 0 dx2
gd dy2 */ x1 h w
gd y2 +- b 0 dy2
path M l t L r t L x2 y1 L x1 y1 L x1 y2 L l b Z
@heptagon
av hf val 102572
av vf val 105210
use regular7
path M x1 y2 L x2 y1 L hc t L x5 y1 L x6 y2 L x4 y3 L x3 y3 Z
@hexagon
av adj val 25000
av vf val 115470
gd maxAdj */ 50000 w ss
gd a pin 0 adj maxAdj
gd shd2 */ hd2 vf 100000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd dy1 sin shd2 3600000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
path M l vc L x1 y1 L x2 y1 L r vc L x2 y2 L x1 y2 Z
@nonIsoscelesTrapezoid
av adj1 val 25000
av adj2 val 25000
gd maxAdj */ 50000 w ss
gd a1 pin 0 adj1 maxAdj
gd a2 pin 0 adj2 maxAdj
gd x1 */ ss a1 200000
gd x2 */ ss a1 100000
gd dx3 */ ss a2 100000
gd x3 +- r 0 dx3
gd x4 +/ r x3 2
path M l b L x2 t L x3 t L r b Z
@octagon
av adj val 29289
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 L x1 t L x2 t L r x1 L r y2 L x2 b L x1 b L l y2 Z
@parallelogram
av adj val 25000
gd maxAdj */ 100000 w ss
gd a pin 0 adj maxAdj
gd x1 */ ss a 200000
gd x2 */ ss a 100000
gd x6 +- r 0 x1
gd x5 +- r 0 x2
path M l b L x2 t L r t L x5 b Z
@pentagon
av hf val 105146
av vf val 110557
use regular5
path M x1 y1 L hc t L x4 y1 L x3 y2 L x2 y2 Z
@plaque
av adj val 16667
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 A x1 x1 cd4 -5400000 L x2 t A x1 x1 cd2 -5400000 L r y2 A x1 x1 3cd4 -5400000
  L x1 b A x1 x1 0 -5400000 Z
@plus
av adj val 25000
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 L x1 x1 L x1 t L x2 t L x2 x1 L r x1 L r y2 L x2 y2 L x2 b L x1 b L x1 y2 L l y2 Z
@rect
path M l t L r t L r b L l b Z
@round1Rect
av adj val 16667
gd a pin 0 adj 50000
gd dx1 */ ss a 100000
gd x1 +- r 0 dx1
path M l t L x1 t A dx1 dx1 3cd4 cd4 L r b L l b Z
@round2DiagRect
av adj1 val 16667
av adj2 val 0
gd a1 pin 0 adj1 50000
gd a2 pin 0 adj2 50000
gd x1 */ ss a1 100000
gd y1 +- b 0 x1
gd a */ ss a2 100000
gd x2 +- r 0 a
gd y2 +- b 0 a
path M x1 t L x2 t A a a 3cd4 cd4 L r y1 A x1 x1 0 cd4 L a b A a a cd4 cd4 L l x1 A x1 x1 cd2 cd4 Z
@round2SameRect
use sameSideCorners
path M tx1 t L tx2 t A tx1 tx1 3cd4 cd4 L r by1 A bx1 bx1 0 cd4 L bx1 b A bx1 bx1 cd4 cd4
  L l tx1 A tx1 tx1 cd2 cd4 Z
@roundRect
av adj val 16667
gd a pin 0 adj 50000
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd y2 +- b 0 x1
path M l x1 A x1 x1 cd2 cd4 L x2 t A x1 x1 3cd4 cd4 L r y2 A x1 x1 0 cd4 L x1 b A x1 x1 cd4 cd4 Z
@rtTriangle
path M l b L l t L r b Z
@snip1Rect
av adj val 16667
gd a pin 0 adj 50000
gd dx1 */ ss a 100000
gd x1 +- r 0 dx1
path M l t L x1 t L r dx1 L r b L l b Z
@snip2DiagRect
av adj1 val 0
av adj2 val 16667
gd a1 pin 0 adj1 50000
gd a2 pin 0 adj2 50000
gd lx1 */ ss a1 100000
gd lx2 +- r 0 lx1
gd ly1 +- b 0 lx1
gd rx1 */ ss a2 100000
gd rx2 +- r 0 rx1
gd ry1 +- b 0 rx1
path M lx1 t L rx2 t L r rx1 L r ly1 L lx2 b L rx1 b L l ry1 L l lx1 Z
@snip2SameRect
use sameSideCorners
path M tx1 t L tx2 t L r tx1 L r by1 L bx2 b L bx1 b L l by1 L l tx1 Z
@snipRoundRect
av adj1 val 16667
av adj2 val 16667
gd a1 pin 0 adj1 50000
gd a2 pin 0 adj2 50000
gd x1 */ ss a1 100000
gd dx2 */ ss a2 100000
gd x2 +- r 0 dx2
path M x1 t L x2 t L r dx2 L r b L l b L l x1 A x1 x1 cd2 cd4 Z
@trapezoid
av adj val 25000
gd maxAdj */ 50000 w ss
gd a pin 0 adj maxAdj
gd x1 */ ss a 200000
gd x2 */ ss a 100000
gd x3 +- r 0 x2
gd x4 +- r 0 x1
path M l b L x2 t L x3 t L r b Z
@triangle
av adj val 50000
gd a pin 0 adj 100000
gd x1 */ w a 200000
gd x2 */ w a 100000
gd x3 +- x1 wd2 0
path M l b L x2 t L r b Z
)";

}  // namespace pagrin::engine::render
