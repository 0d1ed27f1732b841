// SPDX-License-Identifier: GPL-3.0-or-later
// Flowchart symbols.
// Transcribed from presetShapeDefinitions.xml (ECMA-376 Part 1).
#include "engine/render/shape/presets/PresetTexts.h"

namespace pagrin::engine::render {

// Draws the flowchart symbols, mostly on small local grids given by w= and h= on the path, which
// stretch to the shape's box. Symbols with inner lines use separate paths: a fill without stroke,
// the inner lines without fill, then the outline, so that no inner line takes part in the fill.
// Paths without a grid use the shape's own units and guides, which lets them keep a size that must
// not stretch.
const char* const kFlowChartPresets = R"(
@flowChartAlternateProcess
gd x2 +- r 0 ssd6
gd y2 +- b 0 ssd6
path M l ssd6 A ssd6 ssd6 cd2 cd4 L x2 t A ssd6 ssd6 3cd4 cd4 L r y2 A ssd6 ssd6 0 cd4
  L ssd6 b A ssd6 ssd6 cd4 cd4 Z
@flowChartCollate
path w=2 h=2 M 0 0 L 2 0 L 1 1 L 2 2 L 0 2 L 1 1 Z
@flowChartConnector
path M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
@flowChartDecision
path w=2 h=2 M 0 1 L 1 0 L 2 1 L 1 2 Z
@flowChartDelay
path M l t L hc t A wd2 hd2 3cd4 cd2 L l b Z
@flowChartDisplay
path w=6 h=6 M 0 3 L 1 0 L 5 0 A 1 3 3cd4 cd2 L 1 6 Z
@flowChartDocument
path w=21600 h=21600 M 0 0 L 21600 0 L 21600 17322 C 10800 17322 10800 23922 0 20172 Z
@flowChartExtract
path w=2 h=2 M 0 2 L 1 0 L 2 2 Z
@flowChartInputOutput
path w=5 h=5 M 0 5 L 1 0 L 5 0 L 4 5 Z
@flowChartInternalStorage
path w=1 h=1 nostroke M 0 0 L 1 0 L 1 1 L 0 1 Z
path w=8 h=8 nofill M 1 0 L 1 8 M 0 1 L 8 1
path w=1 h=1 nofill M 0 0 L 1 0 L 1 1 L 0 1 Z
@flowChartMagneticDisk
path w=6 h=6 nostroke M 0 1 A 3 1 cd2 cd2 L 6 5 A 3 1 0 cd2 Z
path w=6 h=6 nofill M 6 1 A 3 1 0 cd2
path w=6 h=6 nofill M 0 1 A 3 1 cd2 cd2 L 6 5 A 3 1 0 cd2 Z
@flowChartMagneticDrum
path w=6 h=6 nostroke M 1 0 L 5 0 A 1 3 3cd4 cd2 L 1 6 A 1 3 cd4 cd2 Z
path w=6 h=6 nofill M 5 6 A 1 3 cd4 cd2
path w=6 h=6 nofill M 1 0 L 5 0 A 1 3 3cd4 cd2 L 1 6 A 1 3 cd4 cd2 Z
@flowChartMagneticTape
gd idx cos wd2 2700000
gd idy sin hd2 2700000
gd il +- hc 0 idx
gd ir +- hc idx 0
gd it +- vc 0 idy
gd ib +- vc idy 0
gd ang1 at2 w h
path M hc b A wd2 hd2 cd4 cd4 A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 ang1 L r ib L r b Z
@flowChartManualInput
path w=5 h=5 M 0 1 L 5 0 L 5 5 L 0 5 Z
@flowChartManualOperation
path w=5 h=5 M 0 0 L 5 0 L 4 5 L 1 5 Z
@flowChartMerge
path w=2 h=2 M 0 0 L 2 0 L 1 2 Z
@flowChartMultidocument
path w=21600 h=21600 nostroke M 0 20782 C 9298 23542 9298 18022 18595 18022 L 18595 3675
  L 0 3675 Z M 1532 3675 L 1532 1815 L 20000 1815 L 20000 16252 C 19298 16252 18595 16352 18595 16352
  L 18595 3675 Z M 2972 1815 L 2972 0 L 21600 0 L 21600 14392 C 20800 14392 20000 14467 20000 14467
  L 20000 1815 Z
path w=21600 h=21600 nofill M 0 3675 L 18595 3675 L 18595 18022 C 9298 18022 9298 23542 0 20782
  Z M 1532 3675 L 1532 1815 L 20000 1815 L 20000 16252 C 19298 16252 18595 16352 18595 16352
  M 2972 1815 L 2972 0 L 21600 0 L 21600 14392 C 20800 14392 20000 14467 20000 14467
path w=21600 h=21600 nostroke nofill M 0 20782 C 9298 23542 9298 18022 18595 18022
  L 18595 16352 C 18595 16352 19298 16252 20000 16252 L 20000 14467 C 20000 14467 20800 14392 21600 14392
  L 21600 0 L 2972 0 L 2972 1815 L 1532 1815 L 1532 3675 L 0 3675 Z
@flowChartOfflineStorage
path w=2 h=2 nostroke M 0 0 L 2 0 L 1 2 Z
path w=5 h=5 nofill M 2 4 L 3 4
path w=2 h=2 nofill M 0 0 L 2 0 L 1 2 Z
@flowChartOffpageConnector
path w=10 h=10 M 0 0 L 10 0 L 10 8 L 5 10 L 0 8 Z
@flowChartOnlineStorage
path w=6 h=6 M 1 0 L 6 0 A 1 3 3cd4 -10800000 L 1 6 A 1 3 cd4 cd2 Z
@flowChartOr
path nostroke M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
path nofill M hc t L hc b M l vc L r vc
path nofill M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
@flowChartPredefinedProcess
path w=1 h=1 nostroke M 0 0 L 1 0 L 1 1 L 0 1 Z
path w=8 h=8 nofill M 1 0 L 1 8 M 7 0 L 7 8
path w=1 h=1 nofill M 0 0 L 1 0 L 1 1 L 0 1 Z
@flowChartPreparation
path w=10 h=10 M 0 5 L 2 0 L 8 0 L 10 5 L 8 10 L 2 10 Z
@flowChartProcess
path w=1 h=1 M 0 0 L 1 0 L 1 1 L 0 1 Z
@flowChartPunchedCard
path w=5 h=5 M 0 1 L 1 0 L 5 0 L 5 5 L 0 5 Z
@flowChartPunchedTape
path w=20 h=20 M 0 2 A 5 2 cd2 -10800000 A 5 2 cd2 cd2 L 20 18 A 5 2 0 -10800000 A 5 2 0 cd2 Z
@flowChartSort
path w=2 h=2 nostroke M 0 1 L 1 0 L 2 1 L 1 2 Z
path w=2 h=2 nofill M 0 1 L 2 1
path w=2 h=2 nofill M 0 1 L 1 0 L 2 1 L 1 2 Z
@flowChartSummingJunction
gd idx cos wd2 2700000
gd idy sin hd2 2700000
gd il +- hc 0 idx
gd ir +- hc idx 0
gd it +- vc 0 idy
gd ib +- vc idy 0
path nostroke M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
path nofill M il it L ir ib M ir it L il ib
path nofill M l vc A wd2 hd2 cd2 cd4 A wd2 hd2 3cd4 cd4 A wd2 hd2 0 cd4 A wd2 hd2 cd4 cd4 Z
@flowChartTerminator
path w=21600 h=21600 M 3475 0 L 18125 0 A 3475 10800 3cd4 cd2 L 3475 21600 A 3475 10800 cd4 cd2 Z
)";

}  // namespace pagrin::engine::render
