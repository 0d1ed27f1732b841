// SPDX-License-Identifier: GPL-3.0-or-later
// The series of a chart part (c:ser, ECMA-376 Part 1 §21.2.2) with their cached
// values and the formats the application gives them when the file leaves them automatic.
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/format/NumberFormat.h"
#include "engine/model/ChartDefaults.h"
#include "engine/xlsx/XlsxChartParts.h"

namespace pagrin::engine::xlsxchart {

using ooxml::Ns;
using ooxml::XmlElement;

namespace {

constexpr double kLinePoints = 2.25;  // the application's line series, 28575 EMU

// A c:numCache, c:numLit, c:strCache or c:strLit: its points by c:idx, at most kMaxChartPoints.
struct Cache {
    bool present = false;
    QString formatCode;
    std::vector<std::optional<QString>> texts;
};

Cache cacheOf(const XmlElement* e) {
    Cache out;
    if (!e) return out;
    out.present = true;
    if (const XmlElement* f = e->child(Ns::Chart, u"formatCode")) out.formatCode = f->text;
    // ptCount may state anything; no more than kMaxChartPoints are kept.
    const XmlElement* ptCount = e->child(Ns::Chart, u"ptCount");
    out.texts.resize(std::min<size_t>(ptCount ? ptCount->uintAttr(u"val", 0) : 0, kMaxChartPoints));
    for (const XmlElement& pt : e->children) {
        if (!pt.is(Ns::Chart, u"pt")) continue;
        const uint32_t idx = pt.uintAttr(u"idx", 0xFFFFFFFFu);
        if (idx >= kMaxChartPoints) continue;
        if (idx >= out.texts.size()) out.texts.resize(idx + 1);
        const XmlElement* v = pt.child(Ns::Chart, u"v");
        out.texts[idx] = v ? v->text : QString();
        if (const QString* code = pt.attribute(u"formatCode"); code && out.formatCode.isEmpty()) out.formatCode = *code;
    }
    return out;
}

// The data source of c:cat, c:val, c:xVal, c:yVal: the reference's cache or a literal.
struct Source {
    Cache cache;
    QString reference;
    bool numeric = false;
};

Source sourceOf(const XmlElement* holder) {
    Source out;
    if (!holder) return out;
    if (const XmlElement* ref = holder->child(Ns::Chart, u"numRef")) {
        out.numeric = true;
        if (const XmlElement* f = ref->child(Ns::Chart, u"f")) out.reference = f->text.trimmed();
        out.cache = cacheOf(ref->child(Ns::Chart, u"numCache"));
    } else if (const XmlElement* ref = holder->child(Ns::Chart, u"strRef")) {
        if (const XmlElement* f = ref->child(Ns::Chart, u"f")) out.reference = f->text.trimmed();
        out.cache = cacheOf(ref->child(Ns::Chart, u"strCache"));
    } else if (const XmlElement* ref = holder->child(Ns::Chart, u"multiLvlStrRef")) {
        if (const XmlElement* f = ref->child(Ns::Chart, u"f")) out.reference = f->text.trimmed();
        // The innermost level (the first c:lvl) labels each point.
        if (const XmlElement* cache = ref->child(Ns::Chart, u"multiLvlStrCache"))
            out.cache = cacheOf(cache->child(Ns::Chart, u"lvl"));
    } else if (const XmlElement* lit = holder->child(Ns::Chart, u"numLit")) {
        out.numeric = true;
        out.cache = cacheOf(lit);
    } else if (const XmlElement* lit = holder->child(Ns::Chart, u"strLit")) {
        out.cache = cacheOf(lit);
    }
    return out;
}

std::vector<double> numbersOf(const Cache& cache) {
    std::vector<double> out(cache.texts.size(), std::numeric_limits<double>::quiet_NaN());
    for (size_t i = 0; i < cache.texts.size(); ++i) {
        if (!cache.texts[i]) continue;
        bool ok = false;
        const double v = cache.texts[i]->trimmed().toDouble(&ok);
        if (ok) out[i] = v;
    }
    return out;
}

std::vector<QString> labelsOf(const Source& source, bool date1904) {
    std::vector<QString> out(source.cache.texts.size());
    const format::FormatOptions options{date1904};
    for (size_t i = 0; i < out.size(); ++i) {
        const auto& text = source.cache.texts[i];
        if (!text) continue;
        bool ok = false;
        const double v = source.numeric ? text->trimmed().toDouble(&ok) : 0;
        out[i] = ok ? format::formatNumber(v, source.cache.formatCode.isEmpty() ? QStringLiteral("General")
                                                                                 : source.cache.formatCode,
                                           options)
                          .text
                    : *text;
    }
    return out;
}

ChartMarker markerOf(const XmlElement* marker, size_t index, uint32_t colour, bool automaticShown,
                     const Context& context) {
    ChartMarker out;
    QString symbol = marker ? childVal(*marker, u"symbol") : QString();
    if (symbol.isEmpty()) symbol = automaticShown ? QStringLiteral("auto") : QStringLiteral("none");
    static const std::pair<const char16_t*, ChartMarkerSymbol> kSymbols[] = {
        {u"circle", ChartMarkerSymbol::Circle}, {u"dash", ChartMarkerSymbol::Dash},
        {u"diamond", ChartMarkerSymbol::Diamond}, {u"dot", ChartMarkerSymbol::Dot},
        {u"plus", ChartMarkerSymbol::Plus},     {u"square", ChartMarkerSymbol::Square},
        {u"star", ChartMarkerSymbol::Star},     {u"triangle", ChartMarkerSymbol::Triangle},
        {u"x", ChartMarkerSymbol::X},
    };
    if (symbol == u"auto") out.symbol = automaticMarker(index);
    for (const auto& [name, s] : kSymbols)
        if (symbol == QStringView(name)) out.symbol = s;
    if (marker)
        if (auto size = childDouble(*marker, u"size")) out.size = std::clamp(*size, 2.0, 72.0);
    const XmlElement* spPr = marker ? marker->child(Ns::Chart, u"spPr") : nullptr;
    out.fill = fillOf(spPr, context, ChartFill{colour});
    out.line = lineOf(spPr, context, ChartLine{colour, 0.75});
    return out;
}

}  // namespace

void readSeries(const XmlElement& groupElement, ChartGroup& group, size_t groupIndex, const Context& context,
                std::vector<ChartCellReference>& references) {
    std::vector<ChartCellReference> noted;
    const bool lineLike = group.type == ChartType::Line || group.type == ChartType::Scatter;
    const bool pieLike = group.type == ChartType::Pie || group.type == ChartType::Doughnut;
    ChartLabels automaticLabels;
    automaticLabels.position = labelPositionFor(group, std::nullopt);
    const ChartLabels groupLabels = labelsOf(groupElement.child(Ns::Chart, u"dLbls"), automaticLabels, group);
    // A line chart's c:marker (§21.2.2) shows automatic markers; a scatter chart's style says.
    const QString scatterStyle = childVal(groupElement, u"scatterStyle");
    const bool markers = group.type == ChartType::Line ? childBool(groupElement, u"marker", false)
                         : group.type == ChartType::Scatter
                             ? scatterStyle.isEmpty() || scatterStyle.contains(QLatin1String("arker"))
                             : false;
    const bool scatterLines = scatterStyle != u"marker" && scatterStyle != u"none";
    std::vector<std::pair<uint32_t, ChartSeries>> ordered;
    for (const XmlElement& ser : groupElement.children) {
        if (!ser.is(Ns::Chart, u"ser")) continue;
        const uint32_t idx = ser.child(Ns::Chart, u"idx") ? ser.child(Ns::Chart, u"idx")->uintAttr(u"val", 0) : 0;
        const uint32_t order =
            ser.child(Ns::Chart, u"order") ? ser.child(Ns::Chart, u"order")->uintAttr(u"val", idx) : idx;
        ChartSeries s;
        const uint32_t colour = automaticChartColor(idx, context.style, context.theme);
        const XmlElement* spPr = ser.child(Ns::Chart, u"spPr");
        const XmlElement* tx = ser.child(Ns::Chart, u"tx");
        s.name = textOf(tx);
        if (lineLike) {
            const bool noLine = group.type == ChartType::Scatter && !scatterLines;
            s.line = lineOf(spPr, context, ChartLine{noLine ? std::nullopt : std::optional<uint32_t>(colour), kLinePoints});
            s.fill = ChartFill{colour};
            s.marker = markerOf(ser.child(Ns::Chart, u"marker"), idx, colour, markers, context);
            s.smooth = childBool(ser, u"smooth", scatterStyle.startsWith(QLatin1String("smooth")));
        } else {
            s.fill = fillOf(spPr, context, ChartFill{colour});
            s.line = lineOf(spPr, context, pieLike ? ChartLine{0xFFFFFF, 0.75} : ChartLine{std::nullopt, 0.75});
        }
        const XmlElement* dLbls = ser.child(Ns::Chart, u"dLbls");
        s.labels = labelsOf(dLbls, groupLabels, group);
        // Single points' labels (c:dLbl), at most one per point kept.
        if (dLbls)
            for (const XmlElement& dLbl : dLbls->children) {
                if (!dLbl.is(Ns::Chart, u"dLbl")) continue;
                const XmlElement* idx = dLbl.child(Ns::Chart, u"idx");
                const uint32_t index = idx ? idx->uintAttr(u"val", 0xFFFFFFFFu) : 0xFFFFFFFFu;
                if (index < kMaxChartPoints) s.pointLabels.push_back({index, labelsOf(&dLbl, s.labels, group)});
            }
        std::stable_sort(s.pointLabels.begin(), s.pointLabels.end(),
                         [](const ChartPointLabel& a, const ChartPointLabel& b) { return a.index < b.index; });

        const bool scatter = group.type == ChartType::Scatter;
        const Source values = sourceOf(ser.child(Ns::Chart, scatter ? u"yVal" : u"val"));
        const Source categories = sourceOf(ser.child(Ns::Chart, scatter ? u"xVal" : u"cat"));
        s.values = numbersOf(values.cache);
        s.format = values.cache.formatCode == u"General" ? QString() : values.cache.formatCode;
        if (scatter && categories.numeric) {
            s.xValues = numbersOf(categories.cache);
        } else {
            s.categories = labelsOf(categories, context.date1904);
            // Numbers (dates) keep their values for a date axis to place them by.
            if (categories.numeric) s.categoryValues = numbersOf(categories.cache);
            s.categoryFormat = categories.cache.formatCode == u"General" ? QString() : categories.cache.formatCode;
        }

        for (const XmlElement& dPt : ser.children) {
            if (!dPt.is(Ns::Chart, u"dPt")) continue;
            ChartPointFormat p;
            p.index = dPt.child(Ns::Chart, u"idx") ? dPt.child(Ns::Chart, u"idx")->uintAttr(u"val", 0) : 0;
            if (p.index >= kMaxChartPoints) continue;
            const XmlElement* pointSpPr = dPt.child(Ns::Chart, u"spPr");
            const uint32_t pointColour =
                group.varyColors ? automaticChartColor(p.index, context.style, context.theme) : colour;
            p.fill = fillOf(pointSpPr, context, group.varyColors ? ChartFill{pointColour} : s.fill);
            p.line = lineOf(pointSpPr, context, s.line);
            s.points.push_back(p);
        }
        // Each point of a chart that varies colours by point has a colour of its own.
        if (group.varyColors && !lineLike)
            colourEachPoint(s, std::max(s.values.size(), s.categories.size()),
                            [&](size_t i) { return automaticChartColor(i, context.style, context.theme); });
        else
            std::sort(s.points.begin(), s.points.end(),
                      [](const ChartPointFormat& a, const ChartPointFormat& b) { return a.index < b.index; });

        ChartCellReference ref;
        if (!values.cache.present) ref.values = values.reference;
        if (!categories.cache.present) {
            ref.categories = categories.reference;
            ref.numericCategories = scatter && categories.numeric;
        }
        if (tx && s.name.isEmpty())
            if (const XmlElement* strRef = tx->child(Ns::Chart, u"strRef"))
                if (const XmlElement* f = strRef->child(Ns::Chart, u"f")) ref.name = f->text.trimmed();
        // A name referenced but not cached comes from its cell later; none at all, the default.
        if (s.name.isEmpty() && ref.name.isEmpty()) s.name = automaticSeriesName(idx);
        if (!ref.values.isEmpty() || !ref.categories.isEmpty() || !ref.name.isEmpty()) {
            ref.series = ordered.size();
            noted.push_back(ref);
        }
        ordered.emplace_back(order, std::move(s));
    }
    // Series draw in c:order; the references follow their series there.
    std::vector<size_t> positions(ordered.size());
    for (size_t i = 0; i < positions.size(); ++i) positions[i] = i;
    std::stable_sort(positions.begin(), positions.end(),
                     [&](size_t a, size_t b) { return ordered[a].first < ordered[b].first; });
    std::vector<size_t> placedAt(ordered.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        placedAt[positions[i]] = i;
        group.series.push_back(std::move(ordered[positions[i]].second));
    }
    for (ChartCellReference& ref : noted) {
        ref.series = placedAt[ref.series];
        ref.group = groupIndex;
        references.push_back(ref);
    }
}

}  // namespace pagrin::engine::xlsxchart
