#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later
// The pieces of the chart part reader shared by its files (not used elsewhere).

#include <optional>

#include "engine/model/Chart.h"
#include "engine/ooxml/DrawingFill.h"
#include "engine/ooxml/XmlTree.h"
#include "engine/xlsx/XlsxChartReader.h"

namespace pagrin::engine::xlsxchart {

struct Context {
    const ooxml::ThemeColors& theme;
    int style = 2;
    bool date1904 = false;
};

// The val attribute of child `name` of `e` (c:barDir val="col"), "" when absent.
QString childVal(const ooxml::XmlElement& e, QStringView name);
// A CT_Boolean child: its val, true when val is left out (§21.2.2 default), `absent` when
// there is no such child.
bool childBool(const ooxml::XmlElement& e, QStringView name, bool absent);
std::optional<double> childDouble(const ooxml::XmlElement& e, QStringView name);

ChartFill fillOf(const ooxml::XmlElement* spPr, const Context& context, ChartFill automatic);
ChartLine lineOf(const ooxml::XmlElement* spPr, const Context& context, ChartLine automatic);
// The text of a c:tx or c:title's c:tx: rich text runs, or a string reference's cache.
QString textOf(const ooxml::XmlElement* tx);
// The font size (points) and weight of a c:txPr or rich text's first paragraph properties.
void fontOf(const ooxml::XmlElement* holder, double& points, bool* bold = nullptr);
// What a c:dLbls or c:dLbl shows and where (c:dLblPos, allowed for `group`'s type); what it
// leaves out comes from `inherited`.
ChartLabels labelsOf(const ooxml::XmlElement* dLbls, ChartLabels inherited, const ChartGroup& group);

// Reads the c:ser children of a chart group element into `group`, with their automatic formats.
void readSeries(const ooxml::XmlElement& groupElement, ChartGroup& group, size_t groupIndex, const Context& context,
                std::vector<ChartCellReference>& references);

}  // namespace pagrin::engine::xlsxchart
