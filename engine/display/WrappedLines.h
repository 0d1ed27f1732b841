#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>

namespace pagrin::engine {

class TextWidth;

// How many lines a wrapped cell text takes in `roomPixels` of width, as the application breaks
// it on the screen: at line feeds, after spaces, and between any two characters of Japanese
// and Chinese script; a word wider than the room is broken where it reaches the edge. Spaces at
// the end of a line hang past the edge. Counting stops at `mostLines`.
int wrappedLineCount(const QString& text, int roomPixels, const TextWidth& measure, int mostLines);

}  // namespace pagrin::engine
