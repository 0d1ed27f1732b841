#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "engine/model/Chart.h"
#include "engine/model/Workbook.h"
#include "engine/ooxml/Package.h"
#include "engine/ooxml/Styles.h"
#include "engine/ooxml/Theme.h"
#include "engine/ooxml/VmlNotes.h"
#include "engine/ooxml/Worksheet.h"

namespace pagrin::engine {

// Fills one worksheet of the model from its parsed part: cells (decoded at once; a worksheet
// part holds them as text, so there is nothing cheaper to keep), rows, columns, merged ranges,
// breaks, page setup, view, and the drawings and comments of its related parts.
class XlsxSheetReader {
public:
    using RunFont = std::function<uint16_t(const ooxml::Font&)>;    // a run's font into the model
    using PictureOf = std::function<size_t(const QString&)>;        // a media part's picture index
    using ChartOf = std::function<std::shared_ptr<const Chart>(const QString&)>;  // a chart part's chart

    XlsxSheetReader(const ooxml::Package& package, QString part, const Workbook& book, Sheet& sheet,
                    const std::vector<DifferentialFormat>& dxfs, RunFont runFont, PictureOf pictureOf,
                    const ooxml::Theme* theme = nullptr)
        : m_package(package), m_part(std::move(part)), m_book(book), m_sheet(sheet), m_dxfs(dxfs),
          m_runFont(std::move(runFont)), m_pictureOf(std::move(pictureOf)), m_theme(theme) {}

    void fill(const ooxml::Worksheet& part, bool activeTab);
    // Where the charts of the sheet's drawings come from; without it they draw nothing.
    void setChartOf(ChartOf chartOf) { m_chartOf = std::move(chartOf); }

private:
    void cells(const ooxml::Worksheet& part);
    bool addArrayMembers(const ooxml::Worksheet& part);
    void sizes(const ooxml::Worksheet& part);
    void page(const ooxml::Worksheet& part);
    void view(const ooxml::Worksheet& part, bool activeTab);
    void drawings(const ooxml::Worksheet& part);
    void comments(const ooxml::Worksheet& part);
    void conditionalFormats(const ooxml::Worksheet& part);
    // Gives the comments read so far their boxes: where, whether shown, their fill.
    // A listed control's shape id and the state its properties part gives (nothing for
    // controls without a check state, or without a readable part).
    using ControlState = std::pair<uint32_t, std::optional<uint8_t>>;
    void formControls(const std::vector<ooxml::ControlShape>& controls, const std::vector<ControlState>& states);
    // The sheet's listed controls in order, each shape once, with their states.
    std::vector<ControlState> controlStates(const ooxml::Worksheet& part) const;
    void noteBoxes(const std::vector<ooxml::NoteShape>& notes);

    const ooxml::Package& m_package;
    QString m_part;
    const Workbook& m_book;
    Sheet& m_sheet;
    const std::vector<DifferentialFormat>& m_dxfs;
    RunFont m_runFont;
    PictureOf m_pictureOf;
    ChartOf m_chartOf;
    const ooxml::Theme* m_theme;  // the workbook's theme, for shapes' scheme colours; may be null
};

}  // namespace pagrin::engine
