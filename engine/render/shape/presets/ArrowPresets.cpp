// SPDX-License-Identifier: GPL-3.0-or-later
// Block arrows.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Describes block arrows as one string: straight, bent, notched, striped and multi-headed ones.
// Each @ shape clamps its adjust values, derives guide coordinates from them and ends in a single
// path. The clamps come first because later limits are built from earlier clamped values, and
// coordinates are computed only from the clamped results. The # fragment crossArms serves the two
// shapes with a central upward arm and a head on either side, and it expects adj1, adj2 and adj3
// to be declared before it is used.
const char* const kArrowPresets = R"(
#crossArms
gd a2 pin 0 adj2 50000
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd q1 +- 100000 0 maxAdj1
gd maxAdj3 */ q1 1 2
gd a3 pin 0 adj3 maxAdj3
gd x1 */ ss a3 100000
gd dx2 */ ss a2 100000
gd x2 +- hc 0 dx2
gd x5 +- hc dx2 0
gd dx3 */ ss a1 200000
gd x3 +- hc 0 dx3
gd x4 +- hc dx3 0
gd x6 +- r 0 x1
@bentArrow
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
av adj4 val 43750
gd a2 pin 0 adj2 50000
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd a3 pin 0 adj3 50000
gd th */ ss a1 100000
gd aw2 */ ss a2 100000
gd th2 */ th 1 2
gd dh2 +- aw2 0 th2
gd ah */ ss a3 100000
gd bw +- r 0 ah
gd bh +- b 0 dh2
gd bs min bw bh
gd maxAdj4 */ 100000 bs ss
gd a4 pin 0 adj4 maxAdj4
gd bd */ ss a4 100000
gd bd3 +- bd 0 th
gd bd2 max bd3 0
gd x3 +- th bd2 0
gd x4 +- r 0 ah
gd y3 +- dh2 th 0
gd y4 +- y3 dh2 0
gd y5 +- dh2 bd 0
gd y6 +- y3 bd2 0
path M l b L l y5 A bd bd cd2 cd4 L x4 dh2 L x4 t L r aw2 L x4 y4 L x4 y3 L x3 y3
  A bd2 bd2 3cd4 -5400000 L th b Z
@bentUpArrow
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
gd a1 pin 0 adj1 50000
gd a2 pin 0 adj2 50000
gd a3 pin 0 adj3 50000
gd y1 */ ss a3 100000
gd dx1 */ ss a2 50000
gd x1 +- r 0 dx1
gd dx3 */ ss a2 100000
gd x3 +- r 0 dx3
gd dx2 */ ss a1 200000
gd x2 +- x3 0 dx2
gd x4 +- x3 dx2 0
gd dy2 */ ss a1 100000
gd y2 +- b 0 dy2
gd x0 */ x4 1 2
gd y3 +/ y2 b 2
gd y15 +/ y1 b 2
path M l y2 L x2 y2 L x2 y1 L x1 y1 L x3 t L r y1 L x4 y1 L x4 b L l b Z
@chevron
av adj val 50000
gd maxAdj */ 100000 w ss
gd a pin 0 adj maxAdj
gd x1 */ ss a 100000
gd x2 +- r 0 x1
gd x3 */ x2 1 2
gd dx +- x2 0 x1
path M l t L x2 t L r vc L x2 b L l b L x1 vc Z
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
gd dy2 */ x1 dy1 wd2
gd y2 +- y1 dy2 0
path M l y1 L x1 y1 L x1 t L x2 t L x2 y1 L r y1 L hc b Z
@homePlate
av adj val 50000
gd maxAdj */ 100000 w ss
gd a pin 0 adj maxAdj
gd dx1 */ ss a 100000
gd x1 +- r 0 dx1
gd ir +/ x1 r 2
gd x2 */ x1 1 2
path M l t L x1 t L r vc L x1 b L l b Z
@leftArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 w ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd dx2 */ ss a2 100000
gd x2 +- l dx2 0
gd dy1 */ h a1 200000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
gd dx1 */ y1 dx2 hd2
gd x1 +- x2 0 dx1
path M l vc L x2 t L x2 y1 L r y1 L r y2 L x2 y2 L x2 b Z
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
gd dx1 */ y1 x2 hd2
gd x1 +- x2 0 dx1
gd x4 +- x3 dx1 0
path M l vc L x2 t L x2 y1 L x3 y1 L x3 t L r vc L x3 b L x3 y2 L x2 y2 L x2 b Z
@leftRightUpArrow
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
use crossArms
gd dy2 */ ss a2 50000
gd y2 +- b 0 dy2
gd y4 +- b 0 dx2
gd y3 +- y4 0 dx3
gd y5 +- y4 dx3 0
path M l y4 L x1 y2 L x1 y3 L x3 y3 L x3 x1 L x2 x1 L hc t L x5 x1 L x4 x1 L x4 y3
  L x6 y3 L x6 y2 L r y4 L x6 b L x6 y5 L x1 y5 L x1 b Z
@leftUpArrow
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
gd a2 pin 0 adj2 50000
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd maxAdj3 +- 100000 0 maxAdj1
gd a3 pin 0 adj3 maxAdj3
gd x1 */ ss a3 100000
gd dx2 */ ss a2 50000
gd x2 +- r 0 dx2
gd y2 +- b 0 dx2
gd dx4 */ ss a2 100000
gd x4 +- r 0 dx4
gd y4 +- b 0 dx4
gd dx3 */ ss a1 200000
gd x3 +- x4 0 dx3
gd x5 +- x4 dx3 0
gd y3 +- y4 0 dx3
gd y5 +- y4 dx3 0
path M l y4 L x1 y2 L x1 y3 L x3 y3 L x3 x1 L x2 x1 L x4 t L r x1 L x5 x1 L x5 y5 L x1 y5 L x1 b Z
@notchedRightArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 w ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd dx2 */ ss a2 100000
gd x2 +- r 0 dx2
gd dy1 */ h a1 200000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
gd x1 */ dy1 dx2 hd2
gd x3 +- r 0 x1
path M l y1 L x2 y1 L x2 t L r vc L x2 b L x2 y2 L l y2 L x1 vc Z
@quadArrow
av adj1 val 22500
av adj2 val 22500
av adj3 val 22500
use crossArms
gd y2 +- vc 0 dx2
gd y5 +- vc dx2 0
gd y3 +- vc 0 dx3
gd y4 +- vc dx3 0
gd y6 +- b 0 x1
path M l vc L x1 y2 L x1 y3 L x3 y3 L x3 x1 L x2 x1 L hc t L x5 x1 L x4 x1 L x4 y3
  L x6 y3 L x6 y2 L r vc L x6 y5 L x6 y4 L x4 y4 L x4 y6 L x5 y6 L hc b L x2 y6 L x3 y6
  L x3 y4 L x1 y4 L x1 y5 Z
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
gd dx2 */ y1 dx1 hd2
gd x2 +- x1 dx2 0
path M l y1 L x1 y1 L x1 t L r vc L x1 b L x1 y2 L l y2 Z
@stripedRightArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 84375 w ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd x4 */ ss 5 32
gd dx5 */ ss a2 100000
gd x5 +- r 0 dx5
gd dy1 */ h a1 200000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
gd dx6 */ dy1 dx5 hd2
gd x6 +- r 0 dx6
path M l y1 L ssd32 y1 L ssd32 y2 L l y2 Z M ssd16 y1 L ssd8 y1 L ssd8 y2 L ssd16 y2
  Z M x4 y1 L x5 y1 L x5 t L r vc L x5 b L x5 y2 L x4 y2 Z
@swooshArrow
av adj1 val 25000
av adj2 val 16667
gd a1 pin 1 adj1 75000
gd maxAdj2 */ 70000 w ss
gd a2 pin 0 adj2 maxAdj2
gd ad1 */ h a1 100000
gd ad2 */ ss a2 100000
gd xB +- r 0 ad2
gd yB +- t ssd8 0
gd alfa */ cd4 1 14
gd dx0 tan ssd8 alfa
gd xC +- xB 0 dx0
gd dx1 tan ad1 alfa
gd yF +- yB ad1 0
gd xF +- xB dx1 0
gd xE +- xF dx0 0
gd yE +- yF ssd8 0
gd dy2 +- yE 0 t
gd dy22 */ dy2 1 2
gd dy3 */ h 1 20
gd yD +- t dy22 dy3
gd dy4 */ hd6 1 1
gd yP1 +- hd6 dy4 0
gd xP1 val wd6
gd dy5 */ hd6 1 2
gd yP2 +- yF dy5 0
gd xP2 val wd4
path M l b Q xP1 yP1 xB yB L xC t L r yD L xE yE L xF yF Q xP2 yP2 l b Z
@upDownArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 50000 h ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd y2 */ ss a2 100000
gd y3 +- b 0 y2
gd dx1 */ w a1 200000
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
gd dy1 */ x1 y2 wd2
gd y1 +- y2 0 dy1
gd y4 +- y3 dy1 0
path M l y2 L hc t L r y2 L x2 y2 L x2 y3 L r y3 L hc b L l y3 L x1 y3 L x1 y2 Z
@upArrow
av adj1 val 50000
av adj2 val 50000
gd maxAdj2 */ 100000 h ss
gd a1 pin 0 adj1 100000
gd a2 pin 0 adj2 maxAdj2
gd dy2 */ ss a2 100000
gd y2 +- t dy2 0
gd dx1 */ w a1 200000
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
gd dy1 */ x1 dy2 wd2
gd y1 +- y2 0 dy1
path M l y2 L hc t L r y2 L x2 y2 L x2 b L x1 b L x1 y2 Z
@uturnArrow
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
av adj4 val 43750
av adj5 val 75000
gd a2 pin 0 adj2 25000
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd q2 */ a1 ss h
gd q3 +- 100000 0 q2
gd maxAdj3 */ q3 h ss
gd a3 pin 0 adj3 maxAdj3
gd q1 +- a3 a1 0
gd minAdj5 */ q1 ss h
gd a5 pin minAdj5 adj5 100000
gd th */ ss a1 100000
gd aw2 */ ss a2 100000
gd th2 */ th 1 2
gd dh2 +- aw2 0 th2
gd y5 */ h a5 100000
gd ah */ ss a3 100000
gd y4 +- y5 0 ah
gd x9 +- r 0 dh2
gd bw */ x9 1 2
gd bs min bw y4
gd maxAdj4 */ bs 100000 ss
gd a4 pin 0 adj4 maxAdj4
gd bd */ ss a4 100000
gd bd3 +- bd 0 th
gd bd2 max bd3 0
gd x3 +- th bd2 0
gd x8 +- r 0 aw2
gd x6 +- x8 0 aw2
gd x7 +- x6 dh2 0
gd x4 +- x9 0 bd
gd x5 +- x7 0 bd2
gd cx +/ th x7 2
path M l b L l bd A bd bd cd2 cd4 L x4 t A bd bd 3cd4 cd4 L x9 y4 L r y4 L x8 y5 L x6 y4
  L x7 y4 L x7 x3 A bd2 bd2 0 -5400000 L x3 th A bd2 bd2 3cd4 -5400000 L th b Z
)";

}  // namespace pagrin::engine::render
