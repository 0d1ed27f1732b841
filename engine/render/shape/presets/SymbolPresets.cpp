// SPDX-License-Identifier: GPL-3.0-or-later
// Arcs, brackets, braces, math signs and symbols.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Describes arcs, braces, brackets, math signs and pictorial symbols as one text of guide formulas
// and paths. Blocks opened with "#" hold lines that several shapes need, or a part of one shape,
// and "use" brings them into an "@" shape at that point. Names flow both ways across a "use":
// ellipsePoints reads the stAng and enAng its user has set, then leaves x1, y1, x2 and y2 for the
// path. The "use" line therefore has to follow the angles and precede the path. Limits are
// computed before the adjustments they clamp.
const char* const kSymbolPresets = R"(
#ellipsePoints
gd wt1 sin wd2 stAng
gd ht1 cos hd2 stAng
gd dx1 cat2 wd2 ht1 wt1
gd dy1 sat2 hd2 ht1 wt1
gd wt2 sin wd2 enAng
gd ht2 cos hd2 enAng
gd dx2 cat2 wd2 ht2 wt2
gd dy2 sat2 hd2 ht2 wt2
gd x1 +- hc dx1 0
gd y1 +- vc dy1 0
gd x2 +- hc dx2 0
gd y2 +- vc dy2 0
#cloudOutline
path w=43200 h=43200 M 3900 14370 A 6753 9190 -11429249 7426832 A 5333 7267 -8646143 5396714
  A 4365 5945 -8748475 5983381 A 4857 6595 -7859164 7034504 A 5333 7273 -4722533 6541615
  A 6775 9220 -2776035 7816140 A 5785 7867 37501 6842000 A 6752 9215 1347096 6910353
  A 7720 10543 3974558 4542661 A 4360 5918 -16496525 8804134 A 4345 5945 -14809710 9151131
  Z
#cloudFolds
path w=43200 h=43200 nofill M 4693 26177 A 4345 5945 5204520 1585770 M 6928 34899
  A 4360 5918 4416628 686848 M 16478 39090 A 6752 9215 8257449 844866 M 28827 34751
  A 6752 9215 387196 959901 M 34129 22954 A 5785 7867 -4217541 4255042 M 41798 15354
  A 5333 7273 1819082 1665090 M 38324 5426 A 4857 6595 -824660 891534 M 29078 3952
  A 4857 6595 -8950887 1091722 M 22141 4720 A 4365 5945 -9809656 1061181 M 14000 5192
  A 6753 9190 -4002417 739161 M 4127 15789 A 6753 9190 9459261 711490
#braceHeights
av adj1 val 8333
av adj2 val 50000
gd a2 pin 0 adj2 100000
gd q1 +- 100000 0 a2
gd q2 min q1 a2
gd q3 */ q2 1 2
gd maxAdj1 */ q3 h ss
gd a1 pin 0 adj1 maxAdj1
gd y1 */ ss a1 100000
gd y3 */ h a2 100000
@arc
av adj1 val 16200000
av adj2 val 0
gd stAng pin 0 adj1 21599999
gd enAng pin 0 adj2 21599999
gd sw11 +- enAng 0 stAng
gd sw12 +- sw11 21600000 0
gd swAng ?: sw11 sw11 sw12
use ellipsePoints
gd sw0 +- 21600000 0 stAng
gd da1 +- swAng 0 sw0
gd g1 max x1 x2
gd ir ?: da1 r g1
gd sw1 +- cd4 0 stAng
gd sw2 +- 27000000 0 stAng
gd sw3 ?: sw1 sw1 sw2
gd da2 +- swAng 0 sw3
gd g5 max y1 y2
gd ib ?: da2 b g5
gd sw4 +- cd2 0 stAng
gd sw5 +- 32400000 0 stAng
gd sw6 ?: sw4 sw4 sw5
gd da3 +- swAng 0 sw6
gd g9 min x1 x2
gd il ?: da3 l g9
gd sw7 +- 3cd4 0 stAng
gd sw8 +- 37800000 0 stAng
gd sw9 ?: sw7 sw7 sw8
gd da4 +- swAng 0 sw9
gd g13 min y1 y2
gd it ?: da4 t g13
gd cang1 +- stAng 0 cd4
gd cang2 +- enAng cd4 0
gd cang3 +/ cang1 cang2 2
path nostroke M x1 y1 A wd2 hd2 stAng swAng L hc vc Z
path nofill M x1 y1 A wd2 hd2 stAng swAng
@blockArc
av adj1 val 10800000
av adj2 val 0
av adj3 val 25000
gd stAng pin 0 adj1 21599999
gd istAng pin 0 adj2 21599999
gd a3 pin 0 adj3 50000
gd sw11 +- istAng 0 stAng
gd sw12 +- sw11 21600000 0
gd swAng ?: sw11 sw11 sw12
gd iswAng +- 0 0 swAng
gd wt1 sin wd2 stAng
gd ht1 cos hd2 stAng
gd wt3 sin wd2 istAng
gd ht3 cos hd2 istAng
gd dx1 cat2 wd2 ht1 wt1
gd dy1 sat2 hd2 ht1 wt1
gd dx3 cat2 wd2 ht3 wt3
gd dy3 sat2 hd2 ht3 wt3
gd x1 +- hc dx1 0
gd y1 +- vc dy1 0
gd x3 +- hc dx3 0
gd y3 +- vc dy3 0
gd dr */ ss a3 100000
gd iwd2 +- wd2 0 dr
gd ihd2 +- hd2 0 dr
gd wt2 sin iwd2 istAng
gd ht2 cos ihd2 istAng
gd wt4 sin iwd2 stAng
gd ht4 cos ihd2 stAng
gd dx2 cat2 iwd2 ht2 wt2
gd dy2 sat2 ihd2 ht2 wt2
gd dx4 cat2 iwd2 ht4 wt4
gd dy4 sat2 ihd2 ht4 wt4
gd x2 +- hc dx2 0
gd y2 +- vc dy2 0
gd x4 +- hc dx4 0
gd y4 +- vc dy4 0
path M x1 y1 A wd2 hd2 stAng swAng L x2 y2 A iwd2 ihd2 istAng iswAng Z
@chord
av adj1 val 2700000
av adj2 val 16200000
gd stAng pin 0 adj1 21599999
gd enAng pin 0 adj2 21599999
gd sw1 +- enAng 0 stAng
gd sw2 +- sw1 21600000 0
gd swAng ?: sw1 sw1 sw2
use ellipsePoints
path M x1 y1 A wd2 hd2 stAng swAng Z
@cloud
use cloudOutline
use cloudFolds
@donut
av adj val 25000
gd a pin 0 adj 50000
gd dr */ ss a 100000
gd iwd2 +- wd2 0 dr
gd ihd2 +- hd2 0 dr
path M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4
  Z M dr vc A iwd2 ihd2 cd2 -5400000 A iwd2 ihd2 cd4 -5400000 A iwd2 ihd2 0 -5400000
  A iwd2 ihd2 3cd4 -5400000 Z
@heart
gd dx1 */ w 49 48
gd dx2 */ w 10 48
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
gd x4 +- hc dx1 0
gd y1 +- t 0 hd3
path M hc hd4 C x3 y1 x4 hd4 hc b C x1 hd4 x2 y1 hc hd4 Z
@leftBrace
use braceHeights
gd y4 +- y3 y1 0
path nostroke M r b A wd2 y1 cd4 cd4 L hc y4 A wd2 y1 0 -5400000 A wd2 y1 cd4 -5400000
  L hc y1 A wd2 y1 cd2 cd4 Z
path nofill M r b A wd2 y1 cd4 cd4 L hc y4 A wd2 y1 0 -5400000 A wd2 y1 cd4 -5400000
  L hc y1 A wd2 y1 cd2 cd4
@leftBracket
av adj val 8333
gd maxAdj */ 50000 h ss
gd a pin 0 adj maxAdj
gd y1 */ ss a 100000
gd y2 +- b 0 y1
path nostroke M r b A w y1 cd4 cd4 L l y1 A w y1 cd2 cd4 Z
path nofill M r b A w y1 cd4 cd4 L l y1 A w y1 cd2 cd4
@lightningBolt
path w=21600 h=21600 M 8472 0 L 12860 6080 L 11050 6797 L 16577 12007 L 14767 12877
  L 21600 21600 L 10012 14915 L 12222 13987 L 5022 9705 L 7602 8382 L 0 3890 Z
@mathDivide
av adj1 val 23520
av adj2 val 5880
av adj3 val 11760
gd a1 pin 1000 adj1 36745
gd ma1 +- 0 0 a1
gd ma3h +/ 73490 ma1 4
gd ma3w */ 36745 w h
gd maxAdj3 min ma3h ma3w
gd a3 pin 1000 adj3 maxAdj3
gd m4a3 */ -4 a3 1
gd maxAdj2 +- 73490 m4a3 a1
gd a2 pin 0 adj2 maxAdj2
gd dy1 */ h a1 200000
gd yg */ h a2 100000
gd rad */ h a3 100000
gd dx1 */ w 73490 200000
gd y3 +- vc 0 dy1
gd y4 +- vc dy1 0
gd a +- yg rad 0
gd y2 +- y3 0 a
gd y1 +- y2 0 rad
gd y5 +- b 0 y1
gd x1 +- hc 0 dx1
gd x3 +- hc dx1 0
gd x2 +- hc 0 rad
path M hc y1 A rad rad 3cd4 21600000 Z M hc y5 A rad rad cd4 21600000 Z M x1 y3 L x3 y3
  L x3 y4 L x1 y4 Z
@mathEqual
av adj1 val 23520
av adj2 val 11760
gd a1 pin 0 adj1 36745
gd 2a1 */ a1 2 1
gd mAdj2 +- 100000 0 2a1
gd a2 pin 0 adj2 mAdj2
gd dy1 */ h a1 100000
gd dy2 */ h a2 200000
gd dx1 */ w 73490 200000
gd y2 +- vc 0 dy2
gd y3 +- vc dy2 0
gd y1 +- y2 0 dy1
gd y4 +- y3 dy1 0
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
path M x1 y1 L x2 y1 L x2 y2 L x1 y2 Z M x1 y3 L x2 y3 L x2 y4 L x1 y4 Z
@mathMinus
av adj1 val 23520
gd a1 pin 0 adj1 100000
gd dy1 */ h a1 200000
gd dx1 */ w 73490 200000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
path M x1 y1 L x2 y1 L x2 y2 L x1 y2 Z
@mathMultiply
av adj1 val 23520
gd a1 pin 0 adj1 51965
gd th */ ss a1 100000
gd a at2 w h
gd sa sin 1 a
gd ca cos 1 a
gd ta tan 1 a
gd dl mod w h 0
gd rw */ dl 51965 100000
gd lM +- dl 0 rw
gd xM */ ca lM 2
gd yM */ sa lM 2
gd dxAM */ sa th 2
gd dyAM */ ca th 2
gd xA +- xM 0 dxAM
gd yA +- yM dyAM 0
gd xB +- xM dxAM 0
gd yB +- yM 0 dyAM
gd xBC +- hc 0 xB
gd yBC */ xBC ta 1
gd yC +- yBC yB 0
gd xD +- r 0 xB
gd xE +- r 0 xA
gd yFE +- vc 0 yA
gd xFE */ yFE 1 ta
gd xF +- xE 0 xFE
gd xL +- xA xFE 0
gd yG +- b 0 yA
gd yH +- b 0 yB
gd yI +- b 0 yC
path M xA yA L xB yB L hc yC L xD yB L xE yA L xF vc L xE yG L xD yH L hc yI L xB yH
  L xA yG L xL vc Z
@mathNotEqual
av adj1 val 23520
av adj2 val 6600000
av adj3 val 11760
gd a1 pin 0 adj1 50000
gd crAng pin 4200000 adj2 6600000
gd 2a1 */ a1 2 1
gd maxAdj3 +- 100000 0 2a1
gd a3 pin 0 adj3 maxAdj3
gd dy1 */ h a1 100000
gd dy2 */ h a3 200000
gd dx1 */ w 73490 200000
gd x1 +- hc 0 dx1
gd x8 +- hc dx1 0
gd y2 +- vc 0 dy2
gd y3 +- vc dy2 0
gd y1 +- y2 0 dy1
gd y4 +- y3 dy1 0
gd cadj2 +- crAng 0 cd4
gd xadj2 tan hd2 cadj2
gd len mod xadj2 hd2 0
gd bhw */ len dy1 hd2
gd bhw2 */ bhw 1 2
gd x7 +- hc xadj2 bhw2
gd dx67 */ xadj2 y1 hd2
gd x6 +- x7 0 dx67
gd dx57 */ xadj2 y2 hd2
gd x5 +- x7 0 dx57
gd dx47 */ xadj2 y3 hd2
gd x4 +- x7 0 dx47
gd dx37 */ xadj2 y4 hd2
gd x3 +- x7 0 dx37
gd dx27 */ xadj2 2 1
gd x2 +- x7 0 dx27
gd rx7 +- x7 bhw 0
gd rx6 +- x6 bhw 0
gd rx5 +- x5 bhw 0
gd rx4 +- x4 bhw 0
gd rx3 +- x3 bhw 0
gd rx2 +- x2 bhw 0
gd dx7 */ dy1 hd2 len
gd rxt +- x7 dx7 0
gd lxt +- rx7 0 dx7
gd rx ?: cadj2 rxt rx7
gd lx ?: cadj2 x7 lxt
gd dy3 */ dy1 xadj2 len
gd dy4 +- 0 0 dy3
gd ry ?: cadj2 dy3 t
gd ly ?: cadj2 t dy4
gd dlx +- w 0 rx
gd drx +- w 0 lx
gd dly +- h 0 ry
gd dry +- h 0 ly
path M x1 y1 L x6 y1 L lx ly L rx ry L rx6 y1 L x8 y1 L x8 y2 L rx5 y2 L rx4 y3 L x8 y3
  L x8 y4 L rx3 y4 L drx dry L dlx dly L x3 y4 L x1 y4 L x1 y3 L x4 y3 L x5 y2 L x1 y2
  Z
@mathPlus
av adj1 val 23520
gd a1 pin 0 adj1 73490
gd dx1 */ w 73490 200000
gd dy1 */ h 73490 200000
gd dx2 */ ss a1 200000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
gd x4 +- hc dx1 0
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dx2
gd y3 +- vc dx2 0
gd y4 +- vc dy1 0
path M x1 y2 L x2 y2 L x2 y1 L x3 y1 L x3 y2 L x4 y2 L x4 y3 L x3 y3 L x3 y4 L x2 y4
  L x2 y3 L x1 y3 Z
@moon
av adj val 50000
gd a pin 0 adj 87500
gd g0 */ ss a 100000
gd g0w */ g0 w ss
gd g1 +- ss 0 g0
gd g2 */ g0 g0 g1
gd g3 */ ss ss g1
gd g4 */ g3 2 1
gd g5 +- g4 0 g2
gd g6 +- g5 0 g0
gd g6w */ g6 w ss
gd g7 */ g5 1 2
gd g8 +- g7 0 g0
gd dy1 */ g8 hd2 ss
gd g10h +- vc 0 dy1
gd g11h +- vc dy1 0
gd g12 */ g0 9598 32768
gd g12w */ g12 w ss
gd g13 +- ss 0 g12
gd q1 */ ss ss 1
gd q2 */ g13 g13 1
gd q3 +- q1 0 q2
gd q4 sqrt q3
gd dy4 */ q4 hd2 ss
gd g15h +- vc 0 dy4
gd g16h +- vc dy4 0
gd g17w +- g6w 0 g0w
gd g18w */ g17w 1 2
gd dx2p +- g0w g18w w
gd dx2 */ dx2p -1 1
gd dy2 */ hd2 -1 1
gd stAng1 at2 dx2 dy2
gd enAngp1 at2 dx2 hd2
gd enAng1 +- enAngp1 0 21600000
gd swAng1 +- enAng1 0 stAng1
path M r b A w hd2 cd4 cd2 A g18w dy1 stAng1 swAng1 Z
@noSmoking
av adj val 18750
gd a pin 0 adj 50000
gd dr */ ss a 100000
gd iwd2 +- wd2 0 dr
gd ihd2 +- hd2 0 dr
gd ang at2 w h
gd ct cos ihd2 ang
gd st sin iwd2 ang
gd m mod ct st 0
gd n */ iwd2 ihd2 m
gd drd2 */ dr 1 2
gd dang at2 n drd2
gd dang2 */ dang 2 1
gd swAng +- -10800000 dang2 0
gd t3 at2 w h
gd stAng1 +- t3 0 dang
gd stAng2 +- stAng1 0 cd2
gd ct1 cos ihd2 stAng1
gd st1 sin iwd2 stAng1
gd m1 mod ct1 st1 0
gd n1 */ iwd2 ihd2 m1
gd dx1 cos n1 stAng1
gd dy1 sin n1 stAng1
gd x1 +- hc dx1 0
gd y1 +- vc dy1 0
gd x2 +- hc 0 dx1
gd y2 +- vc 0 dy1
path M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4
  Z M x1 y1 A iwd2 ihd2 stAng1 swAng Z M x2 y2 A iwd2 ihd2 stAng2 swAng Z
@pie
av adj1 val 0
av adj2 val 16200000
gd stAng pin 0 adj1 21599999
gd enAng pin 0 adj2 21599999
gd sw1 +- enAng 0 stAng
gd sw2 +- sw1 21600000 0
gd swAng ?: sw1 sw1 sw2
gd wt1 sin wd2 stAng
gd ht1 cos hd2 stAng
gd dx1 cat2 wd2 ht1 wt1
gd dy1 sat2 hd2 ht1 wt1
gd x1 +- hc dx1 0
gd y1 +- vc dy1 0
gd wt2 sin wd2 enAng
gd ht2 cos hd2 enAng
gd dx2 cat2 wd2 ht2 wt2
gd dy2 sat2 hd2 ht2 wt2
gd x2 +- hc dx2 0
gd y2 +- vc dy2 0
path M x1 y1 A wd2 hd2 stAng swAng L hc vc Z
@pieWedge
gd g1 cos w 13500000
gd g2 sin h 13500000
gd x1 +- r g1 0
gd y1 +- b g2 0
path M l b A w h cd2 cd4 L r b Z
@rightBrace
use braceHeights
gd y2 +- y3 0 y1
gd y4 +- b 0 y1
path nostroke M l t A wd2 y1 3cd4 cd4 L hc y2 A wd2 y1 cd2 -5400000 A wd2 y1 3cd4 -5400000
  L hc y4 A wd2 y1 0 cd4 Z
path nofill M l t A wd2 y1 3cd4 cd4 L hc y2 A wd2 y1 cd2 -5400000 A wd2 y1 3cd4 -5400000
  L hc y4 A wd2 y1 0 cd4
@rightBracket
av adj val 8333
gd maxAdj */ 50000 h ss
gd a pin 0 adj maxAdj
gd y1 */ ss a 100000
gd y2 +- b 0 y1
path nostroke M l t A w y1 3cd4 cd4 L r y2 A w y1 0 cd4 Z
path nofill M l t A w y1 3cd4 cd4 L r y2 A w y1 0 cd4
@smileyFace
av adj val 4653
gd a pin -4653 adj 4653
gd x1 */ w 4969 21699
gd x2 */ w 6215 21600
gd x3 */ w 13135 21600
gd x4 */ w 16640 21600
gd y1 */ h 7570 21600
gd y3 */ h 16515 21600
gd dy2 */ h a 100000
gd y2 +- y3 0 dy2
gd y4 +- y3 dy2 0
gd dy3 */ h a 50000
gd y5 +- y4 dy3 0
gd wR */ w 1125 21600
gd hR */ h 1125 21600
path nostroke M l vc A wd2 hd2 cd2 21600000 Z
path darkenLess M x2 y1 A wR hR cd2 21600000 M x3 y1 A wR hR cd2 21600000
path nofill M x1 y2 Q hc y5 x4 y2
path nofill M l vc A wd2 hd2 cd2 21600000 Z
@sun
av adj val 25000
gd a pin 12500 adj 46875
gd g0 +- 50000 0 a
gd g1 */ g0 30274 32768
gd g2 */ g0 12540 32768
gd g3 +- g1 50000 0
gd g4 +- g2 50000 0
gd g5 +- 50000 0 g1
gd g6 +- 50000 0 g2
gd g7 */ g0 23170 32768
gd g8 +- 50000 g7 0
gd g9 +- 50000 0 g7
gd g10 */ g5 3 4
gd g11 */ g6 3 4
gd g12 +- g10 3662 0
gd g13 +- g11 3662 0
gd g14 +- g11 12500 0
gd g15 +- 100000 0 g10
gd g16 +- 100000 0 g12
gd g17 +- 100000 0 g13
gd g18 +- 100000 0 g14
gd ox1 */ w 18436 21600
gd oy1 */ h 3163 21600
gd ox2 */ w 3163 21600
gd oy2 */ h 18436 21600
gd x8 */ w g8 100000
gd x9 */ w g9 100000
gd x10 */ w g10 100000
gd x12 */ w g12 100000
gd x13 */ w g13 100000
gd x14 */ w g14 100000
gd x15 */ w g15 100000
gd x16 */ w g16 100000
gd x17 */ w g17 100000
gd x18 */ w g18 100000
gd x19 */ w a 100000
gd wR */ w g0 100000
gd hR */ h g0 100000
gd y8 */ h g8 100000
gd y9 */ h g9 100000
gd y10 */ h g10 100000
gd y12 */ h g12 100000
gd y13 */ h g13 100000
gd y14 */ h g14 100000
gd y15 */ h g15 100000
gd y16 */ h g16 100000
gd y17 */ h g17 100000
gd y18 */ h g18 100000
path M r vc L x15 y18 L x15 y14 Z M ox1 oy1 L x16 y13 L x17 y12 Z M hc t L x18 y10
  L x14 y10 Z M ox2 oy1 L x13 y12 L x12 y13 Z M l vc L x10 y14 L x10 y18 Z M ox2 oy2
  L x12 y17 L x13 y16 Z M hc b L x14 y15 L x18 y15 Z M ox1 oy2 L x17 y16 L x16 y17
  Z M x19 vc A wR hR cd2 21600000 Z
@teardrop
av adj val 100000
gd a pin 0 adj 200000
gd r2 sqrt 2
gd tw */ wd2 r2 1
gd th */ hd2 r2 1
gd sw */ tw a 100000
gd sh */ th a 100000
gd dx1 cos sw 2700000
gd dy1 sin sh 2700000
gd x1 +- hc dx1 0
gd y1 +- vc 0 dy1
gd x2 +/ hc x1 2
gd y2 +/ vc y1 2
path M l vc A wd2 hd2 cd2 cd4 Q x2 t x1 y1 Q r y2 r vc A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
)";

}  // namespace pagrin::engine::render
