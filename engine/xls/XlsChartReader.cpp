// SPDX-License-Identifier: GPL-3.0-or-later
// An embedded chart substream ([MS-XLS] 2.1.7.20) into the model. The records nest by Begin
// and End after the record they open; the reader keeps the openers on a stack and lets each
// format record apply to what it sits in: a series or one of its points (DataFormat), an axis
// (AxisLine), the chart area or plot area (Frame), a title or data label (Text, ObjectLink).
#include "engine/xls/XlsChartReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "engine/biff/ChartRecordIds.h"
#include "engine/biff/FragmentCursor.h"
#include "engine/core/ByteCursor.h"
#include "engine/format/NumberFormat.h"
#include "engine/model/ChartDefaults.h"
#include "engine/model/Palette.h"

namespace pagrin::engine {

namespace {

using biff::ChartRecordId;
using Id = ChartRecordId;

// The automatic colours of series n: an automatic AreaFormat's colour is "the next available
// color in the chart color table" ([MS-XLS] 2.4.3 rgbFore); that table is the workbook palette's
// chart fills, entries 24..31, and its chart lines, entries 32..39 (its PALETTE record's colours
// where it has one), taken in turn by series, or by point where a group varies colours.
uint32_t automaticFill(const Palette& palette, size_t n) { return palette.rgb(uint16_t(24 + n % 8)); }
// Both tables hold eight colours and wrap, so series 9 gives 9 % 8 = 1 and entry 33, the same as
// series 1. Fills and lines use separate runs of the palette, which is why a series has a
// different index base for each.
uint32_t automaticLine(const Palette& palette, size_t n) { return palette.rgb(uint16_t(32 + n % 8)); }

// The line of a LineFormat ([MS-XLS] 2.4.156); nothing for an automatic one.
std::optional<ChartLine> lineOf(std::span<const std::byte> data) {
    // An empty result means "use the default", and each caller supplies its own: black for axes
    // and the chart area, grey for the plot area, a palette colour for a series.
    ByteCursor c(data);
    const uint32_t rgb = c.readU32();
    const uint16_t lns = c.readU16();
    const int16_t we = c.readI16();
    const uint16_t flags = c.readU16();
    // A record too short to read is treated like an automatic one, so the caller's default applies
    // instead of a half-read colour.
    if (!c.ok() || (flags & 0x0001)) return std::nullopt;
    ChartLine line;
    // Style 5 is an explicit "no line". It comes back as a line without a colour, not as nothing,
    // so that a caller's value_or does not replace it with a default line.
    if (lns == 5) return line.rgb.reset(), line;
    line.rgb = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    // The weight is a signed code turned into points: -1 is a hairline of 0.25, 0 gives 0.75, 1
    // gives 1.5, and anything larger gives 2.25.
    line.width = we <= -1 ? 0.25 : we == 0 ? 0.75 : we == 1 ? 1.5 : 2.25;
    line.dashed = lns >= 1 && lns <= 4;
    return line;
}

// Turns the file's colour, with red in the lowest byte, into the model's 0xRRGGBB. For example
// 0x00332211 becomes 0x112233; the top byte is dropped.
uint32_t longRgb(uint32_t v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }

// The fill of an AreaFormat ([MS-XLS] 2.4.3); nothing for an automatic one.
std::optional<ChartFill> fillOf(std::span<const std::byte> data) {
    // As with lineOf, an empty result leaves the choice of default to the caller. Pattern 0
    // returns a ChartFill built without a colour, which value_or keeps; any other pattern is
    // reduced to its foreground colour.
    ByteCursor c(data);
    const uint32_t fore = c.readU32();
    c.readU32();
    const uint16_t fls = c.readU16();
    const uint16_t flags = c.readU16();
    if (!c.ok() || (flags & 0x0001)) return std::nullopt;
    return fls == 0 ? ChartFill{} : ChartFill{longRgb(fore)};
}

// An empty string stands both for General and for an id that is not built in. Callers that must
// tell the two apart ask builtinFormatCode again and queue the id for customFormats.
QString builtinCode(uint16_t ifmt) {
    const auto code = format::builtinFormatCode(ifmt);
    return code && *code != QLatin1String("General") ? *code : QString();
}

// What a Text record ([MS-XLS] 2.4, Text) and the records inside its Begin/End say.
struct TextBlock {
    // Set when the record just before the Text is a DefaultText. Such a block only gives defaults
    // for other texts, so endText drops it.
    bool isDefault = false;
    uint16_t flags = 0;
    uint8_t dlp = 0;  // a data label's position
    QString text;
    uint16_t link = 0;  // ObjectLink wLinkObj: 1 title, 2 value axis, 3 category axis, 4 data label
    uint16_t series = 0;
    // 0xFFFF means the label settings cover the whole series; any other value is the index of one
    // point.
    uint16_t point = 0xFFFF;
};

// What is gathered for one series while its records are read. Fill, line and marker stay empty
// while automatic, because their defaults depend on the type of the group the series belongs to,
// which is looked up only in assemble.
struct SeriesState {
    ChartSeries series;
    uint16_t group = 0;  // SerToCrt: the icrt of its ChartFormat
    bool numericCategories = false;
    std::optional<ChartFill> fill;
    std::optional<ChartLine> line;
    std::optional<ChartMarker> marker;
    // Keyed by point index, with the fill first and the line second. The map's ordering makes
    // assemble emit the points in rising order.
    std::map<uint32_t, std::pair<std::optional<ChartFill>, std::optional<ChartLine>>> points;
    std::optional<ChartLabelPosition> labelPosition;                         // as a Text states it
    std::map<uint32_t, std::pair<ChartLabels, std::optional<ChartLabelPosition>>> pointLabels;
    std::vector<XlsChartReference> references;  // group and series filled in when assembled
    // True once a SeriesText gave the name. assemble then leaves out the reference to the name's
    // cell, so the cell cannot replace the cached text.
    bool nameCached = false;
    bool cached[2] = {false, false};  // values, categories came in SIIndex blocks
    uint16_t ifmt = 0;                // the values' number format id
    uint16_t categoryIfmt = 0;        // the categories' number format id
};

// The sheet and cells of a BRAI formula ([MS-XLS] ChartParsedFormula): one PtgRef3d or
// PtgArea3d; anything else names no cells the chart can read.
std::optional<XlsChartReference> referenceOf(ByteCursor& c) {
    // The smallest usable formula is a single-cell reference of 7 bytes: token, sheet index, row
    // and column at 1 + 2 + 2 + 2. An area needs 11, which is checked with its token below.
    const uint16_t cce = c.readU16();
    if (cce < 7) return std::nullopt;
    // The same reference has a different token byte for each operand class: 0x3A, 0x5A and 0x7A
    // all become 0x1A here.
    const uint8_t ptg = c.readU8() & 0x1F;  // the token without its class bits
    XlsChartReference r;
    r.xti = c.readU16();
    if (ptg == 0x1A) {
        // Only the low 14 bits of the column field are the column; the top two flag relative
        // addressing and would otherwise give a column far outside the sheet.
        const uint16_t row = c.readU16(), col = c.readU16() & 0x3FFF;
        r.range = CellRange{row, row, col, col};
    } else if (ptg == 0x1B && cce >= 11) {
        const uint16_t r1 = c.readU16(), r2 = c.readU16();
        const uint16_t c1 = c.readU16() & 0x3FFF, c2 = c.readU16() & 0x3FFF;
        // The corners are sorted, so the range has its first row and column no greater than its
        // last even if the file stores them the other way round.
        r.range = CellRange{std::min(r1, r2), std::max(r1, r2), std::min(c1, c2), std::max(c1, c2)};
    } else {
        return std::nullopt;
    }
    return c.ok() ? std::optional(r) : std::nullopt;
}

// A Text record's dlp ([MS-XLS] 2.4.324): 1 outside end, 2 inside end, 3 centre, 4 inside base,
// 5 above, 6 below, 7 left, 8 right, 9 best fit; 0 (the default) and 10 (moved by hand) state none.
std::optional<ChartLabelPosition> labelPositionOf(uint8_t dlp) {
    using P = ChartLabelPosition;
    static constexpr P kPositions[] = {P::OutsideEnd, P::InsideEnd, P::Centre, P::InsideBase, P::Top,
                                       P::Bottom,     P::Left,      P::Right,  P::BestFit};
    // The table starts at code 1, hence the shift: 3 reads entry 2, Centre. The lower bound keeps
    // 0 from indexing before the table, and the size check turns 10 into no position.
    return dlp >= 1 && dlp <= std::size(kPositions) ? std::optional(kPositions[dlp - 1]) : std::nullopt;
}

// Reads one chart substream and is good for one read only. read() feeds the records in file order
// to record(), which fills m_chart, m_series and the "what is open now" members; assemble() then
// joins series to groups and moves m_chart out. It keeps references to the records and the
// palette, so both must outlive it.
class Reader {
public:
    Reader(std::span<const std::byte> stream, const std::vector<biff::RecordRef>& records, const XlsChartWorkbook& workbook)
        : m_stream(stream), m_records(records), m_palette(workbook.palette) {
        m_chart.date1904 = workbook.date1904;
    }

    XlsChart read(size_t bof);

private:
    void record(size_t index);
    bool inside(Id id) const { return std::find(m_stack.begin(), m_stack.end(), uint16_t(id)) != m_stack.end(); }
    void closed(uint16_t opener);
    void endText();
    void cachedValue(Id kind, ByteCursor& c, bool isLabel, double number);
    XlsChart assemble();

    std::span<const std::byte> m_stream;
    const std::vector<biff::RecordRef>& m_records;
    const Palette& m_palette;
    Chart m_chart;
    std::vector<SeriesState> m_series;
    // Runs parallel to m_chart.groups: entry k is the id that a series' SerToCrt uses to name
    // group k. The two must grow together.
    std::vector<uint16_t> m_groupIcrt;
    // The record ids whose Begin has not yet met its End, innermost last. record() pushes m_last
    // on Begin and hands the popped id to closed() on End.
    std::vector<uint16_t> m_stack;
    uint16_t m_last = 0;
    int m_currentSeries = -1;
    int m_formatPoint = -2;  // DataFormat's point: -1 the whole series, -2 none open
    // This and m_axis point into m_chart while an axis group or axis is open. They are cleared by
    // closed(), and a null value makes the records that need them be ignored.
    ChartAxes* m_axes = nullptr;
    ChartAxis* m_axis = nullptr;
    // Which part of the open axis the next LineFormat draws: 0 the axis itself, 1 its major
    // gridlines, -1 none pending.
    int m_axisLine = -1;
    enum class FrameOf { None, ChartArea, PlotArea } m_frame = FrameOf::None;
    bool m_chartAreaSeen = false;
    bool m_plotAreaNext = false;
    std::optional<TextBlock> m_text;
    // The id of the latest BRAI. A SeriesText carries no role of its own, so this is what tells a
    // series name (0) from other text.
    uint8_t m_lastBrai = 0xFF;
    uint16_t m_cacheKind = 0;  // SIIndex numIndex: 1 values, 2 categories
    std::vector<std::pair<ChartAxis*, uint16_t>> m_axisFormats;  // custom axis formats, into m_chart
    // Group, series, format id, and whether it is the categories' format rather than the values'.
    std::vector<std::tuple<size_t, size_t, uint16_t, bool>> m_seriesFormats;
};

XlsChart Reader::read(size_t bof) {
    // The nesting tracker must see each record, nested ones included, to keep its depth right.
    // Only records at depth 1 belong to this chart; those of substreams inside it are passed over.
    biff::SubstreamNesting nesting;
    for (size_t i = bof; i < m_records.size(); ++i) {
        const int depth = nesting.enter(m_records[i].id());
        if (depth == 0 || nesting.ended()) break;
        if (i > bof && m_records[i].id() == biff::RecordId::Eof && depth == 1) break;
        if (depth == 1) record(i);
    }
    return assemble();
}

// Undoes the state its opener set, so that later records outside the block no longer apply to it.
// A Text takes effect only here, once its text and link have both been read.
void Reader::closed(uint16_t opener) {
    switch (Id(opener)) {
        case Id::Series: m_currentSeries = -1; break;
        case Id::DataFormat: m_formatPoint = -2; break;
        case Id::Axis: m_axis = nullptr; break;
        case Id::AxisParent: m_axes = nullptr; break;
        case Id::Frame: m_frame = FrameOf::None; break;
        case Id::Text: endText(); break;
        default: break;
    }
}

void Reader::record(size_t index) {
    const biff::RecordRef& ref = m_records[index];
    const std::span<const std::byte> data = ref.data(m_stream);
    ByteCursor c(data);
    const uint16_t id = ref.rawId;
    if (id == uint16_t(Id::Begin)) {
        // Begin does not say what it opens; it is the record before it, still held in m_last
        // because Begin and End return before m_last is updated.
        m_stack.push_back(m_last);
        return;
    }
    if (id == uint16_t(Id::End)) {
        // An End without a matching Begin is ignored, so unbalanced input cannot pop an empty
        // stack.
        if (!m_stack.empty()) {
            const uint16_t opener = m_stack.back();
            m_stack.pop_back();
            closed(opener);
        }
        return;
    }
    m_last = id;
    const bool inSeries = m_currentSeries >= 0 && size_t(m_currentSeries) < m_series.size();
    SeriesState* series = inSeries ? &m_series[size_t(m_currentSeries)] : nullptr;
    switch (Id(id)) {
        case Id::Series:
            // Series beyond 255 are not stored. m_currentSeries was set to -1 when the previous
            // series closed, so the records inside an extra one find no series to change.
            if (m_series.size() < 255) {
                m_series.emplace_back();
                m_series.back().numericCategories = c.readU16() == 1;
                m_currentSeries = int(m_series.size() - 1);
            }
            break;
        case Id::Brai: {
            m_lastBrai = c.readU8();
            const uint8_t rt = c.readU8();
            c.readU16();
            const uint16_t ifmt = c.readU16();
            // A Text block has a BRAI of its own, so while one is open the record must not change
            // the series. m_lastBrai has already been updated by then.
            if (!series || m_text || m_lastBrai > 2) break;
            if (m_lastBrai == 1) {
                series->series.format = builtinCode(ifmt);
                series->ifmt = ifmt;
            } else if (m_lastBrai == 2) {
                series->series.categoryFormat = builtinCode(ifmt);
                series->categoryIfmt = ifmt;
            }
            // rt 2: a reference to cells.
            if (rt != 2) break;
            if (auto ref = referenceOf(c)) {
                ref->kind = m_lastBrai == 0 ? XlsChartReference::Kind::Name
                            : m_lastBrai == 1 ? XlsChartReference::Kind::Values : XlsChartReference::Kind::Categories;
                series->references.push_back(*ref);
            }
            break;
        }
        case Id::SeriesText: {
            biff::FragmentCursor f(data);
            f.readU16();
            const QString text = f.readShortUnicodeString();
            if (!f.ok()) break;
            // An open Text takes the string first, as a title or label text. Otherwise it is the
            // series' name, but only directly after the name's BRAI; other strings are ignored.
            if (m_text) {
                m_text->text = text;
            } else if (series && m_lastBrai == 0) {
                series->series.name = text;
                series->nameCached = true;
            }
            break;
        }
        case Id::DataFormat:
            if (series) {
                const uint16_t xi = c.readU16();
                // 0xFFFF selects the whole series and becomes -1, since 0 and up are point
                // indexes. Larger indexes are capped at kMaxChartPoints, which bounds the number
                // of entries in the points map.
                m_formatPoint = xi == 0xFFFF ? -1 : int(std::min<uint16_t>(xi, uint16_t(kMaxChartPoints)));
            }
            break;
        case Id::LineFormat: {
            // A LineFormat does not name its owner, so the first open context that fits takes it:
            // a pending axis line, then a frame, then the series or one of its points.
            const auto line = lineOf(data);
            if (m_axis && m_axisLine >= 0) {
                if (m_axisLine == 0) m_axis->line = line.value_or(ChartLine{0x000000, 0.75});
                if (m_axisLine == 1) m_axis->majorGridlines = line.value_or(ChartLine{0x000000, 0.75});
                // Each AxisLine covers one LineFormat. Clearing the index also uses up the line of
                // a part the model does not keep, such as index 2, so it does not end up on a
                // frame or series.
                m_axisLine = -1;
            } else if (m_frame == FrameOf::ChartArea) {
                m_chart.areaLine = line.value_or(ChartLine{0x000000, 0.75});
            } else if (m_frame == FrameOf::PlotArea) {
                m_chart.plotLine = line.value_or(ChartLine{0x808080, 0.75});
            } else if (series && m_formatPoint == -1) {
                series->line = line;
            } else if (series && m_formatPoint >= 0) {
                series->points[uint32_t(m_formatPoint)].second = line;
            }
            break;
        }
        case Id::AreaFormat: {
            const auto fill = fillOf(data);
            if (m_frame == FrameOf::ChartArea) m_chart.areaFill = fill.value_or(ChartFill{0xFFFFFF});
            else if (m_frame == FrameOf::PlotArea) m_chart.plotFill = fill.value_or(ChartFill{0xC0C0C0});
            else if (series && m_formatPoint == -1) series->fill = fill;
            else if (series && m_formatPoint >= 0) series->points[uint32_t(m_formatPoint)].first = fill;
            break;
        }
        case Id::MarkerFormat:
            if (series && m_formatPoint == -1) {
                const uint32_t fore = c.readU32(), back = c.readU32();
                const uint16_t imk = c.readU16(), flags = c.readU16();
                c.readU32();
                const uint32_t size = c.readU32();
                // An automatic marker is left empty; assemble then builds one from the series'
                // index and palette colour.
                if (!c.ok() || (flags & 0x0001)) break;
                static constexpr ChartMarkerSymbol kSymbols[] = {
                    ChartMarkerSymbol::None,     ChartMarkerSymbol::Square, ChartMarkerSymbol::Diamond,
                    ChartMarkerSymbol::Triangle, ChartMarkerSymbol::X,      ChartMarkerSymbol::Star,
                    ChartMarkerSymbol::Dash,     ChartMarkerSymbol::Dot,    ChartMarkerSymbol::Circle,
                    ChartMarkerSymbol::Plus};
                ChartMarker m;
                m.symbol = imk < std::size(kSymbols) ? kSymbols[imk] : ChartMarkerSymbol::Square;
                // The size is in twentieths of a point, so 100 gives 5 points. The clamp keeps
                // damaged sizes between 2 and 72.
                m.size = std::clamp(size / 20.0, 2.0, 72.0);
                // These two flags mean "not shown", so a clear bit gives the marker its colour.
                // With the border bit set the colour is removed from the line, which keeps the
                // default line from being drawn.
                if (!(flags & 0x0010)) m.fill = ChartFill{longRgb(back)};
                if (!(flags & 0x0020)) m.line = ChartLine{longRgb(fore), 0.75};
                else m.line.rgb.reset();
                series->marker = m;
            }
            break;
        case Id::AttachedLabel:
            if (series && m_formatPoint == -1) {
                const uint16_t flags = c.readU16();
                ChartLabels& l = series->series.labels;
                l.value = flags & 0x0001;
                // Bit 0x0004 stands for category and percentage together, so it appears in both
                // masks: flags of 0x0004 alone turn on percent and category.
                l.percent = flags & 0x0006;
                l.category = flags & 0x0014;
                l.seriesName = flags & 0x0040;
            }
            break;
        case Id::SerToCrt:
            if (series) series->group = c.readU16();
            break;
        case Id::AxisParent: {
            const uint16_t iax = c.readU16();
            m_axes = iax == 1 ? &m_chart.secondary : &m_chart.primary;
            break;
        }
        case Id::ChartFormat: {
            c.skip(16);
            const uint16_t flags = c.readU16();
            const uint16_t icrt = c.readU16();
            // At most 16 groups are kept. Leaving before either push keeps m_groupIcrt in step
            // with the groups.
            if (m_chart.groups.size() >= 16) break;
            ChartGroup g;
            g.varyColors = flags & 0x0001;
            // A group takes the axes of the AxisParent block it sits in; outside any such block
            // m_axes is null and the group counts as primary.
            g.secondary = m_axes == &m_chart.secondary;
            m_chart.groups.push_back(g);
            m_groupIcrt.push_back(icrt);
            break;
        }
        case Id::Bar:
        case Id::Line:
        case Id::Pie:
        case Id::Area:
        case Id::Scatter: {
            // The type record describes the ChartFormat it sits in, which is the group added last.
            if (m_chart.groups.empty() || !inside(Id::ChartFormat)) break;
            ChartGroup& g = m_chart.groups.back();
            if (id == uint16_t(Id::Bar)) {
                g.type = ChartType::Bar;
                g.overlap = std::clamp<int>(c.readI16(), -100, 100);
                g.gapWidth = std::clamp<int>(c.readU16(), 0, 500);
                const uint16_t flags = c.readU16();
                g.horizontal = flags & 0x0001;
                // The percent bit is tested first, so a chart with both the stacked and percent
                // bits set becomes percent stacked.
                g.grouping = (flags & 0x0004) ? ChartGrouping::PercentStacked
                             : (flags & 0x0002) ? ChartGrouping::Stacked : ChartGrouping::Clustered;
                // Stacked bars must lie on top of one another, so the file's overlap is replaced
                // by 100.
                if (g.grouping != ChartGrouping::Clustered) g.overlap = 100;
            } else if (id == uint16_t(Id::Pie)) {
                g.firstSliceAngle = std::min<uint16_t>(c.readU16(), 360);
                const uint16_t donut = c.readU16();
                // One record serves both types: a hole of 0 is a pie, anything above is a
                // doughnut. The hole is limited to 10..90, so 5 is read as a doughnut with a hole
                // of 10.
                g.type = donut > 0 ? ChartType::Doughnut : ChartType::Pie;
                g.holeSize = std::clamp<int>(donut, 10, 90);
            } else if (id == uint16_t(Id::Scatter)) {
                g.type = ChartType::Scatter;
                g.grouping = ChartGrouping::Standard;
            } else {
                g.type = id == uint16_t(Id::Line) ? ChartType::Line : ChartType::Area;
                const uint16_t flags = c.readU16();
                // Lines and areas store stacking one bit lower than bars do: 0x0001 is stacked and
                // 0x0002 percent.
                g.grouping = (flags & 0x0002) ? ChartGrouping::PercentStacked
                             : (flags & 0x0001) ? ChartGrouping::Stacked : ChartGrouping::Standard;
            }
            break;
        }
        case Id::Legend:
            if (!inside(Id::Legend)) {
                c.skip(16);
                const uint8_t type = c.readU8();
                m_chart.legend.shown = true;
                m_chart.legend.position = type == 0 ? ChartLegendPosition::Bottom : type == 1 ? ChartLegendPosition::TopRight
                                          : type == 2 ? ChartLegendPosition::Top : type == 4 ? ChartLegendPosition::Left
                                                      : ChartLegendPosition::Right;
            }
            break;
        case Id::Axis:
            if (m_axes) {
                const uint16_t type = c.readU16();
                // Types other than 0 and 1 leave m_axis null, so the records inside such an axis
                // have nothing to change.
                m_axis = type == 0 ? &m_axes->category : type == 1 ? &m_axes->value : nullptr;
                if (m_axis) {
                    m_axis->present = true;
                    m_axis->kind = type == 0 ? ChartAxisKind::Category : ChartAxisKind::Value;
                    // The default for an axis without a line record of its own; a LineFormat after
                    // AxisLine 0 replaces it.
                    m_axis->line = ChartLine{0x000000, 0.75};
                }
            }
            break;
        case Id::Tick:
            if (m_axis) {
                // tktMajor, tktMinor: 0 none, 1 inside, 2 outside, 3 crossing ([MS-XLS] 2.4.323).
                static constexpr ChartTickMark kMarks[] = {ChartTickMark::None, ChartTickMark::Inside,
                                                           ChartTickMark::Outside, ChartTickMark::Cross};
                const uint8_t major = c.readU8(), minor = c.readU8();
                m_axis->majorTicks = major < std::size(kMarks) ? kMarks[major] : ChartTickMark::None;
                m_axis->minorTicks = minor < std::size(kMarks) ? kMarks[minor] : ChartTickMark::None;
                const uint8_t tlt = c.readU8();
                m_axis->labels = tlt == 0 ? ChartTickLabels::None : tlt == 1 ? ChartTickLabels::Low
                               : tlt == 2 ? ChartTickLabels::High : ChartTickLabels::NextTo;
            }
            break;
        case Id::ValueRange:
            if (m_axis && m_axes) {
                const double min = c.readDouble(), max = c.readDouble(), major = c.readDouble();
                c.readDouble();
                const double cross = c.readDouble();
                const uint16_t flags = c.readU16();
                if (!c.ok()) break;
                // An empty limit tells the chart to work out its own, so automatic values and
                // those that are infinite or NaN are dropped here.
                const auto fixed = [](bool automatic, double v) {
                    return automatic || !std::isfinite(v) ? std::nullopt : std::optional<double>(v);
                };
                // A ValueRange makes the axis numeric even in the category slot, as for the x axis
                // of a scatter chart.
                m_axis->kind = ChartAxisKind::Value;
                m_axis->min = fixed(flags & 0x0001, min);
                m_axis->max = fixed(flags & 0x0002, max);
                m_axis->majorUnit = fixed(flags & 0x0004, major);
                // A step of zero or less could never advance along the axis, so it is treated as
                // automatic.
                if (m_axis->majorUnit && *m_axis->majorUnit <= 0) m_axis->majorUnit.reset();
                m_axis->reversed = flags & 0x0040;
                // Where the other axis crosses this one.
                ChartAxis& other = m_axis == &m_axes->value ? m_axes->category : m_axes->value;
                // The record states the crossing on the axis being crossed, while the model keeps
                // it on the axis that crosses. A value axis with the cross at 50 and the automatic
                // bit clear therefore sets crossesAt = 50 on the category axis. The maximum flag
                // wins over a stated position.
                if (flags & 0x0080) other.crosses = ChartCrosses::Max;
                else if (!(flags & 0x0010) && std::isfinite(cross)) other.crosses = ChartCrosses::At, other.crossesAt = cross;
            }
            break;
        case Id::CatSerRange:
            if (m_axis && m_axes) {
                c.skip(6);
                const uint16_t flags = c.readU16();
                if (!c.ok()) break;
                m_axis->betweenCategories = flags & 0x0001;  // fBetween
                m_axis->reversed = flags & 0x0004;
                // As with ValueRange, the crossing is kept on the other axis: the value axis moves
                // to the far end of the categories.
                if (flags & 0x0002) m_axes->value.crosses = ChartCrosses::Max;
            }
            break;
        case Id::AxcExt:
            // Date settings apply to the category axis only. With no axis group open the
            // comparison is against null, which the first test has already ruled out for m_axis.
            if (m_axis && m_axis == (m_axes ? &m_axes->category : nullptr)) {
                c.skip(12);  // catMin, catMax, catMajor, duMajor, catMinor, duMinor
                const uint16_t duBase = c.readU16();
                c.readU16();  // catCrossDate
                const uint16_t flags = c.readU16();
                // Without the date flag the axis keeps the kind it already has, and the units read
                // so far are not used.
                if (!c.ok() || !(flags & 0x0010)) break;  // fDateAxis
                m_axis->kind = ChartAxisKind::Date;
                if (!(flags & 0x0020) && duBase <= 2) m_axis->baseUnit = ChartTimeUnit(duBase);  // fAutoBase
            }
            break;
        case Id::AxisLine:
            m_axisLine = m_axis ? int(c.readU16()) : -1;
            break;
        case Id::IFmtRecord:
            if (m_axis) {
                const uint16_t ifmt = c.readU16();
                m_axis->format = builtinCode(ifmt);
                // An id that is not built in needs the workbook's own format table, so the axis is
                // noted here and assemble hands its format string to the caller to fill in.
                if (!format::builtinFormatCode(ifmt)) m_axisFormats.emplace_back(m_axis, ifmt);
            }
            break;
        case Id::PlotArea: m_plotAreaNext = true; break;
        case Id::Frame:
            // A Frame does not say what it frames. The first one after PlotArea is the plot
            // area's; otherwise the first one directly inside the outermost block is the chart
            // area's. Frames elsewhere, such as around a legend or title, match neither and leave
            // m_frame at None.
            if (m_plotAreaNext) {
                m_frame = FrameOf::PlotArea;
                m_plotAreaNext = false;
            } else if (!m_chartAreaSeen && m_stack.size() == 1) {
                m_frame = FrameOf::ChartArea;
                m_chartAreaSeen = true;
            }
            break;
        case Id::Text: {
            TextBlock t;
            t.isDefault = index > 0 && m_records[index - 1].rawId == uint16_t(Id::DefaultText);
            c.skip(24);
            t.flags = c.readU16();
            c.readU16();                      // icvText
            t.dlp = c.readU16() & 0x000F;     // flags2: dlp in its low 4 bits
            m_text = t;
            break;
        }
        case Id::ObjectLink:
            if (m_text) {
                m_text->link = c.readU16();
                m_text->series = c.readU16();
                m_text->point = c.readU16();
            }
            break;
        // Sets the role of the Number and Label records that follow, until the next SIIndex. While
        // it is 0 such records are ignored.
        case Id::SiIndex: m_cacheKind = c.readU16(); break;
        default:
            if (m_cacheKind && (id == uint16_t(biff::RecordId::Number) || id == uint16_t(biff::RecordId::Label))) {
                // In the cache the row is the point index and the column the series index, so all
                // the series must have been read before their cached cells. Both are checked
                // before use as indexes, which also limits how far the vectors below can grow.
                const uint16_t row = c.readU16(), col = c.readU16();
                c.readU16();
                if (!c.ok() || row >= kMaxChartPoints || col >= m_series.size()) break;
                SeriesState& s = m_series[col];
                s.cached[m_cacheKind == 1 ? 0 : 1] = true;
                if (id == uint16_t(biff::RecordId::Number)) {
                    const double v = c.readDouble();
                    if (m_cacheKind == 1) {
                        // Points may be skipped in the cache, so gaps become NaN rather than 0.
                        // With two values stored, a cell at row 4 grows the vector to five and
                        // leaves rows 2 and 3 as NaN.
                        if (s.series.values.size() <= row) s.series.values.resize(row + 1, std::numeric_limits<double>::quiet_NaN());
                        s.series.values[row] = v;
                    } else if (m_cacheKind == 2) {
                        if (s.series.xValues.size() <= row) s.series.xValues.resize(row + 1, std::numeric_limits<double>::quiet_NaN());
                        s.series.xValues[row] = v;
                        // The number is kept as text as well, since only assemble knows whether
                        // the group plots it as an x value or shows it as a category.
                        if (s.series.categories.size() <= row) s.series.categories.resize(row + 1);
                        s.series.categories[row] = format::formatGeneral(v);
                    }
                } else if (m_cacheKind == 2) {
                    // The string starts after row, column and format index, 6 bytes in all. Taking
                    // the smaller of 6 and the size keeps subspan within a short record.
                    biff::FragmentCursor f(data.subspan(std::min<size_t>(6, data.size())));
                    const QString text = f.readUnicodeString();
                    if (s.series.categories.size() <= row) s.series.categories.resize(row + 1);
                    s.series.categories[row] = text;
                }
            }
            break;
    }
}

// Applies a finished Text block to whatever its ObjectLink named. The block is copied and m_text
// cleared first, so each way out leaves no text open and later BRAI records reach their series
// again.
void Reader::endText() {
    if (!m_text) return;
    const TextBlock t = *m_text;
    m_text.reset();
    if (t.isDefault) return;
    const bool deleted = t.flags & 0x0040;
    switch (t.link) {
        case 1:
            m_chart.title.shown = !deleted;
            m_chart.title.text = t.text;
            m_chart.title.fontPoints = 12;
            break;
        case 2: m_chart.primary.value.title = t.text; break;
        case 3: m_chart.primary.category.title = t.text; break;
        case 4:
            if (t.series >= m_series.size()) break;
            if (t.point == 0xFFFF) {
                ChartLabels& l = m_series[t.series].series.labels;
                // Adds to what AttachedLabel may already have turned on for the series and never
                // turns anything off. 0x0800 means category and percentage together, hence its
                // place in both masks.
                l.value = l.value || (t.flags & 0x0004);
                l.percent = l.percent || (t.flags & 0x1800);
                l.category = l.category || (t.flags & 0x4800);
                if (const auto position = labelPositionOf(t.dlp)) m_series[t.series].labelPosition = position;
            } else if (t.point < kMaxChartPoints && m_series[t.series].pointLabels.size() < kMaxChartPoints) {
                // A single point's label starts from nothing instead of adding to the series'
                // settings, so it can show less than the rest of the series.
                ChartLabels l;
                l.value = t.flags & 0x0004;
                l.percent = t.flags & 0x1800;
                l.category = t.flags & 0x4800;
                m_series[t.series].pointLabels[t.point] = {l, labelPositionOf(t.dlp)};
            }
            break;
        default: break;
    }
}

// Runs once after the last record, because series come before the groups they name. It settles
// automatic colours, names and label positions, moves each series into its group, then moves the
// chart into shared ownership and lists the references and custom formats the caller has still to
// resolve.
XlsChart Reader::assemble() {
    XlsChart out;
    // Without a group there is nothing to hold the series, so the result has no chart set.
    if (m_chart.groups.empty()) return out;
    // Counts the series already moved into each group, which is also the position the next one
    // will get there.
    std::vector<size_t> placed(m_chart.groups.size(), 0);
    for (size_t n = 0; n < m_series.size(); ++n) {
        SeriesState& st = m_series[n];
        size_t g = 0;
        // A series whose group id matches none falls back to the first group; if an id occurs
        // twice, the later group wins.
        for (size_t k = 0; k < m_groupIcrt.size(); ++k)
            if (m_groupIcrt[k] == st.group) g = k;
        ChartGroup& group = m_chart.groups[g];
        ChartSeries& s = st.series;
        const bool lineLike = group.type == ChartType::Line || group.type == ChartType::Scatter;
        for (XlsChartReference ref : st.references) {
            // What the substream caches is used; the cells only stand in for what it lacks.
            if ((ref.kind == XlsChartReference::Kind::Name && st.nameCached) ||
                (ref.kind == XlsChartReference::Kind::Values && st.cached[0]) ||
                (ref.kind == XlsChartReference::Kind::Categories && st.cached[1]))
                continue;
            ref.group = g;
            // Must be read before placed[g] is raised below, or the reference would point one
            // series too far.
            ref.series = placed[g];
            out.references.push_back(ref);
        }
        if (st.ifmt && !format::builtinFormatCode(st.ifmt)) m_seriesFormats.emplace_back(g, placed[g], st.ifmt, false);
        if (st.categoryIfmt && !format::builtinFormatCode(st.categoryIfmt))
            m_seriesFormats.emplace_back(g, placed[g], st.categoryIfmt, true);
        ++placed[g];
        if (s.name.isEmpty()) s.name = automaticSeriesName(n);
        // Cached numbers are a scatter series' x values, or categories (dates) to place by.
        if (group.type != ChartType::Scatter || !st.numericCategories) s.categoryValues = std::move(s.xValues), s.xValues.clear();
        else s.categories.clear();
        // The fill and line must be settled before the points below, which fall back to them.
        // Colours go by n, the series' place in the whole chart, so series in different groups do
        // not start again at the same colour.
        s.fill = st.fill.value_or(ChartFill{lineLike ? automaticLine(m_palette, n) : automaticFill(m_palette, n)});
        s.line = st.line.value_or(lineLike ? ChartLine{automaticLine(m_palette, n), 0.75} : ChartLine{0x000000, 0.75});
        if (lineLike) {
            ChartMarker automatic;
            automatic.symbol = automaticMarker(n);
            automatic.fill = ChartFill{automaticLine(m_palette, n)};
            automatic.line = ChartLine{automaticLine(m_palette, n), 0.75};
            s.marker = st.marker.value_or(automatic);
        }
        s.labels.position = labelPositionFor(group, st.labelPosition);
        for (auto& [point, label] : st.pointLabels) {
            // A point label that states no position takes the series' position, which is already
            // resolved for this group's type.
            label.first.position = label.second ? labelPositionFor(group, label.second) : s.labels.position;
            s.pointLabels.push_back({point, label.first});
        }
        // A point with its own format but an automatic fill takes its palette colour by point when
        // the group varies colours, and the series' fill otherwise.
        for (const auto& [point, format] : st.points)
            s.points.push_back({point, format.first.value_or(group.varyColors ? ChartFill{automaticFill(m_palette, point)} : s.fill),
                                format.second.value_or(s.line)});
        if (group.varyColors && !lineLike)
            colourEachPoint(s, s.values.size(), [this](size_t i) { return automaticFill(m_palette, i); });
        // Must come last in the loop, since s is emptied by the move.
        group.series.push_back(std::move(s));
    }
    // A title that is shown but has no text takes the name of the only series. applyChartCells
    // repeats this when that name arrives later from a cell.
    if (const ChartSeries* only = onlySeries(m_chart); only && m_chart.title.shown && m_chart.title.text.isEmpty())
        m_chart.title.text = only->name;
    m_chart.fontName = QStringLiteral("Arial");
    // Custom formats are noted where they land in the chart the caller gets.
    std::vector<std::pair<size_t, uint16_t>> axisFormats;  // index into the four axes
    // m_axisFormats points into m_chart, which is about to be moved away. The pointers are turned
    // into indexes first and looked up again in the moved chart, so that customFormats refers to
    // the chart the caller receives.
    ChartAxis* const axes[] = {&m_chart.primary.category, &m_chart.primary.value, &m_chart.secondary.category,
                               &m_chart.secondary.value};
    for (const auto& [axis, ifmt] : m_axisFormats)
        for (size_t k = 0; k < std::size(axes); ++k)
            if (axes[k] == axis) axisFormats.emplace_back(k, ifmt);
    out.chart = std::make_shared<Chart>(std::move(m_chart));
    Chart& chart = *out.chart;
    ChartAxis* const moved[] = {&chart.primary.category, &chart.primary.value, &chart.secondary.category,
                                 &chart.secondary.value};
    for (const auto& [k, ifmt] : axisFormats) out.customFormats.emplace_back(&moved[k]->format, ifmt);
    // Series formats were noted as group and position, not as pointers, because the series were
    // still being moved into vectors that could reallocate. For the same reason, adding series or
    // groups to the chart before the custom formats are filled in would leave these pointers
    // dangling.
    for (const auto& [g, position, ifmt, categories] : m_seriesFormats) {
        ChartSeries& s = chart.groups[g].series[position];
        out.customFormats.emplace_back(categories ? &s.categoryFormat : &s.format, ifmt);
    }
    return out;
}

}  // namespace

// The records must index into the same stream, and bof is the position in records of the chart's
// BOF, not a byte offset.
XlsChart readXlsChart(std::span<const std::byte> stream, const std::vector<biff::RecordRef>& records, size_t bof,
                      const XlsChartWorkbook& workbook) {
    return Reader(stream, records, workbook).read(bof);
}

// Fills in what one entry of XlsChart::references stands for, once the caller has read its cells.
// The chart must be set. Group and series were given by assemble, and a reference outside the
// chart is ignored.
void applyChartCells(XlsChart& chart, const XlsChartReference& ref, const ChartCellValues& cells, const Palette& palette) {
    if (ref.group >= chart.chart->groups.size()) return;
    ChartGroup& group = chart.chart->groups[ref.group];
    if (ref.series >= group.series.size()) return;
    ChartSeries& s = group.series[ref.series];
    switch (ref.kind) {
        case XlsChartReference::Kind::Name:
            // An empty cell leaves the automatic name in place.
            if (!cells.texts.empty() && !cells.texts.front().isEmpty()) s.name = cells.texts.front();
            break;
        case XlsChartReference::Kind::Values:
            s.values = cells.numbers;
            // assemble could only colour the points whose values were cached. Values from cells
            // may change the number of points, so the colours are set again here under the same
            // condition.
            if (group.varyColors && group.type != ChartType::Line && group.type != ChartType::Scatter)
                colourEachPoint(s, s.values.size(), [&](size_t i) { return automaticFill(palette, i); });
            break;
        case XlsChartReference::Kind::Categories:
            s.categories.resize(cells.texts.size());
            // texts and numbers run in parallel, and numbers must be at least as long. NaN marks a
            // cell without a number, whose text is used as it is.
            for (size_t i = 0; i < cells.texts.size(); ++i)
                s.categories[i] = std::isnan(cells.numbers[i]) ? cells.texts[i] : format::formatGeneral(cells.numbers[i]);
            // A scatter chart places points by x value, so the numbers go to xValues and the
            // category texts are cleared.
            if (group.type == ChartType::Scatter) {
                s.xValues = cells.numbers;
                s.categories.clear();
            } else {
                s.categoryValues = cells.numbers;
            }
            break;
    }
    // An automatic title names the only series.
    Chart& c = *chart.chart;
    // assemble may already have titled the chart with the automatic name of its only series. Such
    // a title, or an empty one, follows the name just read, while a title with other text is kept.
    if (ref.kind == XlsChartReference::Kind::Name && c.title.shown && c.groups.size() == 1 &&
        c.groups.front().series.size() == 1)
        if (c.title.text.isEmpty() || c.title.text == automaticSeriesName(0)) c.title.text = s.name;
}

}  // namespace pagrin::engine
