#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

namespace pagrin::engine::render {

// The preset geometries of ECMA-376 Part 1 (presetShapeDefinitions.xml), one text per family of
// shapes, in the short form PresetShapes.cpp reads (its comment gives the syntax). Static texts.
extern const char* const kActionButtonPresets;
extern const char* const kArrowCalloutPresets;
extern const char* const kArrowPresets;
extern const char* const kBannerPresets;
extern const char* const kBasicPresets;
extern const char* const kCalloutPresets;
extern const char* const kCircularArrowPresets;
extern const char* const kConnectorPresets;
extern const char* const kCurvedArrowPresets;
extern const char* const kFlowChartPresets;
extern const char* const kOtherPresets;
extern const char* const kStarPresets;
extern const char* const kSymbolPresets;

}  // namespace pagrin::engine::render
