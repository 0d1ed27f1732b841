// SPDX-License-Identifier: GPL-3.0-or-later
// Arrow callouts.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Describes callout boxes with one, two or four arrows as one string of guide formulas and paths.
// Blocks headed by # are fragments that a shape or another fragment pulls in with "use"; blocks
// headed by @ are the shapes. A shape clamps its adjust values, turns them into coordinates and
// joins those in a path. Order matters: both stem fragments read a1, a2, q2 and adj4, so these
// must be set before the "use" line, and they leave behind the x or y positions of shaft and head.
const char* const kArrowCalloutPresets = R"(
#sideArrowStem
gd maxAdj4 +- 100000 0 q2
gd a4 pin 0 adj4 maxAdj4
gd dy1 */ ss a2 100000
gd dy2 */ ss a1 200000
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dy2
gd y3 +- vc dy2 0
gd y4 +- vc dy1 0
#endArrowStem
gd maxAdj4 +- 100000 0 q2
gd a4 pin 0 adj4 maxAdj4
gd dx1 */ ss a2 100000
gd dx2 */ ss a1 200000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
gd x4 +- hc dx1 0
#endArrowCallout
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
av adj4 val 64977
gd maxAdj2 */ 50000 w ss
gd a2 pin 0 adj2 maxAdj2
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd maxAdj3 */ 100000 h ss
gd a3 pin 0 adj3 maxAdj3
gd q2 */ a3 ss h
use endArrowStem
#sideArrowCallout
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
av adj4 val 64977
gd maxAdj2 */ 50000 h ss
gd a2 pin 0 adj2 maxAdj2
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd maxAdj3 */ 100000 w ss
gd a3 pin 0 adj3 maxAdj3
gd q2 */ a3 ss w
use sideArrowStem
@downArrowCallout
use endArrowCallout
gd dy3 */ ss a3 100000
gd y3 +- b 0 dy3
gd y2 */ h a4 100000
gd y1 */ y2 1 2
path M l t L r t L r y2 L x3 y2 L x3 y3 L x4 y3 L hc b L x1 y3 L x2 y3 L x2 y2 L l y2 Z
@leftArrowCallout
use sideArrowCallout
gd x1 */ ss a3 100000
gd dx2 */ w a4 100000
gd x2 +- r 0 dx2
gd x3 +/ x2 r 2
path M l vc L x1 y1 L x1 y2 L x2 y2 L x2 t L r t L r b L x2 b L x2 y3 L x1 y3 L x1 y4 Z
@leftRightArrowCallout
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
av adj4 val 48123
gd maxAdj2 */ 50000 h ss
gd a2 pin 0 adj2 maxAdj2
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd maxAdj3 */ 50000 w ss
gd a3 pin 0 adj3 maxAdj3
gd q2 */ a3 ss wd2
use sideArrowStem
gd x1 */ ss a3 100000
gd x4 +- r 0 x1
gd dx2 */ w a4 200000
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
path M l vc L x1 y1 L x1 y2 L x2 y2 L x2 t L x3 t L x3 y2 L x4 y2 L x4 y1 L r vc L x4 y4
  L x4 y3 L x3 y3 L x3 b L x2 b L x2 y3 L x1 y3 L x1 y4 Z
@quadArrowCallout
av adj1 val 18515
av adj2 val 18515
av adj3 val 18515
av adj4 val 48123
gd a2 pin 0 adj2 50000
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd maxAdj3 +- 50000 0 a2
gd a3 pin 0 adj3 maxAdj3
gd q2 */ a3 2 1
gd maxAdj4 +- 100000 0 q2
gd a4 pin a1 adj4 maxAdj4
gd dx2 */ ss a2 100000
gd dx3 */ ss a1 200000
gd ah */ ss a3 100000
gd dx1 */ w a4 200000
gd dy1 */ h a4 200000
gd x8 +- r 0 ah
gd x2 +- hc 0 dx1
gd x7 +- hc dx1 0
gd x3 +- hc 0 dx2
gd x6 +- hc dx2 0
gd x4 +- hc 0 dx3
gd x5 +- hc dx3 0
gd y8 +- b 0 ah
gd y2 +- vc 0 dy1
gd y7 +- vc dy1 0
gd y3 +- vc 0 dx2
gd y6 +- vc dx2 0
gd y4 +- vc 0 dx3
gd y5 +- vc dx3 0
path M l vc L ah y3 L ah y4 L x2 y4 L x2 y2 L x4 y2 L x4 ah L x3 ah L hc t L x6 ah
  L x5 ah L x5 y2 L x7 y2 L x7 y4 L x8 y4 L x8 y3 L r vc L x8 y6 L x8 y5 L x7 y5 L x7 y7
  L x5 y7 L x5 y8 L x6 y8 L hc b L x3 y8 L x4 y8 L x4 y7 L x2 y7 L x2 y5 L ah y5 L ah y6
  Z
@rightArrowCallout
use sideArrowCallout
gd dx3 */ ss a3 100000
gd x3 +- r 0 dx3
gd x2 */ w a4 100000
gd x1 */ x2 1 2
path M l t L x2 t L x2 y2 L x3 y2 L x3 y1 L r vc L x3 y4 L x3 y3 L x2 y3 L x2 b L l b Z
@upArrowCallout
use endArrowCallout
gd y1 */ ss a3 100000
gd dy2 */ h a4 100000
gd y2 +- b 0 dy2
gd y3 +/ y2 b 2
path M l y2 L x2 y2 L x2 y1 L x1 y1 L hc t L x4 y1 L x3 y1 L x3 y2 L r y2 L r b L l b Z
@upDownArrowCallout
av adj1 val 25000
av adj2 val 25000
av adj3 val 25000
av adj4 val 48123
gd maxAdj2 */ 50000 w ss
gd a2 pin 0 adj2 maxAdj2
gd maxAdj1 */ a2 2 1
gd a1 pin 0 adj1 maxAdj1
gd maxAdj3 */ 50000 h ss
gd a3 pin 0 adj3 maxAdj3
gd q2 */ a3 ss hd2
use endArrowStem
gd y1 */ ss a3 100000
gd y4 +- b 0 y1
gd dy2 */ h a4 200000
gd y2 +- vc 0 dy2
gd y3 +- vc dy2 0
path M l y2 L x2 y2 L x2 y1 L x1 y1 L hc t L x4 y1 L x3 y1 L x3 y2 L r y2 L r y3 L x3 y3
  L x3 y4 L x4 y4 L hc b L x1 y4 L x2 y4 L x2 y3 L l y3 Z
)";

}  // namespace pagrin::engine::render
