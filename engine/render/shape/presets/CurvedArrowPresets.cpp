// SPDX-License-Identifier: GPL-3.0-or-later
// Curved arrows.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Draws four ribbon-like arrows from two equal half ellipses, the second shifted by the band
// thickness th. curvedEnd serves the down and up arrows and curvedSide the left and right ones,
// with width and height exchanged. The blocks give sizes only; each shape then anchors them to its
// own edge, as in y1 = b - ah or t + ah. Every shape has three paths: a plain fill, a darker fill
// for the turned side and an unfilled outline. A change in geometry has to reach all three or fill
// and outline part.
const char* const kCurvedArrowPresets = R"(
#curvedEnd
av adj1 val 25000
av adj2 val 50000
av adj3 val 25000
gd maxAdj2 */ 50000 w ss
gd a2 pin 0 adj2 maxAdj2
gd a1 pin 0 adj1 100000
gd th */ ss a1 100000
gd aw */ ss a2 100000
gd q1 +/ th aw 4
gd wR +- wd2 0 q1
gd q7 */ wR 2 1
gd q8 */ q7 q7 1
gd q9 */ th th 1
gd q10 +- q8 0 q9
gd q11 sqrt q10
gd idy */ q11 h q7
gd maxAdj3 */ 100000 idy ss
gd a3 pin 0 adj3 maxAdj3
gd ah */ ss adj3 100000
gd x3 +- wR th 0
gd q2 */ h h 1
gd q3 */ ah ah 1
gd q4 +- q2 0 q3
gd q5 sqrt q4
gd dx */ q5 wR h
gd x5 +- wR dx 0
gd x7 +- x3 dx 0
gd q6 +- aw 0 th
gd dh */ q6 1 2
gd x4 +- x5 0 dh
gd x8 +- x7 dh 0
gd aw2 */ aw 1 2
gd x6 +- r 0 aw2
#curvedSide
av adj1 val 25000
av adj2 val 50000
av adj3 val 25000
gd maxAdj2 */ 50000 h ss
gd a2 pin 0 adj2 maxAdj2
gd a1 pin 0 adj1 a2
gd th */ ss a1 100000
gd aw */ ss a2 100000
gd q1 +/ th aw 4
gd hR +- hd2 0 q1
gd q7 */ hR 2 1
gd q8 */ q7 q7 1
gd q9 */ th th 1
gd q10 +- q8 0 q9
gd q11 sqrt q10
gd idx */ q11 w q7
gd maxAdj3 */ 100000 idx ss
gd a3 pin 0 adj3 maxAdj3
gd ah */ ss a3 100000
gd y3 +- hR th 0
gd q2 */ w w 1
gd q3 */ ah ah 1
gd q4 +- q2 0 q3
gd q5 sqrt q4
gd dy */ q5 hR w
gd y5 +- hR dy 0
gd y7 +- y3 dy 0
gd q6 +- aw 0 th
gd dh */ q6 1 2
gd y4 +- y5 0 dh
gd y8 +- y7 dh 0
gd aw2 */ aw 1 2
gd y6 +- b 0 aw2
@curvedDownArrow
use curvedEnd
gd y1 +- b 0 ah
gd swAng at2 ah dx
gd mswAng +- 0 0 swAng
gd iy +- b 0 idy
gd ix +/ wR x3 2
gd q12 */ th 1 2
gd dang2 at2 idy q12
gd stAng +- 3cd4 swAng 0
gd stAng2 +- 3cd4 0 dang2
gd swAng2 +- dang2 0 cd4
gd swAng3 +- cd4 dang2 0
path nostroke M x6 b L x4 y1 L x5 y1 A wR h stAng mswAng L x3 t A wR h 3cd4 swAng L x8 y1 Z
path darkenLess nostroke M ix iy A wR h stAng2 swAng2 L l b A wR h cd2 swAng3 Z
path nofill M ix iy A wR h stAng2 swAng2 L l b A wR h cd2 cd4 L x3 t A wR h 3cd4 swAng
  L x8 y1 L x6 b L x4 y1 L x5 y1 A wR h stAng mswAng
@curvedLeftArrow
use curvedSide
gd x1 +- l ah 0
gd swAng at2 ah dy
gd mswAng +- 0 0 swAng
gd ix +- l idx 0
gd iy +/ hR y3 2
gd q12 */ th 1 2
gd dang2 at2 idx q12
gd swAng2 +- dang2 0 swAng
gd swAng3 +- swAng dang2 0
gd stAng3 +- 0 0 dang2
path nostroke M l y6 L x1 y4 L x1 y5 A w hR swAng swAng2 A w hR stAng3 swAng3 L x1 y8 Z
path darkenLess nostroke M r y3 A w hR 0 -5400000 L l t A w hR 3cd4 cd4 Z
path nofill M r y3 A w hR 0 -5400000 L l t A w hR 3cd4 cd4 L r y3 A w hR 0 swAng L x1 y8
  L l y6 L x1 y4 L x1 y5 A w hR swAng swAng2
@curvedRightArrow
use curvedSide
gd x1 +- r 0 ah
gd swAng at2 ah dy
gd stAng +- cd2 0 swAng
gd mswAng +- 0 0 swAng
gd ix +- r 0 idx
gd iy +/ hR y3 2
gd q12 */ th 1 2
gd dang2 at2 idx q12
gd swAng2 +- dang2 0 cd4
gd swAng3 +- cd4 dang2 0
gd stAng3 +- cd2 0 dang2
path nostroke M l hR A w hR cd2 mswAng L x1 y4 L r y6 L x1 y8 L x1 y7 A w hR stAng swAng Z
path darkenLess nostroke M r th A w hR 3cd4 swAng2 A w hR stAng3 swAng3 Z
path nofill M l hR A w hR cd2 mswAng L x1 y4 L r y6 L x1 y8 L x1 y7 A w hR stAng swAng
  L l hR A w hR cd2 cd4 L r th A w hR 3cd4 swAng2
@curvedUpArrow
use curvedEnd
gd y1 +- t ah 0
gd swAng at2 ah dx
gd mswAng +- 0 0 swAng
gd iy +- t idy 0
gd ix +/ wR x3 2
gd q12 */ th 1 2
gd dang2 at2 idy q12
gd swAng2 +- dang2 0 swAng
gd mswAng2 +- 0 0 swAng2
gd stAng3 +- cd4 0 swAng
gd swAng3 +- swAng dang2 0
gd stAng2 +- cd4 0 dang2
path nostroke M x6 t L x8 y1 L x7 y1 A wR h stAng3 swAng3 A wR h stAng2 swAng2 L x4 y1 Z
path darkenLess nostroke M wR b A wR h cd4 cd4 L th t A wR h cd2 -5400000 Z
path nofill M ix iy A wR h stAng2 swAng2 L x4 y1 L x6 t L x8 y1 L x7 y1 A wR h stAng3 swAng
  L wR b A wR h cd4 cd4 L th t A wR h cd2 -5400000
)";

}  // namespace pagrin::engine::render
