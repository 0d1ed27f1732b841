// SPDX-License-Identifier: GPL-3.0-or-later
// Circular arrows.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Builds three arrows bent round an ellipse from shared blocks. ringRadii sets the band and the
// head base centre xH yH, ringLimit finds how far the head may reach, and ringPoint places the
// tip. ringEnds then cuts the band where the head's base line crosses it, and ringTips settles the
// head's shoulders. The order matters: each shape must set ptAng after ringLimit and before
// ringPoint, ringEnds reads rI from ringLimit, and ringTips reads the points that ringEnds leaves.
const char* const kCircularArrowPresets = R"(
#ringRadii
gd a5 pin 0 adj5 25000
gd maxAdj1 */ a5 2 1
gd a1 pin 0 adj1 maxAdj1
gd enAng pin 1 adj3 21599999
gd stAng pin 0 adj4 21599999
gd th */ ss a1 100000
gd thh */ ss a5 100000
gd th2 */ th 1 2
gd rw1 +- wd2 th2 thh
gd rh1 +- hd2 th2 thh
gd rw2 +- rw1 0 th
gd rh2 +- rh1 0 th
gd rw3 +- rw2 th2 0
gd rh3 +- rh2 th2 0
gd wtH sin rw3 enAng
gd htH cos rh3 enAng
gd dxH cat2 rw3 htH wtH
gd dyH sat2 rh3 htH wtH
gd xH +- hc dxH 0
gd yH +- vc dyH 0
#ringLimit
gd rI min rw2 rh2
gd u1 */ dxH dxH 1
gd u2 */ dyH dyH 1
gd u3 */ rI rI 1
gd u4 +- u1 0 u3
gd u5 +- u2 0 u3
gd u6 */ u4 u5 u1
gd u7 */ u6 1 u2
gd u8 +- 1 0 u7
gd u9 sqrt u8
gd u10 */ u4 1 dxH
gd u11 */ u10 1 dyH
gd u12 +/ 1 u9 u11
gd u13 at2 1 u12
gd u14 +- u13 21600000 0
gd u15 ?: u13 u13 u14
gd u16 +- u15 0 enAng
gd u17 +- u16 21600000 0
gd u18 ?: u16 u16 u17
gd u19 +- u18 0 cd2
gd u20 +- u18 0 21600000
gd u21 ?: u19 u20 u18
#ringPoint
gd wtA sin rw3 ptAng
gd htA cos rh3 ptAng
gd dxA cat2 rw3 htA wtA
gd dyA sat2 rh3 htA wtA
gd xA +- hc dxA 0
gd yA +- vc dyA 0
#ringStart
gd wtE sin rw1 stAng
gd htE cos rh1 stAng
gd dxE cat2 rw1 htE wtE
gd dyE sat2 rh1 htE wtE
gd xE +- hc dxE 0
gd yE +- vc dyE 0
#ringEnds
gd dxG cos thh ptAng
gd dyG sin thh ptAng
gd xG +- xH dxG 0
gd yG +- yH dyG 0
gd dxB cos thh ptAng
gd dyB sin thh ptAng
gd xB +- xH 0 dxB 0
gd yB +- yH 0 dyB 0
gd sx1 +- xB 0 hc
gd sy1 +- yB 0 vc
gd sx2 +- xG 0 hc
gd sy2 +- yG 0 vc
gd rO min rw1 rh1
gd x1O */ sx1 rO rw1
gd y1O */ sy1 rO rh1
gd x2O */ sx2 rO rw1
gd y2O */ sy2 rO rh1
gd dxO +- x2O 0 x1O
gd dyO +- y2O 0 y1O
gd dO mod dxO dyO 0
gd q1 */ x1O y2O 1
gd q2 */ x2O y1O 1
gd DO +- q1 0 q2
gd q3 */ rO rO 1
gd q4 */ dO dO 1
gd q5 */ q3 q4 1
gd q6 */ DO DO 1
gd q7 +- q5 0 q6
gd q8 max q7 0
gd sdelO sqrt q8
gd ndyO */ dyO -1 1
gd sdyO ?: ndyO -1 1
gd q9 */ sdyO dxO 1
gd q10 */ q9 sdelO 1
gd q11 */ DO dyO 1
gd dxF1 +/ q11 q10 q4
gd q12 +- q11 0 q10
gd dxF2 */ q12 1 q4
gd adyO abs dyO
gd q13 */ adyO sdelO 1
gd q14 */ DO dxO -1
gd dyF1 +/ q14 q13 q4
gd q15 +- q14 0 q13
gd dyF2 */ q15 1 q4
gd q16 +- x2O 0 dxF1
gd q17 +- x2O 0 dxF2
gd q18 +- y2O 0 dyF1
gd q19 +- y2O 0 dyF2
gd q20 mod q16 q18 0
gd q21 mod q17 q19 0
gd q22 +- q21 0 q20
gd dxF ?: q22 dxF1 dxF2
gd dyF ?: q22 dyF1 dyF2
gd sdxF */ dxF rw1 rO
gd sdyF */ dyF rh1 rO
gd xF +- hc sdxF 0
gd yF +- vc sdyF 0
gd x1I */ sx1 rI rw2
gd y1I */ sy1 rI rh2
gd x2I */ sx2 rI rw2
gd y2I */ sy2 rI rh2
gd dxI +- x2I 0 x1I
gd dyI +- y2I 0 y1I
gd dI mod dxI dyI 0
gd v1 */ x1I y2I 1
gd v2 */ x2I y1I 1
gd DI +- v1 0 v2
gd v3 */ rI rI 1
gd v4 */ dI dI 1
gd v5 */ v3 v4 1
gd v6 */ DI DI 1
gd v7 +- v5 0 v6
gd v8 max v7 0
gd sdelI sqrt v8
gd v9 */ sdyO dxI 1
gd v10 */ v9 sdelI 1
gd v11 */ DI dyI 1
gd dxC1 +/ v11 v10 v4
gd v12 +- v11 0 v10
gd dxC2 */ v12 1 v4
gd adyI abs dyI
gd v13 */ adyI sdelI 1
gd v14 */ DI dxI -1
gd dyC1 +/ v14 v13 v4
gd v15 +- v14 0 v13
gd dyC2 */ v15 1 v4
gd v16 +- x1I 0 dxC1
gd v17 +- x1I 0 dxC2
gd v18 +- y1I 0 dyC1
gd v19 +- y1I 0 dyC2
gd v20 mod v16 v18 0
gd v21 mod v17 v19 0
gd v22 +- v21 0 v20
gd dxC ?: v22 dxC1 dxC2
gd dyC ?: v22 dyC1 dyC2
gd sdxC */ dxC rw2 rI
gd sdyC */ dyC rh2 rI
gd xC +- hc sdxC 0
gd yC +- vc sdyC 0
#ringTips
gd p1 +- xF 0 xC
gd p2 +- yF 0 yC
gd p3 mod p1 p2 0
gd p4 */ p3 1 2
gd p5 +- p4 0 thh
gd xGp ?: p5 xF xG
gd yGp ?: p5 yF yG
gd xBp ?: p5 xC xB
gd yBp ?: p5 yC yB
@circularArrow
av adj1 val 12500
av adj2 val 1142319
av adj3 val 20457681
av adj4 val 10800000
av adj5 val 12500
use ringRadii
use ringLimit
gd maxAng abs u21
gd aAng pin 0 adj2 maxAng
gd ptAng +- enAng aAng 0
use ringPoint
use ringStart
use ringEnds
gd ist0 at2 sdxC sdyC
gd ist1 +- ist0 21600000 0
gd istAng ?: ist0 ist0 ist1
gd isw1 +- stAng 0 istAng
gd isw2 +- isw1 0 21600000
gd iswAng ?: isw1 isw2 isw1
use ringTips
gd en0 at2 sdxF sdyF
gd en1 +- en0 21600000 0
gd en2 ?: en0 en0 en1
gd sw0 +- en2 0 stAng
gd sw1 +- sw0 21600000 0
gd swAng ?: sw0 sw0 sw1
path M xE yE A rw1 rh1 stAng swAng L xGp yGp L xA yA L xBp yBp L xC yC A rw2 rh2 istAng iswAng Z
@leftCircularArrow
av adj1 val 12500
av adj2 val -1142319
av adj3 val 1142319
av adj4 val 10800000
av adj5 val 12500
use ringRadii
use ringLimit
gd u22 abs u21
gd minAng */ u22 -1 1
gd u23 abs adj2
gd a2 */ u23 -1 1
gd aAng pin minAng a2 0
gd ptAng +- enAng aAng 0
use ringPoint
use ringStart
gd wtD sin rw2 stAng
gd htD cos rh2 stAng
gd dxD cat2 rw2 htD wtD
gd dyD sat2 rh2 htD wtD
gd xD +- hc dxD 0
gd yD +- vc dyD 0
use ringEnds
gd ist0 at2 sdxC sdyC
gd ist1 +- ist0 21600000 0
gd istAng0 ?: ist0 ist0 ist1
gd isw1 +- stAng 0 istAng0
gd isw2 +- isw1 21600000 0
gd iswAng0 ?: isw1 isw1 isw2
gd istAng +- istAng0 iswAng0 0
gd iswAng +- 0 0 iswAng0
use ringTips
gd en0 at2 sdxF sdyF
gd en1 +- en0 21600000 0
gd en2 ?: en0 en0 en1
gd sw0 +- en2 0 stAng
gd sw1 +- sw0 0 21600000
gd swAng ?: sw0 sw1 sw0
gd stAng0 +- stAng swAng 0
gd swAng0 +- 0 0 swAng
path M xE yE L xD yD A rw2 rh2 istAng iswAng L xBp yBp L xA yA L xGp yGp L xF yF A rw1 rh1 stAng0 swAng0
  Z
@leftRightCircularArrow
av adj1 val 12500
av adj2 val 1142319
av adj3 val 20457681
av adj4 val 11942319
av adj5 val 12500
use ringRadii
use ringLimit
gd maxAng abs u21
gd aAng pin 0 adj2 maxAng
gd ptAng +- enAng aAng 0
use ringPoint
use ringEnds
gd wtI sin rw3 stAng
gd htI cos rh3 stAng
gd dxI cat2 rw3 htI wtI
gd dyI sat2 rh3 htI wtI
gd xI +- hc dxI 0
gd yI +- vc dyI 0
gd lptAng +- stAng 0 aAng
gd wtL sin rw3 lptAng
gd htL cos rh3 lptAng
gd dxL cat2 rw3 htL wtL
gd dyL sat2 rh3 htL wtL
gd xL +- hc dxL 0
gd yL +- vc dyL 0
gd dxK cos thh lptAng
gd dyK sin thh lptAng
gd xK +- xI dxK 0
gd yK +- yI dyK 0
gd dxJ cos thh lptAng
gd dyJ sin thh lptAng
gd xJ +- xI 0 dxJ 0
gd yJ +- yI 0 dyJ 0
use ringTips
gd en0 at2 sdxF sdyF
gd en1 +- en0 21600000 0
gd en2 ?: en0 en0 en1
gd od0 +- en2 0 enAng
gd od1 +- od0 21600000 0
gd od2 ?: od0 od0 od1
gd st0 +- stAng 0 od2
gd st1 +- st0 21600000 0
gd st2 ?: st0 st0 st1
gd sw0 +- en2 0 st2
gd sw1 +- sw0 21600000 0
gd swAng ?: sw0 sw0 sw1
gd ist0 at2 sdxC sdyC
gd ist1 +- ist0 21600000 0
gd istAng ?: ist0 ist0 ist1
gd id0 +- istAng 0 enAng
gd id1 +- id0 0 21600000
gd id2 ?: id0 id1 id0
gd ien0 +- stAng 0 id2
gd ien1 +- ien0 0 21600000
gd ien2 ?: ien1 ien1 ien0
gd isw1 +- ien2 0 istAng
gd isw2 +- isw1 0 21600000
gd iswAng ?: isw1 isw2 isw1
gd wtE sin rw1 st2
gd htE cos rh1 st2
gd dxE cat2 rw1 htE wtE
gd dyE sat2 rh1 htE wtE
gd xE +- hc dxE 0
gd yE +- vc dyE 0
gd wtD sin rw2 ien2
gd htD cos rh2 ien2
gd dxD cat2 rw2 htD wtD
gd dyD sat2 rh2 htD wtD
gd xD +- hc dxD 0
gd yD +- vc dyD 0
gd xKp ?: p5 xE xK
gd yKp ?: p5 yE yK
gd xJp ?: p5 xD xJ
gd yJp ?: p5 yD yJ
path M xL yL L xKp yKp L xE yE A rw1 rh1 st2 swAng L xGp yGp L xA yA L xBp yBp L xC yC
  A rw2 rh2 istAng iswAng L xJp yJp Z
)";

}  // namespace pagrin::engine::render
