// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/VmlNotes.h"

#include <QString>

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/ooxml/ReferenceList.h"

namespace pagrin::engine::ooxml {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool endsName(char c) { return isSpace(c) || c == '>' || c == '/'; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The name of the tag opening at `at` ('<'), its prefix left out; `closing` tells an end tag.
std::string_view localNameAt(std::string_view doc, size_t at, bool& closing) {
    size_t start = at + 1;
    closing = start < doc.size() && doc[start] == '/';
    if (closing) ++start;
    size_t end = start;
    while (end < doc.size() && !endsName(doc[end])) ++end;
    std::string_view name = doc.substr(start, end - start);
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The start of the next start tag (or end tag) whose local name is `local` at or after `from`.
// Tags are matched by local name whatever their prefix: writers bind the VML namespaces to
// prefixes of their own choosing, even one prefix to two namespaces in turn.
size_t findTag(std::string_view doc, std::string_view local, size_t from, bool closing = false) {
    for (size_t at = doc.find('<', from); at != std::string_view::npos; at = doc.find('<', at + 1)) {
        bool isClosing = false;
        if (localNameAt(doc, at, isClosing) == local && isClosing == closing) return at;
    }
    return std::string_view::npos;
}

// The end of the start tag at `at` (the position after its '>'), quoted values skipped whole.
size_t tagEnd(std::string_view doc, size_t at) {
    char quote = 0;
    for (size_t i = at; i < doc.size(); ++i) {
        const char c = doc[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return doc.size();
}

// One attribute of the start tag doc[at, end): quoted either way or not at all.
std::string_view attribute(std::string_view doc, size_t at, size_t end, std::string_view name) {
    const std::string_view tag = doc.substr(at, end - at);
    for (size_t i = tag.find(name); i != std::string_view::npos; i = tag.find(name, i + 1)) {
        if (i == 0 || !isSpace(tag[i - 1])) continue;
        size_t j = i + name.size();
        while (j < tag.size() && isSpace(tag[j])) ++j;
        if (j >= tag.size() || tag[j] != '=') continue;
        ++j;
        while (j < tag.size() && isSpace(tag[j])) ++j;
        if (j >= tag.size()) return {};
        if (tag[j] == '"' || tag[j] == '\'') {
            const size_t close = tag.find(tag[j], j + 1);
            return close == std::string_view::npos ? tag.substr(j + 1) : tag.substr(j + 1, close - j - 1);
        }
        size_t k = j;
        while (k < tag.size() && !isSpace(tag[k]) && tag[k] != '>' && tag[k] != '/') ++k;
        return tag.substr(j, k - j);
    }
    return {};
}

// The character data right after the start tag <name> inside `block`, up to the next tag;
// nothing when the element is absent.
std::optional<std::string_view> elementText(std::string_view block, std::string_view name) {
    const size_t at = findTag(block, name, 0);
    if (at == std::string_view::npos) return std::nullopt;
    const size_t start = tagEnd(block, at);
    if (start >= 2 && block[start - 2] == '/') return std::string_view{};
    const size_t stop = block.find('<', start);
    return block.substr(start, (stop == std::string_view::npos ? block.size() : stop) - start);
}

std::optional<uint32_t> number(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<std::array<uint32_t, 8>> anchorOf(std::string_view text) {
    std::array<uint32_t, 8> values{};
    size_t i = 0;
    size_t start = 0;
    for (; i < values.size(); ++i) {
        const size_t comma = text.find(',', start);
        const auto value = number(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
        if (!value) return std::nullopt;
        values[i] = *value;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return i == values.size() - 1 ? std::optional(values) : std::nullopt;
}

std::optional<uint32_t> colorOf(std::string_view value) {
    // "#ffffe1", "#ffffe1 [80]", "#fe0": a named or system colour keeps the default.
    if (value.empty() || value.front() != '#') return std::nullopt;
    std::string_view hex = value.substr(1);
    const size_t end = hex.find_first_not_of("0123456789abcdefABCDEF");
    hex = hex.substr(0, end);
    uint32_t v = 0;
    if ((hex.size() != 6 && hex.size() != 3) ||
        std::from_chars(hex.data(), hex.data() + hex.size(), v, 16).ec != std::errc())
        return std::nullopt;
    if (hex.size() == 3) v = ((v & 0xF00) * 0x1100) | ((v & 0x0F0) * 0x110) | ((v & 0x00F) * 0x11);
    return v;
}

// The style's visibility: true visible, false hidden, nothing when it does not say.
std::optional<bool> styleVisibility(std::string_view style) {
    const std::string s = lower(style);
    const size_t at = s.find("visibility");
    if (at == std::string::npos) return std::nullopt;
    const size_t colon = s.find(':', at);
    if (colon == std::string::npos) return std::nullopt;
    size_t v = colon + 1;
    while (v < s.size() && isSpace(s[v])) ++v;
    if (s.compare(v, 6, "hidden") == 0) return false;
    if (s.compare(v, 7, "visible") == 0) return true;
    return std::nullopt;
}

// The number at the end of a shape's id (_x0000_s1025: 1025); 0 when it has none.
uint32_t shapeIdOf(std::string_view id) {
    const size_t digits = id.find_last_not_of("0123456789");
    return digits != std::string_view::npos && digits + 1 < id.size() ? number(id.substr(digits + 1)).value_or(0) : 0;
}

std::optional<NoteShape> noteOf(std::string_view doc, size_t shapeAt, size_t shapeEnd) {
    const size_t startEnd = tagEnd(doc, shapeAt);
    const std::string_view block = doc.substr(startEnd, shapeEnd - std::min(startEnd, shapeEnd));
    const size_t data = findTag(block, "ClientData", 0);
    if (data == std::string_view::npos) return std::nullopt;
    if (lower(attribute(block, data, tagEnd(block, data), "ObjectType")) != "note") return std::nullopt;
    const std::string_view clientData = block.substr(data);
    const auto row = elementText(clientData, "Row");
    const auto col = elementText(clientData, "Column");
    std::optional<uint32_t> r, c;
    if (row) r = number(*row);
    if (col) c = number(*col);
    if (!r || !c || *r >= kSheetRows || *c >= kSheetColumns) return std::nullopt;

    NoteShape note;
    note.row = *r;
    note.col = uint16_t(*c);
    if (elementText(clientData, "Visible"))
        note.visible = true;
    else
        note.visible = styleVisibility(attribute(doc, shapeAt, startEnd, "style")).value_or(false);
    if (const auto anchor = elementText(clientData, "Anchor")) note.anchor = anchorOf(*anchor);
    note.fillRgb = colorOf(attribute(doc, shapeAt, startEnd, "fillcolor"));
    note.shapeId = shapeIdOf(attribute(doc, shapeAt, startEnd, "id"));
    return note;
}
// Calls f(start, end) for each v:shape: from its start tag to its end tag, or to the next shape
// where the end tag is missing.
template <class F>
void forEachShape(std::string_view doc, F&& f) {
    for (size_t at = findTag(doc, "shape", 0); at != std::string_view::npos;) {
        const size_t next = findTag(doc, "shape", at + 1);
        size_t end = findTag(doc, "shape", at, true);
        if (end == std::string_view::npos || (next != std::string_view::npos && next < end))
            end = next == std::string_view::npos ? doc.size() : next;
        f(at, end);
        at = next;
    }
}

bool isControlType(const std::string& type) {
    static const char* const kControls[] = {"button", "checkbox", "radio", "gbox", "label",
                                            "drop",   "list",     "edit",  "spin", "scroll"};
    for (const char* c : kControls)
        if (type == c) return true;
    return false;
}

// The text of a v:textbox: its markup left out, <br> and the ends of <div> and <p> made line
// ends, the five XML entities and numeric references decoded; UTF-8 in, UTF-16 out.
std::u16string boxText(std::string_view block) {
    const size_t box = findTag(block, "textbox", 0);
    if (box == std::string_view::npos) return {};
    const size_t start = tagEnd(block, box);
    size_t end = findTag(block, "textbox", start, true);
    if (end == std::string_view::npos) end = block.size();
    std::string utf8;
    for (size_t i = start; i < end;) {
        if (block[i] == '<') {
            bool closing = false;
            const std::string name = lower(localNameAt(block, i, closing));
            if (name == "br" || (closing && (name == "div" || name == "p"))) utf8 += '\n';
            i = tagEnd(block, i);
            continue;
        }
        if (block[i] == '&') {
            const size_t semi = block.find(';', i);
            if (semi != std::string_view::npos && semi - i <= 10) {
                const std::string_view entity = block.substr(i + 1, semi - i - 1);
                uint32_t code = 0;
                if (entity == "amp") code = '&';
                else if (entity == "lt") code = '<';
                else if (entity == "gt") code = '>';
                else if (entity == "quot") code = '"';
                else if (entity == "apos") code = '\'';
                else if (entity.size() > 1 && entity[0] == '#') {
                    const bool hex = entity[1] == 'x' || entity[1] == 'X';
                    const std::string_view digits = entity.substr(hex ? 2 : 1);
                    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                }
                if (code > 0 && code < 0x110000) {
                    if (code < 0x80) utf8 += char(code);
                    else if (code < 0x800) utf8 += {char(0xC0 | (code >> 6)), char(0x80 | (code & 0x3F))};
                    else if (code < 0x10000)
                        utf8 += {char(0xE0 | (code >> 12)), char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
                    else
                        utf8 += {char(0xF0 | (code >> 18)), char(0x80 | ((code >> 12) & 0x3F)),
                                 char(0x80 | ((code >> 6) & 0x3F)), char(0x80 | (code & 0x3F))};
                    i = semi + 1;
                    continue;
                }
            }
        }
        if (block[i] != '\r' && block[i] != '\n') utf8 += block[i];
        ++i;
    }
    while (!utf8.empty() && utf8.back() == '\n') utf8.pop_back();
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return text.toStdU16String();
}

std::optional<ControlShape> controlOf(std::string_view doc, size_t shapeAt, size_t shapeEnd) {
    const size_t startEnd = tagEnd(doc, shapeAt);
    const std::string_view block = doc.substr(startEnd, shapeEnd - std::min(startEnd, shapeEnd));
    const size_t data = findTag(block, "ClientData", 0);
    if (data == std::string_view::npos) return std::nullopt;
    ControlShape control;
    control.objectType = lower(attribute(block, data, tagEnd(block, data), "ObjectType"));
    if (!isControlType(control.objectType)) return std::nullopt;
    const std::string_view clientData = block.substr(data);
    if (const auto anchor = elementText(clientData, "Anchor")) control.anchor = anchorOf(*anchor);
    if (const auto checked = elementText(clientData, "Checked")) control.checked = uint8_t(std::min<uint32_t>(number(*checked).value_or(0), 2));
    if (const auto print = elementText(clientData, "PrintObject")) control.printObject = lower(*print).find("f") == std::string::npos;
    control.visible = styleVisibility(attribute(doc, shapeAt, startEnd, "style")).value_or(true);
    control.text = boxText(block.substr(0, data));
    // The application names a control's shape in o:spid (its id holds the control's name).
    control.shapeId = shapeIdOf(attribute(doc, shapeAt, startEnd, "o:spid"));
    if (control.shapeId == 0) control.shapeId = shapeIdOf(attribute(doc, shapeAt, startEnd, "id"));
    return control;
}
}  // namespace

std::vector<ControlShape> parseVmlControls(std::span<const std::byte> bytes) {
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<ControlShape> out;
    forEachShape(doc, [&](size_t at, size_t end) {
        if (auto control = controlOf(doc, at, end)) out.push_back(std::move(*control));
    });
    return out;
}

std::vector<NoteShape> parseVmlNotes(std::span<const std::byte> bytes) {
    const std::string_view doc(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<NoteShape> out;
    forEachShape(doc, [&](size_t at, size_t end) {
        if (auto note = noteOf(doc, at, end)) out.push_back(*note);
    });
    return out;
}

}  // namespace pagrin::engine::ooxml
