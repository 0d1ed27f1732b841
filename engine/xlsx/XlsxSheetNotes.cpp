// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet's comments and the legacy VML drawing that places their boxes and holds its form
// controls.
#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/ooxml/Comments.h"
#include "engine/ooxml/FormControlProps.h"
#include "engine/ooxml/VmlNotes.h"
#include "engine/xlsx/XlsxSheetReader.h"

namespace pagrin::engine {

namespace {
constexpr double kPointsPerPixel = 0.75;  // VML anchors count pixels at 96 per inch
}  // namespace

void XlsxSheetReader::comments(const ooxml::Worksheet& part) {
    for (const ooxml::Relationship& r : m_package.relationshipsOfType(m_part, u"comments")) {
        auto bytes = m_package.part(r.partName);
        if (!bytes) continue;
        auto parsed = ooxml::parseComments(*bytes);
        if (!parsed) continue;
        for (const ooxml::Comment& c : *parsed) {
            SheetComment comment;
            comment.row = std::min<uint32_t>(c.row, kLargestLastRow);
            comment.col = uint16_t(std::min<uint32_t>(c.col, kLargestLastColumn));
            comment.text = c.text.text;
            comment.author = c.author;
            // A run without properties after one with them goes back to the Normal font.
            for (const ooxml::TextRun& run : c.text.runs) {
                const uint16_t start = uint16_t(std::min<uint32_t>(run.start, 0xFFFF));
                if (run.font) comment.runs.push_back({start, m_runFont(*run.font)});
                else if (!comment.runs.empty()) comment.runs.push_back({start, 0});
            }
            m_sheet.m_comments.push_back(std::move(comment));
        }
    }
    if (part.legacyDrawingRelId.isEmpty()) return;
    auto rels = m_package.relationships(m_part);
    if (!rels) return;
    for (const ooxml::Relationship& r : *rels) {
        if (r.id != part.legacyDrawingRelId || r.external) continue;
        auto bytes = m_package.part(r.partName);
        if (!bytes) return;
        noteBoxes(ooxml::parseVmlNotes(*bytes));
        formControls(ooxml::parseVmlControls(*bytes), controlStates(part));
    }
}

namespace {
// A VML x:Anchor: left column, its offset, top row, its offset, right column, its offset, bottom
// row, its offset; offsets count pixels at 96 per inch.
void placeAtVmlAnchor(SheetDrawing& d, const std::array<uint32_t, 8>& a) {
    const auto point = [](uint32_t row, uint32_t rowPx, uint32_t col, uint32_t colPx) {
        AnchorPoint p;
        p.row = std::min<uint32_t>(row, kLargestLastRow);
        p.col = uint16_t(std::min<uint32_t>(col, kLargestLastColumn));
        p.colPoints = colPx * kPointsPerPixel;
        p.rowPoints = rowPx * kPointsPerPixel;
        return p;
    };
    d.from = point(a[2], a[3], a[0], a[1]);
    d.to = point(a[6], a[7], a[4], a[5]);
}

std::optional<FormControl::Kind> controlKindOf(const std::string& vmlType) {
    using Kind = FormControl::Kind;
    static const std::pair<const char*, Kind> kKinds[] = {
        {"button", Kind::Button}, {"checkbox", Kind::CheckBox}, {"radio", Kind::OptionButton},
        {"gbox", Kind::GroupBox}, {"label", Kind::Label},       {"drop", Kind::DropDown},
        {"list", Kind::ListBox},  {"edit", Kind::EditBox},      {"spin", Kind::Spinner},
        {"scroll", Kind::ScrollBar}};
    for (const auto& [name, kind] : kKinds)
        if (vmlType == name) return kind;
    return std::nullopt;
}
}  // namespace

std::vector<XlsxSheetReader::ControlState> XlsxSheetReader::controlStates(const ooxml::Worksheet& part) const {
    std::vector<ControlState> states;
    if (part.controls.empty()) return states;
    auto rels = m_package.relationships(m_part);
    if (!rels) return states;
    std::map<QString, QString> parts;  // relationship id: part
    for (const ooxml::Relationship& r : *rels)
        if (!r.external) parts.emplace(r.id, r.partName);
    std::map<QString, std::optional<uint8_t>> read;  // each part parsed once
    std::set<uint32_t> seen;
    for (const ooxml::ControlRef& ref : part.controls) {
        if (!seen.insert(ref.shapeId).second) continue;
        const auto found = parts.find(ref.relId);
        if (found == parts.end()) {
            states.emplace_back(ref.shapeId, std::nullopt);
            continue;
        }
        auto known = read.find(found->second);
        if (known == read.end()) {
            auto bytes = m_package.part(found->second);
            known = read.emplace(found->second, bytes ? ooxml::parseFormControlChecked(*bytes) : std::nullopt).first;
        }
        states.emplace_back(ref.shapeId, known->second);
    }
    return states;
}

// Form controls drawn in the legacy VML drawing, each printed where its anchor says, a check
// box or option button in the state its properties part gives (newer writers state a tick
// there only), else in the VML's. The parts are paired with the VML shapes by shape id; where
// no id pairs them (LibreOffice names every VML shape "shape_0") and both list as many
// controls, by position.
void XlsxSheetReader::formControls(const std::vector<ooxml::ControlShape>& controls,
                                   const std::vector<ControlState>& states) {
    const std::map<uint32_t, std::optional<uint8_t>> byShape(states.begin(), states.end());
    bool byId = false;
    for (const ooxml::ControlShape& c : controls) byId = byId || (c.shapeId != 0 && byShape.count(c.shapeId));
    const bool byPosition = !byId && states.size() == controls.size();
    for (size_t i = 0; i < controls.size(); ++i) {
        const ooxml::ControlShape& c = controls[i];
        const auto kind = controlKindOf(c.objectType);
        if (!kind || !c.anchor) continue;
        std::optional<uint8_t> stated;
        if (byPosition) stated = states[i].second;
        if (const auto found = byShape.find(c.shapeId); byId && found != byShape.end()) stated = found->second;
        auto control = std::make_shared<FormControl>();
        control->kind = *kind;
        control->state = FormControl::State(std::min<uint8_t>(stated.value_or(c.checked), 2));
        control->text = QString::fromStdU16String(c.text);
        SheetDrawing d;
        d.kind = DrawingKind::Control;
        d.hasAnchor = true;
        d.prints = c.printObject;
        d.hidden = !c.visible;
        placeAtVmlAnchor(d, *c.anchor);
        d.control = std::move(control);
        m_sheet.m_drawings.push_back(std::move(d));
    }
}

void XlsxSheetReader::noteBoxes(const std::vector<ooxml::NoteShape>& notes) {
    std::map<std::pair<uint32_t, uint16_t>, SheetComment*> byCell;
    for (SheetComment& c : m_sheet.m_comments) byCell.emplace(std::pair(c.row, c.col), &c);
    // Shape ids name the boxes; where a writer repeats one (LibreOffice names every shape
    // "shape_0") or gives none, the box gets a number of its own.
    std::set<uint32_t> used;
    uint32_t nextId = 1;
    for (const ooxml::NoteShape& note : notes) {
        // A box with no comment in the comments part has no text to show; the application
        // drops it as well.
        const auto found = byCell.find(std::pair(note.row, note.col));
        if (found == byCell.end()) continue;
        SheetComment& comment = *found->second;
        comment.objectId = note.shapeId != 0 && used.insert(note.shapeId).second ? note.shapeId : 0x80000000u + nextId++;
        comment.shown = note.visible;
        comment.fillRgb = note.fillRgb;

        SheetDrawing d;
        d.kind = DrawingKind::Comment;
        d.hasAnchor = true;
        d.prints = true;
        d.hidden = !note.visible;
        d.objectId = comment.objectId;
        if (note.anchor) {
            placeAtVmlAnchor(d, *note.anchor);
        } else {
            // Where the application first places a box: from the column to the cell's right,
            // about three columns wide and four rows tall.
            d.from = AnchorPoint{note.row, uint16_t(std::min<uint32_t>(note.col + 1u, kLargestLastColumn))};
            d.to = AnchorPoint{std::min<uint32_t>(note.row + 4, kLargestLastRow),
                               uint16_t(std::min<uint32_t>(note.col + 3u, kLargestLastColumn))};
        }
        m_sheet.m_drawings.push_back(d);
    }
}

}  // namespace pagrin::engine
