// SPDX-License-Identifier: GPL-3.0-or-later
// Chart marks, tabs, gears and the funnel.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Draws chart marks, corner tabs, a funnel and two gears. The gears take most of the text: gearRim
// turns the pinned adjusts into the rim radii and the half angle of a tooth, and gearTooth works
// out the corners of tooth 1. The other teeth are computed the same way or mirrored across the
// box, and one path joins them with rim arcs. The pins must come before gearRim, and gearRim
// before gearTooth, which reuses the name a1 for an angle.
const char* const kOtherPresets = R"(
#gearRim
gd th */ ss a1 100000
gd lFD */ ss a2 100000
gd th2 */ th 1 2
gd l2 */ lFD 1 2
gd l3 +- th2 l2 0
gd rh +- hd2 0 th
gd rw +- wd2 0 th
gd dr +- rw 0 rh
gd maxr ?: dr rh rw
gd ha at2 maxr l3
#gearTooth
gd ta11 cos rw aA1
gd ta12 sin rh aA1
gd bA1 at2 ta11 ta12
gd cta1 cos rh bA1
gd sta1 sin rw bA1
gd ma1 mod cta1 sta1 0
gd na1 */ rw rh ma1
gd dxa1 cos na1 bA1
gd dya1 sin na1 bA1
gd xA1 +- hc dxa1 0
gd yA1 +- vc dya1 0
gd td11 cos rw aD1
gd td12 sin rh aD1
gd bD1 at2 td11 td12
gd ctd1 cos rh bD1
gd std1 sin rw bD1
gd md1 mod ctd1 std1 0
gd nd1 */ rw rh md1
gd dxd1 cos nd1 bD1
gd dyd1 sin nd1 bD1
gd xD1 +- hc dxd1 0
gd yD1 +- vc dyd1 0
gd xAD1 +- xA1 0 xD1
gd yAD1 +- yA1 0 yD1
gd lAD1 mod xAD1 yAD1 0
gd a1 at2 yAD1 xAD1
gd dxF1 sin lFD a1
gd dyF1 cos lFD a1
gd xF1 +- xD1 dxF1 0
gd yF1 +- yD1 dyF1 0
gd xE1 +- xA1 0 dxF1
gd yE1 +- yA1 0 dyF1
gd yC1t sin th a1
gd xC1t cos th a1
gd yC1 +- yF1 yC1t 0
gd xC1 +- xF1 0 xC1t
gd yB1 +- yE1 yC1t 0
gd xB1 +- xE1 0 xC1t
@chartPlus
path w=10 h=10 nofill M 5 0 L 5 10 M 0 5 L 10 5
path w=10 h=10 nostroke M 0 0 L 0 10 L 10 10 L 10 0 Z
@chartStar
path w=10 h=10 nofill M 0 0 L 10 10 M 0 10 L 10 0 M 5 0 L 5 10
path w=10 h=10 nostroke M 0 0 L 0 10 L 10 10 L 10 0 Z
@chartX
path w=10 h=10 nofill M 0 0 L 10 10 M 0 10 L 10 0
path w=10 h=10 nostroke M 0 0 L 0 10 L 10 10 L 10 0 Z
@cornerTabs
gd md mod w h 0
gd dx */ 1 md 20
gd y1 +- 0 b dx
gd x1 +- 0 r dx
path M l t L dx t L l dx Z
path M l y1 L dx b L l b Z
path M x1 t L r t L r dx Z
path M r y1 L r b L x1 b Z
@funnel
gd d */ ss 1 20
gd rw2 +- wd2 0 d
gd rh2 +- hd4 0 d
gd t1 cos wd2 480000
gd t2 sin hd4 480000
gd da at2 t1 t2
gd 2da */ da 2 1
gd stAng1 +- cd2 0 da
gd swAng1 +- cd2 2da 0
gd swAng3 +- cd2 0 2da
gd rw3 */ wd2 1 4
gd rh3 */ hd4 1 4
gd ct1 cos hd4 stAng1
gd st1 sin wd2 stAng1
gd m1 mod ct1 st1 0
gd n1 */ wd2 hd4 m1
gd dx1 cos n1 stAng1
gd dy1 sin n1 stAng1
gd x1 +- hc dx1 0
gd y1 +- hd4 dy1 0
gd ct3 cos rh3 da
gd st3 sin rw3 da
gd m3 mod ct3 st3 0
gd n3 */ rw3 rh3 m3
gd dx3 cos n3 da
gd dy3 sin n3 da
gd x3 +- hc dx3 0
gd vc3 +- b 0 rh3
gd y2 +- vc3 dy3 0
gd x2 +- wd2 0 rw2
gd cd */ cd2 2 1
path M x1 y1 A wd2 hd4 stAng1 swAng1 L x3 y2 A rw3 rh3 da swAng3 Z M x2 hd4 A rw2 rh2 cd2 -21600000
  Z
@gear6
av adj1 val 15000
av adj2 val 3526
gd a1 pin 0 adj1 20000
gd a2 pin 0 adj2 5358
use gearRim
gd aA1 +- 19800000 0 ha
gd aD1 +- 19800000 ha 0
use gearTooth
gd aD6 +- 3cd4 ha 0
gd td61 cos rw aD6
gd td62 sin rh aD6
gd bD6 at2 td61 td62
gd ctd6 cos rh bD6
gd std6 sin rw bD6
gd md6 mod ctd6 std6 0
gd nd6 */ rw rh md6
gd dxd6 cos nd6 bD6
gd dyd6 sin nd6 bD6
gd xD6 +- hc dxd6 0
gd yD6 +- vc dyd6 0
gd xA6 +- hc 0 dxd6
gd xF6 +- xD6 0 lFD
gd xE6 +- xA6 lFD 0
gd yC6 +- yD6 0 th
gd swAng1 +- bA1 0 bD6
gd aA2 +- 1800000 0 ha
gd aD2 +- 1800000 ha 0
gd ta21 cos rw aA2
gd ta22 sin rh aA2
gd bA2 at2 ta21 ta22
gd yA2 +- h 0 yD1
gd td21 cos rw aD2
gd td22 sin rh aD2
gd bD2 at2 td21 td22
gd yD2 +- h 0 yA1
gd yC2 +- h 0 yB1
gd yB2 +- h 0 yC1
gd xB2 val xC1
gd swAng2 +- bA2 0 bD1
gd aD3 +- cd4 ha 0
gd td31 cos rw aD3
gd td32 sin rh aD3
gd bD3 at2 td31 td32
gd yD3 +- h 0 yD6
gd yB3 +- h 0 yC6
gd aD4 +- 9000000 ha 0
gd td41 cos rw aD4
gd td42 sin rh aD4
gd bD4 at2 td41 td42
gd xD4 +- w 0 xD1
gd xC4 +- w 0 xC1
gd xB4 +- w 0 xB1
gd aD5 +- 12600000 ha 0
gd td51 cos rw aD5
gd td52 sin rh aD5
gd bD5 at2 td51 td52
gd xD5 +- w 0 xA1
gd xC5 +- w 0 xB1
gd xB5 +- w 0 xC1
path M xA1 yA1 L xB1 yB1 L xC1 yC1 L xD1 yD1 A rw rh bD1 swAng2 L xC1 yB2 L xB1 yC2
  L xA1 yD2 A rw rh bD2 swAng1 L xF6 yB3 L xE6 yB3 L xA6 yD3 A rw rh bD3 swAng1 L xB4 yC2
  L xC4 yB2 L xD4 yA2 A rw rh bD4 swAng2 L xB5 yC1 L xC5 yB1 L xD5 yA1 A rw rh bD5 swAng1
  L xE6 yC6 L xF6 yC6 L xD6 yD6 A rw rh bD6 swAng1 Z
@gear9
av adj1 val 10000
av adj2 val 1763
gd a1 pin 0 adj1 20000
gd a2 pin 0 adj2 2679
use gearRim
gd aA1 +- 18600000 0 ha
gd aD1 +- 18600000 ha 0
use gearTooth
gd aA2 +- 21000000 0 ha
gd aD2 +- 21000000 ha 0
gd ta21 cos rw aA2
gd ta22 sin rh aA2
gd bA2 at2 ta21 ta22
gd cta2 cos rh bA2
gd sta2 sin rw bA2
gd ma2 mod cta2 sta2 0
gd na2 */ rw rh ma2
gd dxa2 cos na2 bA2
gd dya2 sin na2 bA2
gd xA2 +- hc dxa2 0
gd yA2 +- vc dya2 0
gd td21 cos rw aD2
gd td22 sin rh aD2
gd bD2 at2 td21 td22
gd ctd2 cos rh bD2
gd std2 sin rw bD2
gd md2 mod ctd2 std2 0
gd nd2 */ rw rh md2
gd dxd2 cos nd2 bD2
gd dyd2 sin nd2 bD2
gd xD2 +- hc dxd2 0
gd yD2 +- vc dyd2 0
gd xAD2 +- xA2 0 xD2
gd yAD2 +- yA2 0 yD2
gd lAD2 mod xAD2 yAD2 0
gd a2 at2 yAD2 xAD2
gd dxF2 sin lFD a2
gd dyF2 cos lFD a2
gd xF2 +- xD2 dxF2 0
gd yF2 +- yD2 dyF2 0
gd xE2 +- xA2 0 dxF2
gd yE2 +- yA2 0 dyF2
gd yC2t sin th a2
gd xC2t cos th a2
gd yC2 +- yF2 yC2t 0
gd xC2 +- xF2 0 xC2t
gd yB2 +- yE2 yC2t 0
gd xB2 +- xE2 0 xC2t
gd swAng1 +- bA2 0 bD1
gd aA3 +- 1800000 0 ha
gd aD3 +- 1800000 ha 0
gd ta31 cos rw aA3
gd ta32 sin rh aA3
gd bA3 at2 ta31 ta32
gd cta3 cos rh bA3
gd sta3 sin rw bA3
gd ma3 mod cta3 sta3 0
gd na3 */ rw rh ma3
gd dxa3 cos na3 bA3
gd dya3 sin na3 bA3
gd xA3 +- hc dxa3 0
gd yA3 +- vc dya3 0
gd td31 cos rw aD3
gd td32 sin rh aD3
gd bD3 at2 td31 td32
gd ctd3 cos rh bD3
gd std3 sin rw bD3
gd md3 mod ctd3 std3 0
gd nd3 */ rw rh md3
gd dxd3 cos nd3 bD3
gd dyd3 sin nd3 bD3
gd xD3 +- hc dxd3 0
gd yD3 +- vc dyd3 0
gd xAD3 +- xA3 0 xD3
gd yAD3 +- yA3 0 yD3
gd lAD3 mod xAD3 yAD3 0
gd a3 at2 yAD3 xAD3
gd dxF3 sin lFD a3
gd dyF3 cos lFD a3
gd xF3 +- xD3 dxF3 0
gd yF3 +- yD3 dyF3 0
gd xE3 +- xA3 0 dxF3
gd yE3 +- yA3 0 dyF3
gd yC3t sin th a3
gd xC3t cos th a3
gd yC3 +- yF3 yC3t 0
gd xC3 +- xF3 0 xC3t
gd yB3 +- yE3 yC3t 0
gd xB3 +- xE3 0 xC3t
gd swAng2 +- bA3 0 bD2
gd aA4 +- 4200000 0 ha
gd aD4 +- 4200000 ha 0
gd ta41 cos rw aA4
gd ta42 sin rh aA4
gd bA4 at2 ta41 ta42
gd cta4 cos rh bA4
gd sta4 sin rw bA4
gd ma4 mod cta4 sta4 0
gd na4 */ rw rh ma4
gd dxa4 cos na4 bA4
gd dya4 sin na4 bA4
gd xA4 +- hc dxa4 0
gd yA4 +- vc dya4 0
gd td41 cos rw aD4
gd td42 sin rh aD4
gd bD4 at2 td41 td42
gd ctd4 cos rh bD4
gd std4 sin rw bD4
gd md4 mod ctd4 std4 0
gd nd4 */ rw rh md4
gd dxd4 cos nd4 bD4
gd dyd4 sin nd4 bD4
gd xD4 +- hc dxd4 0
gd yD4 +- vc dyd4 0
gd xAD4 +- xA4 0 xD4
gd yAD4 +- yA4 0 yD4
gd lAD4 mod xAD4 yAD4 0
gd a4 at2 yAD4 xAD4
gd dxF4 sin lFD a4
gd dyF4 cos lFD a4
gd xF4 +- xD4 dxF4 0
gd yF4 +- yD4 dyF4 0
gd xE4 +- xA4 0 dxF4
gd yE4 +- yA4 0 dyF4
gd yC4t sin th a4
gd xC4t cos th a4
gd yC4 +- yF4 yC4t 0
gd xC4 +- xF4 0 xC4t
gd yB4 +- yE4 yC4t 0
gd xB4 +- xE4 0 xC4t
gd swAng3 +- bA4 0 bD3
gd aA5 +- 6600000 0 ha
gd aD5 +- 6600000 ha 0
gd ta51 cos rw aA5
gd ta52 sin rh aA5
gd bA5 at2 ta51 ta52
gd td51 cos rw aD5
gd td52 sin rh aD5
gd bD5 at2 td51 td52
gd xD5 +- w 0 xA4
gd xC5 +- w 0 xB4
gd xB5 +- w 0 xC4
gd swAng4 +- bA5 0 bD4
gd aD6 +- 9000000 ha 0
gd td61 cos rw aD6
gd td62 sin rh aD6
gd bD6 at2 td61 td62
gd xD6 +- w 0 xA3
gd xC6 +- w 0 xB3
gd xB6 +- w 0 xC3
gd aD7 +- 11400000 ha 0
gd td71 cos rw aD7
gd td72 sin rh aD7
gd bD7 at2 td71 td72
gd xD7 +- w 0 xA2
gd xC7 +- w 0 xB2
gd xB7 +- w 0 xC2
gd aD8 +- 13800000 ha 0
gd td81 cos rw aD8
gd td82 sin rh aD8
gd bD8 at2 td81 td82
gd xA8 +- w 0 xD1
gd xD8 +- w 0 xA1
gd xC8 +- w 0 xB1
gd xB8 +- w 0 xC1
gd aA9 +- 3cd4 0 ha
gd aD9 +- 3cd4 ha 0
gd td91 cos rw aD9
gd td92 sin rh aD9
gd bD9 at2 td91 td92
gd ctd9 cos rh bD9
gd std9 sin rw bD9
gd md9 mod ctd9 std9 0
gd nd9 */ rw rh md9
gd dxd9 cos nd9 bD9
gd dyd9 sin nd9 bD9
gd xD9 +- hc dxd9 0
gd yD9 +- vc dyd9 0
gd ta91 cos rw aA9
gd ta92 sin rh aA9
gd bA9 at2 ta91 ta92
gd xA9 +- hc 0 dxd9
gd xF9 +- xD9 0 lFD
gd xE9 +- xA9 lFD 0
gd yC9 +- yD9 0 th
gd swAng5 +- bA9 0 bD8
path M xA1 yA1 L xB1 yB1 L xC1 yC1 L xD1 yD1 A rw rh bD1 swAng1 L xB2 yB2 L xC2 yC2
  L xD2 yD2 A rw rh bD2 swAng2 L xB3 yB3 L xC3 yC3 L xD3 yD3 A rw rh bD3 swAng3 L xB4 yB4
  L xC4 yC4 L xD4 yD4 A rw rh bD4 swAng4 L xB5 yC4 L xC5 yB4 L xD5 yA4 A rw rh bD5 swAng3
  L xB6 yC3 L xC6 yB3 L xD6 yA3 A rw rh bD6 swAng2 L xB7 yC2 L xC7 yB2 L xD7 yA2 A rw rh bD7 swAng1
  L xB8 yC1 L xC8 yB1 L xD8 yA1 A rw rh bD8 swAng5 L xE9 yC9 L xF9 yC9 L xD9 yD9 A rw rh bD9 swAng5
  Z
@plaqueTabs
gd md mod w h 0
gd dx */ 1 md 20
gd y1 +- 0 b dx
gd x1 +- 0 r dx
path M l t L dx t A dx dx 0 cd4 Z
path M l y1 A dx dx 3cd4 cd4 L l b Z
path M r t L r dx A dx dx cd4 cd4 Z
path M x1 b A dx dx cd2 cd4 L r b Z
@squareTabs
gd md mod w h 0
gd dx */ 1 md 20
gd y1 +- 0 b dx
gd x1 +- 0 r dx
path M l t L dx t L dx dx L l dx Z
path M l y1 L dx y1 L dx b L l b Z
path M x1 t L r t L r dx L x1 dx Z
path M x1 y1 L r y1 L r b L x1 b Z
)";

}  // namespace pagrin::engine::render
