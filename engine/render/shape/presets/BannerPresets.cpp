// SPDX-License-Identifier: GPL-3.0-or-later
// Ribbons, scrolls and waves.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Describes ribbons, scrolls and waves as one string of guides and paths. Shapes that differ only
// in direction or in the number of waves share their clamps and cut positions through # fragments,
// then add their own coordinates. The ribbons and scrolls are drawn in layers: a fill without
// stroke, a darker fill for the folds or rolled ends, and last an unfilled outline that also
// carries the fold lines. A moved corner must therefore be changed in every layer that passes
// through it, or fill and outline come apart. The waves need just one path.
const char* const kBannerPresets = R"(
#waveCrest
gd y1 */ h a1 100000
gd dy2 */ y1 10 3
gd y2 +- y1 0 dy2
gd y3 +- y1 dy2 0
gd y4 +- b 0 y1
gd y5 +- y4 0 dy2
gd y6 +- y4 dy2 0
gd dx1 */ w a2 100000
gd of2 */ w a2 50000
gd x1 abs dx1
#ellipseRibbonCuts
av adj1 val 25000
av adj2 val 50000
av adj3 val 12500
gd a1 pin 0 adj1 100000
gd a2 pin 25000 adj2 75000
gd q10 +- 100000 0 a1
gd q11 */ q10 1 2
gd q12 +- a1 0 q11
gd minAdj3 max 0 q12
gd a3 pin minAdj3 adj3 a1
gd dx2 */ w a2 200000
gd x2 +- hc 0 dx2
gd x3 +- x2 wd8 0
gd x4 +- r 0 x3
gd x5 +- r 0 x2
gd x6 +- r 0 wd8
gd dy1 */ h a3 100000
gd f1 */ 4 dy1 w
gd q1 */ x3 x3 w
gd q2 +- x3 0 q1
#scrollRolls
av adj val 12500
gd a pin 0 adj 25000
gd ch */ ss a 100000
gd ch2 */ ch 1 2
gd ch4 */ ch 1 4
#ribbonCuts
av adj1 val 16667
av adj2 val 50000
gd a1 pin 0 adj1 33333
gd a2 pin 25000 adj2 75000
gd x10 +- r 0 wd8
gd dx2 */ w a2 200000
gd x2 +- hc 0 dx2
gd x9 +- hc dx2 0
gd x3 +- x2 wd32 0
gd x8 +- x9 0 wd32
gd x5 +- x2 wd8 0
gd x6 +- x9 0 wd8
gd x4 +- x5 0 wd32
gd x7 +- x6 wd32 0
@doubleWave
av adj1 val 6250
av adj2 val 0
gd a1 pin 0 adj1 12500
gd a2 pin -10000 adj2 10000
use waveCrest
gd dx2 ?: of2 0 of2
gd x2 +- l 0 dx2
gd dx8 ?: of2 of2 0
gd x8 +- r 0 dx8
gd dx3 +/ dx2 x8 6
gd x3 +- x2 dx3 0
gd dx4 +/ dx2 x8 3
gd x4 +- x2 dx4 0
gd x5 +/ x2 x8 2
gd x6 +- x5 dx3 0
gd x7 +/ x6 x8 2
gd x9 +- l dx8 0
gd x15 +- r dx2 0
gd x10 +- x9 dx3 0
gd x11 +- x9 dx4 0
gd x12 +/ x9 x15 2
gd x13 +- x12 dx3 0
gd x14 +/ x13 x15 2
path M x2 y1 C x3 y2 x4 y3 x5 y1 C x6 y2 x7 y3 x8 y1 L x15 y4 C x14 y6 x13 y5 x12 y4
  C x11 y6 x10 y5 x9 y4 Z
@ellipseRibbon
use ellipseRibbonCuts
gd y1 */ f1 q2 1
gd cx1 */ x3 1 2
gd cy1 */ f1 cx1 1
gd cx2 +- r 0 cx1
gd q1 */ h a1 100000
gd dy3 +- q1 0 dy1
gd q3 */ x2 x2 w
gd q4 +- x2 0 q3
gd q5 */ f1 q4 1
gd y3 +- q5 dy3 0
gd q6 +- dy1 dy3 y3
gd q7 +- q6 dy1 0
gd cy3 +- q7 dy3 0
gd rh +- b 0 q1
gd q8 */ dy1 14 16
gd y2 +/ q8 rh 2
gd y5 +- q5 rh 0
gd y6 +- y3 rh 0
gd cx4 */ x2 1 2
gd q9 */ f1 cx4 1
gd cy4 +- q9 rh 0
gd cx5 +- r 0 cx4
gd cy6 +- cy3 rh 0
gd y7 +- y1 dy3 0
gd cy7 +- q1 q1 y7
gd y8 +- b 0 dy1
path nostroke M l t Q cx1 cy1 x3 y1 L x2 y3 Q hc cy3 x5 y3 L x4 y1 Q cx2 cy1 r t L x6 y2
  L r rh Q cx5 cy4 x5 y5 L x5 y6 Q hc cy6 x2 y6 L x2 y5 Q cx4 cy4 l rh L wd8 y2 Z
path darkenLess nostroke M x3 y7 L x3 y1 L x2 y3 Q hc cy3 x5 y3 L x4 y1 L x4 y7 Q hc cy7 x3 y7 Z
path nofill M l t Q cx1 cy1 x3 y1 L x2 y3 Q hc cy3 x5 y3 L x4 y1 Q cx2 cy1 r t L x6 y2
  L r rh Q cx5 cy4 x5 y5 L x5 y6 Q hc cy6 x2 y6 L x2 y5 Q cx4 cy4 l rh L wd8 y2 Z
  M x2 y5 L x2 y3 M x5 y3 L x5 y5 M x3 y1 L x3 y7 M x4 y7 L x4 y1
@ellipseRibbon2
use ellipseRibbonCuts
gd u1 */ f1 q2 1
gd y1 +- b 0 u1
gd cx1 */ x3 1 2
gd cu1 */ f1 cx1 1
gd cy1 +- b 0 cu1
gd cx2 +- r 0 cx1
gd q1 */ h a1 100000
gd dy3 +- q1 0 dy1
gd q3 */ x2 x2 w
gd q4 +- x2 0 q3
gd q5 */ f1 q4 1
gd u3 +- q5 dy3 0
gd y3 +- b 0 u3
gd q6 +- dy1 dy3 u3
gd q7 +- q6 dy1 0
gd cu3 +- q7 dy3 0
gd cy3 +- b 0 cu3
gd rh +- b 0 q1
gd q8 */ dy1 14 16
gd u2 +/ q8 rh 2
gd y2 +- b 0 u2
gd u5 +- q5 rh 0
gd y5 +- b 0 u5
gd u6 +- u3 rh 0
gd y6 +- b 0 u6
gd cx4 */ x2 1 2
gd q9 */ f1 cx4 1
gd cu4 +- q9 rh 0
gd cy4 +- b 0 cu4
gd cx5 +- r 0 cx4
gd cu6 +- cu3 rh 0
gd cy6 +- b 0 cu6
gd u7 +- u1 dy3 0
gd y7 +- b 0 u7
gd cu7 +- q1 q1 u7
gd cy7 +- b 0 cu7
path nostroke M l b Q cx1 cy1 x3 y1 L x2 y3 Q hc cy3 x5 y3 L x4 y1 Q cx2 cy1 r b L x6 y2
  L r q1 Q cx5 cy4 x5 y5 L x5 y6 Q hc cy6 x2 y6 L x2 y5 Q cx4 cy4 l q1 L wd8 y2 Z
path darkenLess nostroke M x3 y7 L x3 y1 L x2 y3 Q hc cy3 x5 y3 L x4 y1 L x4 y7 Q hc cy7 x3 y7 Z
path nofill M l b L wd8 y2 L l q1 Q cx4 cy4 x2 y5 L x2 y6 Q hc cy6 x5 y6 L x5 y5 Q cx5 cy4 r q1
  L x6 y2 L r b Q cx2 cy1 x4 y1 L x5 y3 Q hc cy3 x2 y3 L x3 y1 Q cx1 cy1 l b Z M x2 y3
  L x2 y5 M x5 y5 L x5 y3 M x3 y7 L x3 y1 M x4 y1 L x4 y7
@horizontalScroll
use scrollRolls
gd y3 +- ch ch2 0
gd y4 +- ch ch 0
gd y6 +- b 0 ch
gd y7 +- b 0 ch2
gd y5 +- y6 0 ch2
gd x3 +- r 0 ch
gd x4 +- r 0 ch2
path nostroke M r ch2 A ch2 ch2 0 cd4 L x4 ch2 A ch4 ch4 0 cd2 L x3 ch L ch2 ch A ch2 ch2 3cd4 -5400000
  L l y7 A ch2 ch2 cd2 -10800000 L ch y6 L x4 y6 A ch2 ch2 cd4 -5400000 Z M ch2 y4
  A ch2 ch2 cd4 -5400000 A ch4 ch4 0 -10800000 Z
path darkenLess nostroke M ch2 y4 A ch2 ch2 cd4 -5400000 A ch4 ch4 0 -10800000 Z M x4 ch
  A ch2 ch2 cd4 -16200000 A ch4 ch4 cd2 -10800000 Z
path nofill M l y3 A ch2 ch2 cd2 cd4 L x3 ch L x3 ch2 A ch2 ch2 cd2 cd2 L r y5 A ch2 ch2 0 cd4
  L ch y6 L ch y7 A ch2 ch2 0 cd2 Z M x3 ch L x4 ch A ch2 ch2 cd4 -5400000 M x4 ch
  L x4 ch2 A ch4 ch4 0 cd2 M ch2 y4 L ch2 y3 A ch4 ch4 cd2 cd2 A ch2 ch2 0 cd2 M ch y3
  L ch y6
@leftRightRibbon
av adj1 val 50000
av adj2 val 50000
av adj3 val 16667
gd a3 pin 0 adj3 33333
gd maxAdj1 +- 100000 0 a3
gd a1 pin 0 adj1 maxAdj1
gd w1 +- wd2 0 wd32
gd maxAdj2 */ 100000 w1 ss
gd a2 pin 0 adj2 maxAdj2
gd x1 */ ss a2 100000
gd x4 +- r 0 x1
gd dy1 */ h a1 200000
gd dy2 */ h a3 -200000
gd ly1 +- vc dy2 dy1
gd ry4 +- vc dy1 dy2
gd ly2 +- ly1 dy1 0
gd ry3 +- b 0 ly2
gd ly4 */ ly2 2 1
gd ry1 +- b 0 ly4
gd ly3 +- ly4 0 ly1
gd ry2 +- b 0 ly3
gd hR */ a3 ss 400000
gd x2 +- hc 0 wd32
gd x3 +- hc wd32 0
gd y1 +- ly1 hR 0
gd y2 +- ry2 0 hR
path nostroke M l ly2 L x1 t L x1 ly1 L hc ly1 A wd32 hR 3cd4 cd2 A wd32 hR 3cd4 -10800000
  L x4 ry2 L x4 ry1 L r ry3 L x4 b L x4 ry4 L hc ry4 A wd32 hR cd4 cd4 L x2 ly3 L x1 ly3
  L x1 ly4 Z
path nostroke darkenLess M x3 y1 A wd32 hR 0 cd4 A wd32 hR 3cd4 -10800000 L x3 ry2 Z
path nofill M l ly2 L x1 t L x1 ly1 L hc ly1 A wd32 hR 3cd4 cd2 A wd32 hR 3cd4 -10800000
  L x4 ry2 L x4 ry1 L r ry3 L x4 b L x4 ry4 L hc ry4 A wd32 hR cd4 cd4 L x2 ly3 L x1 ly3
  L x1 ly4 Z M x3 y1 L x3 ry2 M x2 y2 L x2 ly3
@ribbon
use ribbonCuts
gd y1 */ h a1 200000
gd y2 */ h a1 100000
gd y4 +- b 0 y2
gd y3 */ y4 1 2
gd hR */ h a1 400000
gd y5 +- b 0 hR
gd y6 +- y2 0 hR
path nostroke M l t L x4 t A wd32 hR 3cd4 cd2 L x3 y1 A wd32 hR 3cd4 -10800000 L x8 y2
  A wd32 hR cd4 -10800000 L x7 y1 A wd32 hR cd4 cd2 L r t L x10 y3 L r y4 L x9 y4
  L x9 y5 A wd32 hR 0 cd4 L x3 b A wd32 hR cd4 cd4 L x2 y4 L l y4 L wd8 y3 Z
path darkenLess nostroke M x5 hR A wd32 hR 0 cd4 L x3 y1 A wd32 hR 3cd4 -10800000
  L x5 y2 Z M x6 hR A wd32 hR cd2 -5400000 L x8 y1 A wd32 hR 3cd4 cd2 L x6 y2 Z
path nofill M l t L x4 t A wd32 hR 3cd4 cd2 L x3 y1 A wd32 hR 3cd4 -10800000 L x8 y2
  A wd32 hR cd4 -10800000 L x7 y1 A wd32 hR cd4 cd2 L r t L x10 y3 L r y4 L x9 y4
  L x9 y5 A wd32 hR 0 cd4 L x3 b A wd32 hR cd4 cd4 L x2 y4 L l y4 L wd8 y3 Z M x5 hR
  L x5 y2 M x6 y2 L x6 hR M x2 y4 L x2 y6 M x9 y6 L x9 y4
@ribbon2
use ribbonCuts
gd dy1 */ h a1 200000
gd y1 +- b 0 dy1
gd dy2 */ h a1 100000
gd y2 +- b 0 dy2
gd y4 +- t dy2 0
gd y3 +/ y4 b 2
gd hR */ h a1 400000
gd y6 +- b 0 hR
gd y7 +- y1 0 hR
path nostroke M l b L x4 b A wd32 hR cd4 -10800000 L x3 y1 A wd32 hR cd4 cd2 L x8 y2
  A wd32 hR 3cd4 cd2 L x7 y1 A wd32 hR 3cd4 -10800000 L r b L x10 y3 L r y4 L x9 y4
  L x9 hR A wd32 hR 0 -5400000 L x3 t A wd32 hR 3cd4 -5400000 L x2 y4 L l y4 L wd8 y3
  Z
path darkenLess nostroke M x5 y6 A wd32 hR 0 -5400000 L x3 y1 A wd32 hR cd4 cd2 L x5 y2
  Z M x6 y6 A wd32 hR cd2 cd4 L x8 y1 A wd32 hR cd4 -10800000 L x6 y2 Z
path nofill M l b L wd8 y3 L l y4 L x2 y4 L x2 hR A wd32 hR cd2 cd4 L x8 t A wd32 hR 3cd4 cd4
  L x9 y4 L x9 y4 L r y4 L x10 y3 L r b L x7 b A wd32 hR cd4 cd2 L x8 y1 A wd32 hR cd4 -10800000
  L x3 y2 A wd32 hR 3cd4 -10800000 L x4 y1 A wd32 hR 3cd4 cd2 Z M x5 y2 L x5 y6 M x6 y6
  L x6 y2 M x2 y7 L x2 y4 M x9 y4 L x9 y7
@verticalScroll
use scrollRolls
gd x3 +- ch ch2 0
gd x4 +- ch ch 0
gd x6 +- r 0 ch
gd x7 +- r 0 ch2
gd x5 +- x6 0 ch2
gd y3 +- b 0 ch
gd y4 +- b 0 ch2
path nostroke M ch2 b A ch2 ch2 cd4 -5400000 L ch2 y4 A ch4 ch4 cd4 -10800000 L ch y3
  L ch ch2 A ch2 ch2 cd2 cd4 L x7 t A ch2 ch2 3cd4 cd2 L x6 ch L x6 y4 A ch2 ch2 0 cd4
  Z M x4 ch2 A ch2 ch2 0 cd4 A ch4 ch4 cd4 cd2 Z
path darkenLess nostroke M x4 ch2 A ch2 ch2 0 cd4 A ch4 ch4 cd4 cd2 Z M ch y4 A ch2 ch2 0 3cd4
  A ch4 ch4 3cd4 cd2 Z
path nofill M ch y3 L ch ch2 A ch2 ch2 cd2 cd4 L x7 t A ch2 ch2 3cd4 cd2 L x6 ch L x6 y4
  A ch2 ch2 0 cd4 L ch2 b A ch2 ch2 cd4 cd2 Z M x3 t A ch2 ch2 3cd4 cd2 A ch4 ch4 cd4 cd2
  L x4 ch2 M x6 ch L x3 ch M ch2 y3 A ch4 ch4 3cd4 cd2 L ch y4 M ch2 b A ch2 ch2 cd4 -5400000
  L ch y3
@wave
av adj1 val 12500
av adj2 val 0
gd a1 pin 0 adj1 20000
gd a2 pin -10000 adj2 10000
use waveCrest
gd dx2 ?: of2 0 of2
gd x2 +- l 0 dx2
gd dx5 ?: of2 of2 0
gd x5 +- r 0 dx5
gd dx3 +/ dx2 x5 3
gd x3 +- x2 dx3 0
gd x4 +/ x3 x5 2
gd x6 +- l dx5 0
gd x10 +- r dx2 0
gd x7 +- x6 dx3 0
gd x8 +/ x7 x10 2
gd x9 +- r 0 x1
path M x2 y1 C x3 y2 x4 y3 x5 y1 L x10 y4 C x8 y6 x7 y5 x6 y4 Z
)";

}  // namespace pagrin::engine::render
