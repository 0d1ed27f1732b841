// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/display/WrappedLines.h"

#include <QList>
#include <algorithm>

#include "engine/display/TextWidth.h"

namespace pagrin::engine {

namespace {

// Kana, ideographs and full-width forms: a line may break before and after each of them.
bool breaksAround(QChar c) { return c.unicode() >= 0x2E80 && !(c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F); }

// Lines of one paragraph (no line feeds in it), at most `mostLines`.
int paragraphLines(QStringView text, double room, const TextWidth& measure, int mostLines) {
    int lines = 1;
    double used = 0;
    qsizetype i = 0;
    while (i < text.size() && lines < mostLines) {
        // The next piece: a run of spaces, one character that breaks around it, or a word.
        qsizetype end = i + 1;
        const bool spaces = text[i] == QLatin1Char(' ');
        if (spaces) {
            while (end < text.size() && text[end] == QLatin1Char(' ')) ++end;
        } else if (!breaksAround(text[i])) {
            while (end < text.size() && text[end] != QLatin1Char(' ') && !breaksAround(text[end])) ++end;
        }
        const QString piece = text.mid(i, end - i).toString();
        const double width = measure.pixels(piece);
        i = end;
        if (spaces || used + width <= room) {
            used += width;
            continue;
        }
        if (width <= room) {
            ++lines;
            used = width;
            continue;
        }
        // A word wider than the room: broken character by character.
        for (QChar c : piece) {
            const double w = measure.pixels(QString(c));
            if (used > 0 && used + w > room) {
                if (++lines >= mostLines) break;
                used = 0;
            }
            used += w;
        }
    }
    return std::min(lines, mostLines);
}

}  // namespace

int wrappedLineCount(const QString& text, int roomPixels, const TextWidth& measure, int mostLines) {
    mostLines = std::max(1, mostLines);
    const double room = std::max(1, roomPixels);
    int lines = 0;
    for (QStringView paragraph : QStringView(text).split(QLatin1Char('\n'))) {
        if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
        lines += paragraphLines(paragraph, room, measure, mostLines - lines);
        if (lines >= mostLines) return mostLines;
    }
    return std::max(1, lines);
}

}  // namespace pagrin::engine
