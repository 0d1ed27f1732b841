#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QStringView>

#include "engine/model/Shape.h"

namespace pagrin::engine::render {

// The definition of a preset shape (ECMA-376 Part 1 §20.1.10.56 ST_ShapeType): its default
// adjust values, guides and paths, transcribed from the geometry the standard publishes with
// Part 1 (presetShapeDefinitions.xml): all 187 presets. A name without a definition gets the
// rectangle's. Definitions live for the whole program.
const ShapeGeometry& presetShape(QStringView name);

// Whether `name` has a definition of its own (not the rectangle it falls back to).
bool isKnownPreset(QStringView name);

}  // namespace pagrin::engine::render
