// SPDX-License-Identifier: GPL-3.0-or-later
// Stars and seals.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Holds the outlines of two irregular seals and the regular stars of 4 to 32 points as one text,
// an "@" line opening each shape. Within a shape, "av" lines give adjustable defaults, "gd" lines
// compute named values from them and from the box (w, h, hc, vc, wd2 and so on), and a "path" line
// joins the results. Guides are written before the lines that read them, so a reader can evaluate
// top to bottom and the order must survive edits. Shapes don't read each other's names: x1 or sdx1
// means something new under each "@".
const char* const kStarPresets = R"(
@irregularSeal1
path w=21600 h=21600 M 10800 5800 L 14522 0 L 14155 5325 L 18380 4457 L 16702 7315
  L 21097 8137 L 17607 10475 L 21600 13290 L 16837 12942 L 18145 18095 L 14020 14457
  L 13247 19737 L 10532 14935 L 8485 21600 L 7715 15627 L 4762 17617 L 5667 13937
  L 135 14587 L 3722 11775 L 0 8615 L 4627 7617 L 370 2295 L 7312 6320 L 8352 2295
  Z
@irregularSeal2
path w=21600 h=21600 M 11462 4342 L 14790 0 L 14525 5777 L 18007 3172 L 16380 6532
  L 21600 6645 L 16985 9402 L 18270 11290 L 16380 12310 L 18877 15632 L 14640 14350
  L 14942 17370 L 12180 15935 L 11612 18842 L 9872 17370 L 8700 19712 L 7527 18125
  L 4917 21600 L 4805 18240 L 1285 17825 L 3330 15370 L 0 12877 L 3935 11592 L 1172 8270
  L 5372 7817 L 4502 3625 L 8550 6382 L 9722 1887 Z
@star10
av adj val 42533
av hf val 105146
gd a pin 0 adj 50000
gd swd2 */ wd2 hf 100000
gd dx1 */ swd2 95106 100000
gd dx2 */ swd2 58779 100000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc dx2 0
gd x4 +- hc dx1 0
gd dy1 */ hd2 80902 100000
gd dy2 */ hd2 30902 100000
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dy2
gd y3 +- vc dy2 0
gd y4 +- vc dy1 0
gd iwd2 */ swd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx1 */ iwd2 80902 100000
gd sdx2 */ iwd2 30902 100000
gd sdy1 */ ihd2 95106 100000
gd sdy2 */ ihd2 58779 100000
gd sx1 +- hc 0 iwd2
gd sx2 +- hc 0 sdx1
gd sx3 +- hc 0 sdx2
gd sx4 +- hc sdx2 0
gd sx5 +- hc sdx1 0
gd sx6 +- hc iwd2 0
gd sy1 +- vc 0 sdy1
gd sy2 +- vc 0 sdy2
gd sy3 +- vc sdy2 0
gd sy4 +- vc sdy1 0
path M x1 y2 L sx2 sy2 L x2 y1 L sx3 sy1 L hc t L sx4 sy1 L x3 y1 L sx5 sy2 L x4 y2
  L sx6 vc L x4 y3 L sx5 sy3 L x3 y4 L sx4 sy4 L hc b L sx3 sy4 L x2 y4 L sx2 sy3
  L x1 y3 L sx1 vc Z
@star12
av adj val 37500
gd a pin 0 adj 50000
gd dx1 cos wd2 1800000
gd dy1 sin hd2 3600000
gd x1 +- hc 0 dx1
gd x3 */ w 3 4
gd x4 +- hc dx1 0
gd y1 +- vc 0 dy1
gd y3 */ h 3 4
gd y4 +- vc dy1 0
gd iwd2 */ wd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx1 cos iwd2 900000
gd sdx2 cos iwd2 2700000
gd sdx3 cos iwd2 4500000
gd sdy1 sin ihd2 4500000
gd sdy2 sin ihd2 2700000
gd sdy3 sin ihd2 900000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc 0 sdx3
gd sx4 +- hc sdx3 0
gd sx5 +- hc sdx2 0
gd sx6 +- hc sdx1 0
gd sy1 +- vc 0 sdy1
gd sy2 +- vc 0 sdy2
gd sy3 +- vc 0 sdy3
gd sy4 +- vc sdy3 0
gd sy5 +- vc sdy2 0
gd sy6 +- vc sdy1 0
path M l vc L sx1 sy3 L x1 hd4 L sx2 sy2 L wd4 y1 L sx3 sy1 L hc t L sx4 sy1 L x3 y1
  L sx5 sy2 L x4 hd4 L sx6 sy3 L r vc L sx6 sy4 L x4 y3 L sx5 sy5 L x3 y4 L sx4 sy6
  L hc b L sx3 sy6 L wd4 y4 L sx2 sy5 L x1 y3 L sx1 sy4 Z
@star16
av adj val 37500
gd a pin 0 adj 50000
gd dx1 */ wd2 92388 100000
gd dx2 */ wd2 70711 100000
gd dx3 */ wd2 38268 100000
gd dy1 */ hd2 92388 100000
gd dy2 */ hd2 70711 100000
gd dy3 */ hd2 38268 100000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc 0 dx3
gd x4 +- hc dx3 0
gd x5 +- hc dx2 0
gd x6 +- hc dx1 0
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dy2
gd y3 +- vc 0 dy3
gd y4 +- vc dy3 0
gd y5 +- vc dy2 0
gd y6 +- vc dy1 0
gd iwd2 */ wd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx1 */ iwd2 98079 100000
gd sdx2 */ iwd2 83147 100000
gd sdx3 */ iwd2 55557 100000
gd sdx4 */ iwd2 19509 100000
gd sdy1 */ ihd2 98079 100000
gd sdy2 */ ihd2 83147 100000
gd sdy3 */ ihd2 55557 100000
gd sdy4 */ ihd2 19509 100000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc 0 sdx3
gd sx4 +- hc 0 sdx4
gd sx5 +- hc sdx4 0
gd sx6 +- hc sdx3 0
gd sx7 +- hc sdx2 0
gd sx8 +- hc sdx1 0
gd sy1 +- vc 0 sdy1
gd sy2 +- vc 0 sdy2
gd sy3 +- vc 0 sdy3
gd sy4 +- vc 0 sdy4
gd sy5 +- vc sdy4 0
gd sy6 +- vc sdy3 0
gd sy7 +- vc sdy2 0
gd sy8 +- vc sdy1 0
path M l vc L sx1 sy4 L x1 y3 L sx2 sy3 L x2 y2 L sx3 sy2 L x3 y1 L sx4 sy1 L hc t
  L sx5 sy1 L x4 y1 L sx6 sy2 L x5 y2 L sx7 sy3 L x6 y3 L sx8 sy4 L r vc L sx8 sy5
  L x6 y4 L sx7 sy6 L x5 y5 L sx6 sy7 L x4 y6 L sx5 sy8 L hc b L sx4 sy8 L x3 y6 L sx3 sy7
  L x2 y5 L sx2 sy6 L x1 y4 L sx1 sy5 Z
@star24
av adj val 37500
gd a pin 0 adj 50000
gd dx1 cos wd2 900000
gd dx2 cos wd2 1800000
gd dx3 cos wd2 2700000
gd dx4 val wd4
gd dx5 cos wd2 4500000
gd dy1 sin hd2 4500000
gd dy2 sin hd2 3600000
gd dy3 sin hd2 2700000
gd dy4 val hd4
gd dy5 sin hd2 900000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc 0 dx3
gd x4 +- hc 0 dx4
gd x5 +- hc 0 dx5
gd x6 +- hc dx5 0
gd x7 +- hc dx4 0
gd x8 +- hc dx3 0
gd x9 +- hc dx2 0
gd x10 +- hc dx1 0
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dy2
gd y3 +- vc 0 dy3
gd y4 +- vc 0 dy4
gd y5 +- vc 0 dy5
gd y6 +- vc dy5 0
gd y7 +- vc dy4 0
gd y8 +- vc dy3 0
gd y9 +- vc dy2 0
gd y10 +- vc dy1 0
gd iwd2 */ wd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx1 */ iwd2 99144 100000
gd sdx2 */ iwd2 92388 100000
gd sdx3 */ iwd2 79335 100000
gd sdx4 */ iwd2 60876 100000
gd sdx5 */ iwd2 38268 100000
gd sdx6 */ iwd2 13053 100000
gd sdy1 */ ihd2 99144 100000
gd sdy2 */ ihd2 92388 100000
gd sdy3 */ ihd2 79335 100000
gd sdy4 */ ihd2 60876 100000
gd sdy5 */ ihd2 38268 100000
gd sdy6 */ ihd2 13053 100000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc 0 sdx3
gd sx4 +- hc 0 sdx4
gd sx5 +- hc 0 sdx5
gd sx6 +- hc 0 sdx6
gd sx7 +- hc sdx6 0
gd sx8 +- hc sdx5 0
gd sx9 +- hc sdx4 0
gd sx10 +- hc sdx3 0
gd sx11 +- hc sdx2 0
gd sx12 +- hc sdx1 0
gd sy1 +- vc 0 sdy1
gd sy2 +- vc 0 sdy2
gd sy3 +- vc 0 sdy3
gd sy4 +- vc 0 sdy4
gd sy5 +- vc 0 sdy5
gd sy6 +- vc 0 sdy6
gd sy7 +- vc sdy6 0
gd sy8 +- vc sdy5 0
gd sy9 +- vc sdy4 0
gd sy10 +- vc sdy3 0
gd sy11 +- vc sdy2 0
gd sy12 +- vc sdy1 0
path M l vc L sx1 sy6 L x1 y5 L sx2 sy5 L x2 y4 L sx3 sy4 L x3 y3 L sx4 sy3 L x4 y2
  L sx5 sy2 L x5 y1 L sx6 sy1 L hc t L sx7 sy1 L x6 y1 L sx8 sy2 L x7 y2 L sx9 sy3
  L x8 y3 L sx10 sy4 L x9 y4 L sx11 sy5 L x10 y5 L sx12 sy6 L r vc L sx12 sy7 L x10 y6
  L sx11 sy8 L x9 y7 L sx10 sy9 L x8 y8 L sx9 sy10 L x7 y9 L sx8 sy11 L x6 y10 L sx7 sy12
  L hc b L sx6 sy12 L x5 y10 L sx5 sy11 L x4 y9 L sx4 sy10 L x3 y8 L sx3 sy9 L x2 y7
  L sx2 sy8 L x1 y6 L sx1 sy7 Z
@star32
av adj val 37500
gd a pin 0 adj 50000
gd dx1 */ wd2 98079 100000
gd dx2 */ wd2 92388 100000
gd dx3 */ wd2 83147 100000
gd dx4 cos wd2 2700000
gd dx5 */ wd2 55557 100000
gd dx6 */ wd2 38268 100000
gd dx7 */ wd2 19509 100000
gd dy1 */ hd2 98079 100000
gd dy2 */ hd2 92388 100000
gd dy3 */ hd2 83147 100000
gd dy4 sin hd2 2700000
gd dy5 */ hd2 55557 100000
gd dy6 */ hd2 38268 100000
gd dy7 */ hd2 19509 100000
gd x1 +- hc 0 dx1
gd x2 +- hc 0 dx2
gd x3 +- hc 0 dx3
gd x4 +- hc 0 dx4
gd x5 +- hc 0 dx5
gd x6 +- hc 0 dx6
gd x7 +- hc 0 dx7
gd x8 +- hc dx7 0
gd x9 +- hc dx6 0
gd x10 +- hc dx5 0
gd x11 +- hc dx4 0
gd x12 +- hc dx3 0
gd x13 +- hc dx2 0
gd x14 +- hc dx1 0
gd y1 +- vc 0 dy1
gd y2 +- vc 0 dy2
gd y3 +- vc 0 dy3
gd y4 +- vc 0 dy4
gd y5 +- vc 0 dy5
gd y6 +- vc 0 dy6
gd y7 +- vc 0 dy7
gd y8 +- vc dy7 0
gd y9 +- vc dy6 0
gd y10 +- vc dy5 0
gd y11 +- vc dy4 0
gd y12 +- vc dy3 0
gd y13 +- vc dy2 0
gd y14 +- vc dy1 0
gd iwd2 */ wd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx1 */ iwd2 99518 100000
gd sdx2 */ iwd2 95694 100000
gd sdx3 */ iwd2 88192 100000
gd sdx4 */ iwd2 77301 100000
gd sdx5 */ iwd2 63439 100000
gd sdx6 */ iwd2 47140 100000
gd sdx7 */ iwd2 29028 100000
gd sdx8 */ iwd2 9802 100000
gd sdy1 */ ihd2 99518 100000
gd sdy2 */ ihd2 95694 100000
gd sdy3 */ ihd2 88192 100000
gd sdy4 */ ihd2 77301 100000
gd sdy5 */ ihd2 63439 100000
gd sdy6 */ ihd2 47140 100000
gd sdy7 */ ihd2 29028 100000
gd sdy8 */ ihd2 9802 100000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc 0 sdx3
gd sx4 +- hc 0 sdx4
gd sx5 +- hc 0 sdx5
gd sx6 +- hc 0 sdx6
gd sx7 +- hc 0 sdx7
gd sx8 +- hc 0 sdx8
gd sx9 +- hc sdx8 0
gd sx10 +- hc sdx7 0
gd sx11 +- hc sdx6 0
gd sx12 +- hc sdx5 0
gd sx13 +- hc sdx4 0
gd sx14 +- hc sdx3 0
gd sx15 +- hc sdx2 0
gd sx16 +- hc sdx1 0
gd sy1 +- vc 0 sdy1
gd sy2 +- vc 0 sdy2
gd sy3 +- vc 0 sdy3
gd sy4 +- vc 0 sdy4
gd sy5 +- vc 0 sdy5
gd sy6 +- vc 0 sdy6
gd sy7 +- vc 0 sdy7
gd sy8 +- vc 0 sdy8
gd sy9 +- vc sdy8 0
gd sy10 +- vc sdy7 0
gd sy11 +- vc sdy6 0
gd sy12 +- vc sdy5 0
gd sy13 +- vc sdy4 0
gd sy14 +- vc sdy3 0
gd sy15 +- vc sdy2 0
gd sy16 +- vc sdy1 0
path M l vc L sx1 sy8 L x1 y7 L sx2 sy7 L x2 y6 L sx3 sy6 L x3 y5 L sx4 sy5 L x4 y4
  L sx5 sy4 L x5 y3 L sx6 sy3 L x6 y2 L sx7 sy2 L x7 y1 L sx8 sy1 L hc t L sx9 sy1
  L x8 y1 L sx10 sy2 L x9 y2 L sx11 sy3 L x10 y3 L sx12 sy4 L x11 y4 L sx13 sy5 L x12 y5
  L sx14 sy6 L x13 y6 L sx15 sy7 L x14 y7 L sx16 sy8 L r vc L sx16 sy9 L x14 y8 L sx15 sy10
  L x13 y9 L sx14 sy11 L x12 y10 L sx13 sy12 L x11 y11 L sx12 sy13 L x10 y12 L sx11 sy14
  L x9 y13 L sx10 sy15 L x8 y14 L sx9 sy16 L hc b L sx8 sy16 L x7 y14 L sx7 sy15 L x6 y13
  L sx6 sy14 L x5 y12 L sx5 sy13 L x4 y11 L sx4 sy12 L x3 y10 L sx3 sy11 L x2 y9 L sx2 sy10
  L x1 y8 L sx1 sy9 Z
@star4
av adj val 12500
gd a pin 0 adj 50000
gd iwd2 */ wd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx cos iwd2 2700000
gd sdy sin ihd2 2700000
gd sx1 +- hc 0 sdx
gd sx2 +- hc sdx 0
gd sy1 +- vc 0 sdy
gd sy2 +- vc sdy 0
path M l vc L sx1 sy1 L hc t L sx2 sy1 L r vc L sx2 sy2 L hc b L sx1 sy2 Z
@star5
av adj val 19098
av hf val 105146
av vf val 110557
gd a pin 0 adj 50000
use regular5
gd iwd2 */ swd2 a 50000
gd ihd2 */ shd2 a 50000
gd sdx1 cos iwd2 20520000
gd sdx2 cos iwd2 3240000
gd sdy1 sin ihd2 3240000
gd sdy2 sin ihd2 20520000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc sdx2 0
gd sx4 +- hc sdx1 0
gd sy1 +- svc 0 sdy1
gd sy2 +- svc 0 sdy2
gd sy3 +- svc ihd2 0
path M x1 y1 L sx2 sy1 L hc t L sx3 sy1 L x4 y1 L sx4 sy2 L x3 y2 L hc sy3 L x2 y2 L sx1 sy2 Z
@star6
av adj val 28868
av hf val 115470
gd a pin 0 adj 50000
gd swd2 */ wd2 hf 100000
gd dx1 cos swd2 1800000
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
gd y2 +- vc hd4 0
gd iwd2 */ swd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx2 */ iwd2 1 2
gd sx1 +- hc 0 iwd2
gd sx2 +- hc 0 sdx2
gd sx3 +- hc sdx2 0
gd sx4 +- hc iwd2 0
gd sdy1 sin ihd2 3600000
gd sy1 +- vc 0 sdy1
gd sy2 +- vc sdy1 0
path M x1 hd4 L sx2 sy1 L hc t L sx3 sy1 L x2 hd4 L sx4 vc L x2 y2 L sx3 sy2 L hc b
  L sx2 sy2 L x1 y2 L sx1 vc Z
@star7
av adj val 34601
av hf val 102572
av vf val 105210
gd a pin 0 adj 50000
use regular7
gd iwd2 */ swd2 a 50000
gd ihd2 */ shd2 a 50000
gd sdx1 */ iwd2 97493 100000
gd sdx2 */ iwd2 78183 100000
gd sdx3 */ iwd2 43388 100000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc 0 sdx3
gd sx4 +- hc sdx3 0
gd sx5 +- hc sdx2 0
gd sx6 +- hc sdx1 0
gd sdy1 */ ihd2 90097 100000
gd sdy2 */ ihd2 22252 100000
gd sdy3 */ ihd2 62349 100000
gd sy1 +- svc 0 sdy1
gd sy2 +- svc 0 sdy2
gd sy3 +- svc sdy3 0
gd sy4 +- svc ihd2 0
path M x1 y2 L sx1 sy2 L x2 y1 L sx3 sy1 L hc t L sx4 sy1 L x5 y1 L sx6 sy2 L x6 y2
  L sx5 sy3 L x4 y3 L hc sy4 L x3 y3 L sx2 sy3 Z
@star8
av adj val 37500
gd a pin 0 adj 50000
gd dx1 cos wd2 2700000
gd x1 +- hc 0 dx1
gd x2 +- hc dx1 0
gd dy1 sin hd2 2700000
gd y1 +- vc 0 dy1
gd y2 +- vc dy1 0
gd iwd2 */ wd2 a 50000
gd ihd2 */ hd2 a 50000
gd sdx1 */ iwd2 92388 100000
gd sdx2 */ iwd2 38268 100000
gd sdy1 */ ihd2 92388 100000
gd sdy2 */ ihd2 38268 100000
gd sx1 +- hc 0 sdx1
gd sx2 +- hc 0 sdx2
gd sx3 +- hc sdx2 0
gd sx4 +- hc sdx1 0
gd sy1 +- vc 0 sdy1
gd sy2 +- vc 0 sdy2
gd sy3 +- vc sdy2 0
gd sy4 +- vc sdy1 0
path M l vc L sx1 sy2 L x1 y1 L sx2 sy1 L hc t L sx3 sy1 L x2 y1 L sx4 sy2 L r vc
  L sx4 sy3 L x2 y2 L sx3 sy4 L hc b L sx2 sy4 L x1 y2 L sx1 sy3 Z
)";

}  // namespace pagrin::engine::render
