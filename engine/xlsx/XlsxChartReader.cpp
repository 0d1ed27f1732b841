// SPDX-License-Identifier: GPL-3.0-or-later
// A chart part (ECMA-376 Part 1 §21.2, DrawingML Charts) into the model: its chart groups, axes,
// title and legend. The series are read in XlsxChartSeries.cpp.
#include "engine/xlsx/XlsxChartReader.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "engine/model/ChartDefaults.h"
#include "engine/xlsx/XlsxChartParts.h"

namespace pagrin::engine {

namespace xlsxchart {

using ooxml::Ns;
using ooxml::XmlElement;

// An absent child and a child without val can't be told apart in the result: callers such as
// groupingOf and legendPosition treat the empty string as "use the default". Where the difference
// matters, childBool and tickMarkOf look the element up themselves.
QString childVal(const XmlElement& e, QStringView name) {
    const XmlElement* c = e.child(Ns::Chart, name);
    return c ? c->attr(u"val") : QString();
}

bool childBool(const XmlElement& e, QStringView name, bool absent) {
    const XmlElement* c = e.child(Ns::Chart, name);
    if (!c) return absent;
    const QString v = c->attr(u"val");
    // The element's mere presence counts as true, so <c:delete/> reads as true while <c:delete
    // val="0"/> reads as false. Text other than "1" or "true" also reads as false.
    return v.isEmpty() || v == u"1" || v == u"true";
}

std::optional<double> childDouble(const XmlElement& e, QStringView name) {
    const XmlElement* c = e.child(Ns::Chart, name);
    if (!c) return std::nullopt;
    bool ok = false;
    const double v = c->attr(u"val").toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

ChartFill fillOf(const XmlElement* spPr, const Context& context, ChartFill automatic) {
    const ooxml::DrawnPaint paint = ooxml::drawingFill(spPr, context.theme);
    // "No fill" and "nothing said" are different answers: None overrides the automatic fill with
    // an empty one, while NotGiven leaves the switch and keeps `automatic`. Callers hand over
    // child() results directly, so a null spPr reaches drawingFill.
    switch (paint.kind) {
        case ooxml::DrawnPaint::Kind::None: return ChartFill{};
        case ooxml::DrawnPaint::Kind::Solid: return ChartFill{paint.rgb};
        case ooxml::DrawnPaint::Kind::NotGiven: break;
    }
    return automatic;
}

ChartLine lineOf(const XmlElement* spPr, const Context& context, ChartLine automatic) {
    const ooxml::DrawnLine line = ooxml::drawingLine(spPr, context.theme);
    ChartLine out = automatic;
    // Width and paint are merged separately, so a line that states only its width keeps the
    // automatic colour, and one that states only a colour keeps the automatic width.
    if (line.width) out.width = *line.width;
    out.dashed = line.dashed;
    // A line without paint is expressed by an empty rgb; its width and dash stay set. A paint that
    // is NotGiven matches neither test and leaves the automatic colour.
    if (line.paint.kind == ooxml::DrawnPaint::Kind::None) out.rgb.reset();
    if (line.paint.kind == ooxml::DrawnPaint::Kind::Solid) out.rgb = line.paint.rgb;
    return out;
}

QString textOf(const XmlElement* tx) {
    if (!tx) return {};
    // The forms are tried in a fixed order: rich text, then a string reference, then a literal
    // c:v. The first one present decides, even if it yields an empty string.
    if (const XmlElement* rich = tx->child(Ns::Chart, u"rich")) {
        QStringList paragraphs;
        for (const XmlElement& p : rich->children) {
            if (!p.is(Ns::DrawingMain, u"p")) continue;
            QString text;
            for (const XmlElement& r : p.children)
                if (r.is(Ns::DrawingMain, u"r") || r.is(Ns::DrawingMain, u"fld"))
                    if (const XmlElement* t = r.child(Ns::DrawingMain, u"t")) text += t->text;
            // An empty paragraph is added too, so it survives as a blank line: paragraphs "A", ""
            // and "B" give "A\n\nB".
            paragraphs << text;
        }
        return paragraphs.join(QLatin1Char('\n'));
    }
    if (const XmlElement* ref = tx->child(Ns::Chart, u"strRef")) {
        if (const XmlElement* cache = ref->child(Ns::Chart, u"strCache")) {
            QString text;
            // The cached points are joined with single spaces in file order, so a title drawn from
            // two cells holding "Sales" and "2020" reads "Sales 2020". Their idx is not consulted.
            for (const XmlElement& pt : cache->children)
                if (pt.is(Ns::Chart, u"pt"))
                    if (const XmlElement* v = pt.child(Ns::Chart, u"v")) text += (text.isEmpty() ? "" : " ") + v->text;
            return text;
        }
        // A reference without a cache gives no text here; the cell reference itself is not
        // resolved.
        return {};
    }
    if (const XmlElement* v = tx->child(Ns::Chart, u"v")) return v->text;
    return {};
}

void fontOf(const XmlElement* holder, double& points, bool* bold) {
    // `points` and `bold` are in-out: the caller fills in its defaults first, and every path that
    // finds nothing leaves them untouched.
    if (!holder) return;
    // c:txPr or c:rich: a:p / a:pPr / a:defRPr, or the first run's a:rPr.
    for (const XmlElement& p : holder->children) {
        // Only the first a:p counts. The loop returns from it whether or not it holds properties,
        // so later paragraphs never change the font.
        if (!p.is(Ns::DrawingMain, u"p")) continue;
        const XmlElement* props = nullptr;
        if (const XmlElement* pPr = p.child(Ns::DrawingMain, u"pPr")) props = pPr->child(Ns::DrawingMain, u"defRPr");
        // The first run's properties replace defRPr only when they state a size, and then replace
        // it whole: a b attribute on defRPr is no longer looked at. A run that is only bold leaves
        // defRPr in charge.
        if (const XmlElement* r = p.child(Ns::DrawingMain, u"r"))
            if (const XmlElement* rPr = r->child(Ns::DrawingMain, u"rPr"); rPr && rPr->attribute(u"sz")) props = rPr;
        if (!props) return;
        const double sz = props->doubleAttr(u"sz", 0);  // hundredths of a point
        // Accepts 1 to 4000 points: sz="1400" becomes 14. A missing sz reads as 0 and falls
        // outside the range, so the caller's size stays.
        if (sz >= 100 && sz <= 400000) points = sz / 100;
        if (bold && props->attribute(u"b")) *bold = props->boolAttr(u"b", *bold);
        return;
    }
}

namespace {

std::optional<ChartLabelPosition> labelPositionOf(const QString& v) {
    static constexpr std::pair<const char16_t*, ChartLabelPosition> kPositions[] = {
        {u"bestFit", ChartLabelPosition::BestFit},  {u"b", ChartLabelPosition::Bottom},
        {u"ctr", ChartLabelPosition::Centre},       {u"inBase", ChartLabelPosition::InsideBase},
        {u"inEnd", ChartLabelPosition::InsideEnd},  {u"l", ChartLabelPosition::Left},
        {u"outEnd", ChartLabelPosition::OutsideEnd}, {u"r", ChartLabelPosition::Right},
        {u"t", ChartLabelPosition::Top},
    };
    // The match is exact and case-sensitive. An empty or unknown name gives nothing, which lets
    // labelsOf keep the inherited position.
    for (const auto& [name, position] : kPositions)
        if (v == QStringView(name)) return position;
    return std::nullopt;
}

}  // namespace

ChartLabels labelsOf(const XmlElement* dLbls, ChartLabels inherited, const ChartGroup& group) {
    if (!dLbls) return inherited;
    ChartLabels out;
    out.position = inherited.position;
    // The stated position passes through labelPositionFor because what is allowed depends on the
    // group's type, so `group` must already have its type and grouping when labels are read.
    if (const auto stated = labelPositionOf(childVal(*dLbls, u"dLblPos"))) out.position = labelPositionFor(group, stated);
    // Deleted labels return before any show flag is read; only the position is carried over.
    if (childBool(*dLbls, u"delete", false)) return out;
    // A single c:dLbl that states nothing of what it shows keeps what its series shows.
    static constexpr const char16_t* kShown[] = {u"showVal", u"showCatName", u"showPercent", u"showSerName"};
    // This applies to a single c:dLbl alone. A c:dLbls without any of the four flags goes on below
    // and shows nothing, since each absent flag reads as false there.
    if (dLbls->local == u"dLbl" &&
        std::none_of(std::begin(kShown), std::end(kShown), [&](const char16_t* n) { return dLbls->child(Ns::Chart, n); })) {
        inherited.position = out.position;
        return inherited;
    }
    // Once one flag is stated, the others are not inherited: a c:dLbl with just showPercent="1"
    // turns the value off even if its series shows values.
    out.value = childBool(*dLbls, u"showVal", false);
    out.category = childBool(*dLbls, u"showCatName", false);
    out.percent = childBool(*dLbls, u"showPercent", false);
    out.seriesName = childBool(*dLbls, u"showSerName", false);
    return out;
}

namespace {

// A title without a size of its own: 18 points, bold, as the application draws one ([MS-ODRAWXML]
// 2.7.4.1 ST_Style; ECMA-376 Part 1 §21.2.3.46 said 120% of the chart's size, which the
// application does not follow).
constexpr double kTitlePoints = 18;

struct GroupKind {
    const char16_t* name;
    ChartType type;
};

// Maps element names to model types; the 3-D variants are drawn as their flat counterparts.
// readXlsxChart skips a plot area child whose name is not listed, so supporting another chart type
// starts here. Names must stay unique, because the search there does not stop at the first match.
constexpr GroupKind kGroups[] = {
    {u"barChart", ChartType::Bar},         {u"bar3DChart", ChartType::Bar},     {u"lineChart", ChartType::Line},
    {u"line3DChart", ChartType::Line},     {u"stockChart", ChartType::Line},    {u"pieChart", ChartType::Pie},
    {u"pie3DChart", ChartType::Pie},       {u"ofPieChart", ChartType::Pie},     {u"doughnutChart", ChartType::Doughnut},
    {u"areaChart", ChartType::Area},       {u"area3DChart", ChartType::Area},   {u"scatterChart", ChartType::Scatter},
};

ChartGrouping groupingOf(const QString& v, ChartType type) {
    if (v == u"stacked") return ChartGrouping::Stacked;
    if (v == u"percentStacked") return ChartGrouping::PercentStacked;
    if (v == u"clustered") return ChartGrouping::Clustered;
    // Bars have no Standard grouping in the model, so groupOf can take every bar grouping other
    // than Clustered to be a stacked one.
    if (v == u"standard") return type == ChartType::Bar ? ChartGrouping::Clustered : ChartGrouping::Standard;
    // Left out: bars cluster (c:grouping, §21.2.2), lines and areas stand alone.
    return type == ChartType::Bar ? ChartGrouping::Clustered : ChartGrouping::Standard;
}

ChartGroup groupOf(const XmlElement& e, ChartType type) {
    ChartGroup g;
    g.type = type;
    g.horizontal = childVal(e, u"barDir") == u"bar";
    g.grouping = groupingOf(childVal(e, u"grouping"), type);
    // Clamping comes before the conversion, since turning a double outside int's range into int is
    // undefined. An absent or unreadable value keeps the model's default.
    if (auto gap = childDouble(e, u"gapWidth")) g.gapWidth = int(std::clamp(*gap, 0.0, 500.0));
    // The file's overlap is read first so that the stacked rule below can overrule it: stacked
    // bars with overlap="-20" still end at 100.
    if (auto overlap = childDouble(e, u"overlap")) g.overlap = int(std::clamp(*overlap, -100.0, 100.0));
    // Stacked bars lie on one another whatever the file says.
    if (type == ChartType::Bar && g.grouping != ChartGrouping::Clustered) g.overlap = 100;
    // c:varyColors is true where left out (§21.2.2), but only a pie or doughnut varies
    // colours unless the file says so.
    g.varyColors = childBool(e, u"varyColors", type == ChartType::Pie || type == ChartType::Doughnut) &&
                   (type == ChartType::Pie || type == ChartType::Doughnut || e.child(Ns::Chart, u"varyColors"));
    // Pie and doughnut settings are read for every type; where the element is absent the model's
    // defaults remain.
    if (auto angle = childDouble(e, u"firstSliceAng")) g.firstSliceAngle = std::clamp(*angle, 0.0, 360.0);
    if (auto hole = childDouble(e, u"holeSize")) g.holeSize = int(std::clamp(*hole, 10.0, 90.0));
    return g;
}

// File order is kept because readXlsxChart gives it meaning: the first id names the category axis,
// the second the value axis. An axId without a val still takes its place, as 0.
std::vector<uint32_t> axisIds(const XmlElement& e) {
    std::vector<uint32_t> ids;
    for (const XmlElement& c : e.children)
        if (c.is(Ns::Chart, u"axId")) ids.push_back(c.uintAttr(u"val", 0));
    return ids;
}

// c:majorTickMark or c:minorTickMark (§21.2.2.101 and its minor twin): an element without val crosses the
// axis (CT_TickMark's default); without the element, `absent`.
ChartTickMark tickMarkOf(const XmlElement& axis, QStringView name, ChartTickMark absent) {
    const XmlElement* e = axis.child(Ns::Chart, name);
    if (!e) return absent;
    // An empty or unknown val ends up as Cross, so only a missing element yields `absent`.
    const QString v = e->attr(u"val");
    return v == u"none" ? ChartTickMark::None : v == u"in" ? ChartTickMark::Inside
         : v == u"out" ? ChartTickMark::Outside : ChartTickMark::Cross;
}

// `linked` is set where the axis shows its series' own number format (c:numFmt sourceLinked).
ChartAxis axisOf(const XmlElement& e, const Context& context, double fontPoints, bool& linked) {
    ChartAxis a;
    // readXlsxChart checks this flag to avoid filling the same axis slot twice.
    a.present = true;
    // The kind comes from the element's name, not from the slot the axis fills: the first axis of
    // a scatter chart may be a c:valAx, so `category` can hold an axis of kind Value.
    a.kind = e.local == u"valAx" ? ChartAxisKind::Value : e.local == u"dateAx" ? ChartAxisKind::Date : ChartAxisKind::Category;
    a.deleted = childBool(e, u"delete", false);
    if (const XmlElement* scaling = e.child(Ns::Chart, u"scaling")) {
        a.reversed = childVal(*scaling, u"orientation") == u"maxMin";
        a.min = childDouble(*scaling, u"min");
        a.max = childDouble(*scaling, u"max");
    }
    // A zero or negative step is ignored, leaving the unit unset as if the file had not given one.
    if (auto unit = childDouble(e, u"majorUnit"); unit && *unit > 0) a.majorUnit = unit;
    if (a.kind == ChartAxisKind::Date) {
        const QString base = childVal(e, u"baseTimeUnit");
        if (base == u"days") a.baseUnit = ChartTimeUnit::Days;
        else if (base == u"months") a.baseUnit = ChartTimeUnit::Months;
        else if (base == u"years") a.baseUnit = ChartTimeUnit::Years;
    }
    const XmlElement* fmt = e.child(Ns::Chart, u"numFmt");
    // Without c:numFmt the axis counts as linked. This also guards the next line, which
    // dereferences `fmt` only when `linked` is false and `fmt` is therefore not null.
    linked = !fmt || fmt->boolAttr(u"sourceLinked", false);
    // "General" is stored as an empty format. A linked axis leaves the format for the caller to
    // fill in from the series.
    if (!linked) a.format = fmt->attr(u"formatCode") == u"General" ? QString() : fmt->attr(u"formatCode");
    const QString pos = childVal(e, u"tickLblPos");
    a.labels = pos == u"none" ? ChartTickLabels::None : pos == u"low" ? ChartTickLabels::Low
             : pos == u"high" ? ChartTickLabels::High : ChartTickLabels::NextTo;
    // Without the elements, the marks of the application's new charts: major outside, no minor.
    a.majorTicks = tickMarkOf(e, u"majorTickMark", ChartTickMark::Outside);
    a.minorTicks = tickMarkOf(e, u"minorTickMark", ChartTickMark::None);
    // The element's presence alone turns gridlines on; its spPr only adjusts the automatic grey
    // 0.75 line.
    if (const XmlElement* grid = e.child(Ns::Chart, u"majorGridlines"))
        a.majorGridlines = lineOf(grid->child(Ns::Chart, u"spPr"), context, ChartLine{0x868686, 0.75});
    const QString crosses = childVal(e, u"crosses");
    // c:crossesAt wins over c:crosses when both are present; an unreadable number falls back to
    // c:crosses, and from there to AutoZero.
    if (auto at = childDouble(e, u"crossesAt")) {
        a.crosses = ChartCrosses::At;
        a.crossesAt = *at;
    } else {
        a.crosses = crosses == u"min" ? ChartCrosses::Min : crosses == u"max" ? ChartCrosses::Max : ChartCrosses::AutoZero;
    }
    a.line = lineOf(e.child(Ns::Chart, u"spPr"), context, ChartLine{0x868686, 0.75});
    if (const XmlElement* title = e.child(Ns::Chart, u"title")) a.title = textOf(title->child(Ns::Chart, u"tx"));
    // The chart's size goes in first so that the axis' own c:txPr can override it.
    a.fontPoints = fontPoints;
    fontOf(e.child(Ns::Chart, u"txPr"), a.fontPoints);
    return a;
}

ChartLegendPosition legendPosition(const QString& v) {
    if (v == u"l") return ChartLegendPosition::Left;
    if (v == u"t") return ChartLegendPosition::Top;
    if (v == u"b") return ChartLegendPosition::Bottom;
    if (v == u"tr") return ChartLegendPosition::TopRight;
    // Covers "r", a missing c:legendPos and any unknown value.
    return ChartLegendPosition::Right;
}

// The chart's own c:style, or the one an mc:AlternateContent offers (c14:style counts 101..148).
int styleOf(const XmlElement& space) {
    // A direct c:style wins over any alternate one.
    if (auto s = childDouble(space, u"style")) return int(std::clamp(*s, 1.0, 48.0));
    for (const XmlElement& c : space.children) {
        if (c.local != u"AlternateContent") continue;
        for (const XmlElement& choice : c.children)
            for (const XmlElement& s : choice.children)
                if (s.local == u"style") {
                    // The offset of 100 is removed before clamping: 102 becomes 2, while a plain 2
                    // stays 2. The search ends at the first style element found in any branch, in
                    // file order.
                    const double v = s.doubleAttr(u"val", 2);
                    return int(std::clamp(v > 100 ? v - 100 : v, 1.0, 48.0));
                }
    }
    return 2;  // style 2 where none is given (c:style, §21.2.3.46 ST_Style)
}

}  // namespace
}  // namespace xlsxchart

uint32_t automaticChartColor(size_t index, int style, const ooxml::ThemeColors& theme) {
    // The application's default chart style (2) takes accent1..accent6 in turn; each further
    // round of six takes them again with the luminance changes it writes for those series:
    // darker (lumMod 60%), lighter (lumMod 80%, lumOff 20%), and on.
    static constexpr std::pair<double, double> kRounds[] = {
        {1.0, 0.0}, {0.6, 0.0}, {0.8, 0.2}, {0.8, 0.0}, {0.6, 0.4}, {0.5, 0.0}, {0.7, 0.3}, {0.7, 0.0}, {0.5, 0.5},
    };
    // Styles repeat in columns of eight: 1, 9 and 17 give column 0, while 2, 10 and 18 give column
    // 1. Clamping first keeps the subtraction from going negative before the cast to size_t.
    const size_t scheme = size_t((std::clamp(style, 1, 48) - 1) % 8);  // column of the style table
    if (scheme == 0) {
        // Style 1 and its kin: shades of grey.
        static constexpr uint32_t kGreys[] = {0x808080, 0x404040, 0xA6A6A6, 0x262626, 0xD9D9D9, 0x595959};
        return kGreys[index % 6];
    }
    // Columns 2 to 7 map to theme entries 4 to 9, the six accents: style 3 is column 2 and takes
    // theme[4]. The series index then picks only the shade, repeating after nine series.
    if (scheme >= 2) {
        // Styles 3..8: one accent in shades from dark to light.
        const uint32_t accent = theme[4 + scheme - 2];
        const auto& [mod, off] = kRounds[index % std::size(kRounds)];
        return ooxml::modulateLuminance(accent, mod, off);
    }
    // For index 7 this picks theme[5], and 7 / 6 = 1 picks the second round, so that accent is
    // darkened to 60% luminance. After nine rounds, at index 54, the sequence starts over.
    const uint32_t accent = theme[4 + index % 6];
    const auto& [mod, off] = kRounds[(index / 6) % std::size(kRounds)];
    // The first round changes nothing, so the theme's accent is returned as it is, without a trip
    // through the luminance calculation.
    return mod == 1.0 && off == 0.0 ? accent : ooxml::modulateLuminance(accent, mod, off);
}

Result<XlsxChart> readXlsxChart(std::span<const std::byte> bytes, const QString& partName,
                                const ooxml::ThemeColors& theme, bool date1904) {
    using namespace xlsxchart;
    auto tree = ooxml::parseXmlTree(bytes, partName);
    // A parse failure is passed on with its own status; the check below handles well-formed XML
    // that is not a chart.
    if (!tree) return tree.status();
    const XmlElement& space = *tree;
    const XmlElement* chartElement = space.child(Ns::Chart, u"chart");
    if (!space.is(Ns::Chart, u"chartSpace") || !chartElement)
        return Status::corrupt(partName, -1, QStringLiteral("no c:chartSpace/c:chart"));
    // Context keeps a reference to `theme`, so it must not outlive this call.
    Context context{theme, styleOf(space), date1904};
    XlsxChart out;
    out.chart = std::make_shared<Chart>();
    Chart& chart = *out.chart;
    // Has to run before the axes and the legend are read, because both start from
    // chart.fontPoints.
    fontOf(space.child(Ns::Chart, u"txPr"), chart.fontPoints);
    const XmlElement* spacePr = space.child(Ns::Chart, u"spPr");
    // The model's own default is passed in as the automatic fill, so a part that says nothing
    // leaves it unchanged. The outline and the plot area work the same way.
    chart.areaFill = fillOf(spacePr, context, chart.areaFill);
    chart.areaLine = lineOf(spacePr, context, chart.areaLine);

    const XmlElement* plot = chartElement->child(Ns::Chart, u"plotArea");
    std::vector<uint32_t> primaryIds;
    // Runs parallel to chart.groups: entry g holds the axis ids of group g, so both must be
    // appended together.
    std::vector<std::vector<uint32_t>> groupAxes;
    if (plot) {
        for (const XmlElement& e : plot->children) {
            if (e.ns != Ns::Chart) continue;
            for (const GroupKind& kind : kGroups) {
                if (e.local != QStringView(kind.name)) continue;
                ChartGroup group = groupOf(e, kind.type);
                // chart.groups.size() is the index this group will get when it is pushed below.
                // Skipped elements don't count towards it.
                readSeries(e, group, chart.groups.size(), context, out.references);
                const auto ids = axisIds(e);
                // The first recognised group defines the primary axes; later groups are compared
                // with it.
                if (chart.groups.empty()) primaryIds = ids;
                // With a bar group on ids {1, 2}, a line group on {3, 4} is secondary and one on
                // {1, 2} is primary. Order counts in the comparison. If either list is empty the
                // group stays primary, and pies and doughnuts do so whatever their ids.
                group.secondary = !ids.empty() && !primaryIds.empty() && ids != primaryIds &&
                                  kind.type != ChartType::Pie && kind.type != ChartType::Doughnut;
                chart.groups.push_back(std::move(group));
                groupAxes.push_back(ids);
            }
        }
        chart.plotFill = fillOf(plot->child(Ns::Chart, u"spPr"), context, chart.plotFill);
        chart.plotLine = lineOf(plot->child(Ns::Chart, u"spPr"), context, chart.plotLine);
        // Axes by the ids their groups name: the first id a group names is its category (x) axis.
        for (size_t g = 0; g < chart.groups.size(); ++g) {
            // Groups may share a set of axes. The `present` checks below then keep the first
            // reading, so a later group doesn't replace the axis or its linked format.
            ChartAxes& axes = chart.groups[g].secondary ? chart.secondary : chart.primary;
            const auto& ids = groupAxes[g];
            // Held back until all axes are seen: c:crossBetween sits on the value axis but is
            // stored on the category axis, and if that one came later in the file, assigning
            // axes.category whole would wipe the setting.
            std::optional<bool> between;
            for (const XmlElement& e : plot->children) {
                if (e.ns != Ns::Chart || !(e.local == u"catAx" || e.local == u"valAx" || e.local == u"dateAx")) continue;
                const uint32_t id = e.child(Ns::Chart, u"axId") ? e.child(Ns::Chart, u"axId")->uintAttr(u"val", 0) : 0;
                bool linked = false;
                if (ids.size() >= 1 && id == ids[0] && !axes.category.present) {
                    axes.category = axisOf(e, context, chart.fontPoints, linked);
                } else if (ids.size() >= 2 && id == ids[1] && !axes.value.present) {
                    // This relies on the series having been read in the first pass, since a linked
                    // format is copied from the group's first series.
                    axes.value = axisOf(e, context, chart.fontPoints, linked);
                    // A linked value axis shows the format of its group's first series.
                    if (linked && !chart.groups[g].series.empty()) axes.value.format = chart.groups[g].series.front().format;
                    // c:crossBetween: where the value axis crosses the categories.
                    if (const QString cross = childVal(e, u"crossBetween"); !cross.isEmpty()) between = cross != u"midCat";
                }
            }
            // Stays empty for a group whose value axis was already read, so the earlier setting is
            // not overwritten.
            if (between) axes.category.betweenCategories = between;
        }
    }
    chart.date1904 = date1904;
    // Asked only now that all groups are in place. The result may be null, and chart.groups should
    // not be altered while the pointer is in use below.
    const ChartSeries* only = onlySeries(chart);
    // Consulted only when there is no c:title element; an explicit title is shown even if this
    // flag is true.
    const bool titleDeleted = childBool(*chartElement, u"autoTitleDeleted", false);
    if (const XmlElement* title = chartElement->child(Ns::Chart, u"title")) {
        chart.title.shown = true;
        chart.title.fontPoints = kTitlePoints;
        const XmlElement* tx = title->child(Ns::Chart, u"tx");
        chart.title.text = textOf(tx);
        // The rich text is applied first and c:txPr second, so where both state a size or weight,
        // c:txPr has the last word.
        fontOf(tx ? tx->child(Ns::Chart, u"rich") : nullptr, chart.title.fontPoints, &chart.title.bold);
        fontOf(title->child(Ns::Chart, u"txPr"), chart.title.fontPoints, &chart.title.bold);
        // A title without text of its own shows the only series' name, or a caption.
        if (!tx) chart.title.text = only ? only->name : QStringLiteral("グラフ タイトル");
    } else if (!titleDeleted && only) {
        // With one series and no title element, the application titles the chart after it.
        chart.title.shown = true;
        chart.title.fontPoints = kTitlePoints;
        chart.title.text = only->name;
    }
    if (const XmlElement* legend = chartElement->child(Ns::Chart, u"legend")) {
        chart.legend.shown = true;
        chart.legend.position = legendPosition(childVal(*legend, u"legendPos"));
        // Starts from the chart's size, which the legend's own c:txPr may then replace.
        chart.legend.fontPoints = chart.fontPoints;
        fontOf(legend->child(Ns::Chart, u"txPr"), chart.legend.fontPoints);
    }
    return out;
}

}  // namespace pagrin::engine
