#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/model/FormControl.h"
#include "engine/style/CellStyle.h"

namespace pagrin::engine {

struct Shape;  // engine/model/Shape.h
struct Chart;  // engine/model/Chart.h

// What a drawing object on a sheet is, as far as printing tells them apart.
enum class DrawingKind { Picture, Chart, Comment, Shape, Group, Control, Other };

// One corner of a drawing object: the cell it lies in and how far into that cell, as a fraction
// of the cell's width or height plus a distance in points (formats give one or the other).
struct AnchorPoint {
    uint32_t row = 0;
    uint16_t col = 0;
    double colFraction = 0;
    double rowFraction = 0;
    double colPoints = 0;
    double rowPoints = 0;
    bool operator==(const AnchorPoint&) const = default;
};

// A drawing object (picture, chart, shape, comment, control) with the anchor the printout
// places it at: for an object inside a group, the outermost group's.
struct SheetDrawing {
    DrawingKind kind = DrawingKind::Other;
    bool hasAnchor = false;
    AnchorPoint from;  // top-left
    AnchorPoint to;    // bottom-right
    bool prints = false;  // its print flag is set
    bool hidden = false;
    bool inGroup = false;           // a child of a group
    bool autoFilterButton = false;  // a drop-down that the sheet's AutoFilter shows
    std::optional<size_t> picture;  // its picture: an index into Workbook::pictures()
    uint32_t objectId = 0;          // the id a comment names its shape by
    // What a shape, text box or group draws (for a group, its members with their own
    // geometry); nothing where the reader could not tell.
    std::shared_ptr<const Shape> shape;
    // What a chart draws, from the values its file caches; nothing where the reader could not
    // read it.
    std::shared_ptr<const Chart> chart;
    // What a form control shows; nothing for other objects.
    std::shared_ptr<const FormControl> control;
};

// A picture that drawing objects show: the file's bytes (PNG, JPEG, BMP, EMF, WMF, ...).
struct Picture {
    std::vector<std::byte> data;
};

// A comment (a note, in newer versions of the application) on one cell: its text with its
// rich-text runs, its author and whether its box shows on the sheet at all times. Where its box
// lies is the anchor of its drawing object (the SheetDrawing of kind Comment whose objectId is
// this objectId).
struct SheetComment {
    uint32_t row = 0;
    uint16_t col = 0;
    uint32_t objectId = 0;  // the drawing object that shows it
    QString text;           // lines end in a line feed
    // Runs in the workbook's fonts (Workbook::font); the text before the first run is in the
    // box's own font (a run-less .xlsx comment, an .xls TXO without runs).
    std::vector<TextRun> runs;
    QString author;  // "" when the file names none
    bool shown = false;  // the box shows at all times, not only while the cell is pointed at
    std::optional<uint32_t> fillRgb;  // the box's fill as 0xRRGGBB; nothing: the default

    // The text's lines, a carriage return before a line feed left out; none for an empty text.
    std::vector<QString> lines() const {
        std::vector<QString> out;
        if (text.isEmpty()) return out;
        for (QString line : text.split(QLatin1Char('\n'))) {
            if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
            out.push_back(line);
        }
        return out;
    }
};

}  // namespace pagrin::engine
