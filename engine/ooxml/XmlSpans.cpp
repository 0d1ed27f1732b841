// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/XmlSpans.h"

#include <algorithm>

namespace pagrin::engine::ooxml {

const ElementSpan* ElementSpan::child(Ns n, std::string_view l) const {
    for (const ElementSpan& c : children)
        if (c.ns == n && c.local == l) return &c;
    return nullptr;
}

namespace {
class SpanScanner : public XmlSax {
public:
    SpanScanner(int maxDepth, std::span<const std::string_view> opaque) : m_maxDepth(maxDepth), m_opaque(opaque) {}
    ElementSpan root;
    bool haveRoot = false;

protected:
    void startElement(const XmlName& name, const XmlAttributes&) override {
        ++m_depth;
        if (m_depth > m_maxDepth || m_opaqueDepth) return;
        ElementSpan* e = nullptr;
        if (m_stack.empty()) {
            if (haveRoot) return;
            haveRoot = true;
            e = &root;
        } else {
            m_stack.back()->children.emplace_back();
            e = &m_stack.back()->children.back();
        }
        e->ns = name.ns;
        e->local = std::string(name.local);
        e->start = size_t(currentOffset());
        e->startTagEnd = e->start + size_t(currentLength());
        m_stack.push_back(e);
        if (std::find(m_opaque.begin(), m_opaque.end(), name.local) != m_opaque.end()) m_opaqueDepth = m_depth;
    }
    void endElement(const XmlName&) override {
        const int depth = m_depth--;
        if (m_opaqueDepth && depth > m_opaqueDepth) return;
        if (depth > m_maxDepth || m_stack.empty()) return;
        if (depth == m_opaqueDepth) m_opaqueDepth = 0;
        ElementSpan* e = m_stack.back();
        m_stack.pop_back();
        const int64_t length = currentLength();
        e->emptyTag = length == 0;
        e->contentEnd = e->emptyTag ? e->startTagEnd : size_t(currentOffset());
        e->end = e->emptyTag ? e->startTagEnd : size_t(currentOffset() + length);
    }

private:
    int m_maxDepth;
    std::span<const std::string_view> m_opaque;
    int m_depth = 0;
    int m_opaqueDepth = 0;
    std::vector<ElementSpan*> m_stack;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

Result<ElementSpan> scanSpans(std::span<const std::byte> bytes, const QString& part, int maxDepth,
                              std::span<const std::string_view> opaque) {
    SpanScanner scanner(maxDepth, opaque);
    if (Status s = scanner.parse(bytes, part); !s.isOk()) return s;
    if (!scanner.haveRoot) return Status::corrupt(part, 0, QStringLiteral("no root element"));
    return std::move(scanner.root);
}

Result<std::vector<std::byte>> applyEdits(std::span<const std::byte> bytes, std::vector<ByteEdit> edits) {
    std::stable_sort(edits.begin(), edits.end(), [](const ByteEdit& a, const ByteEdit& b) { return a.offset < b.offset; });
    std::vector<std::byte> out;
    out.reserve(bytes.size() + 1024);
    size_t at = 0;
    for (const ByteEdit& e : edits) {
        if (e.offset < at || e.offset + e.length > bytes.size())
            return Status::corrupt(QStringLiteral("editor"), int64_t(e.offset), QStringLiteral("overlapping changes"));
        out.insert(out.end(), bytes.begin() + at, bytes.begin() + e.offset);
        const auto text = std::as_bytes(std::span(e.text.constData(), size_t(e.text.size())));
        out.insert(out.end(), text.begin(), text.end());
        at = e.offset + e.length;
    }
    out.insert(out.end(), bytes.begin() + at, bytes.end());
    return out;
}

QByteArray setAttribute(QByteArrayView tagView, QByteArrayView name, std::optional<QByteArrayView> value) {
    const QByteArray tag = tagView.toByteArray();
    // Walk the attributes: after the element name, (space+ name space* = space* quoted)* space* /? >
    qsizetype i = 1;
    while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '/' && tag[i] != '>') ++i;
    while (i < tag.size()) {
        const qsizetype spaceStart = i;
        while (i < tag.size() && isSpace(tag[i])) ++i;
        if (i >= tag.size() || tag[i] == '/' || tag[i] == '>') {
            // No such attribute: add it where the tag ends, after any white space already there.
            if (!value) return tag;
            QByteArray out = tag.left(spaceStart);
            out += ' ' + name.toByteArray() + "=\"" + value->toByteArray() + '"';
            out += tag.mid(spaceStart);
            return out;
        }
        const qsizetype nameStart = i;
        while (i < tag.size() && !isSpace(tag[i]) && tag[i] != '=') ++i;
        const QByteArray attrName = tag.mid(nameStart, i - nameStart);
        while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
        if (i >= tag.size()) return tag;
        const char quote = tag[i];
        const qsizetype valueStart = ++i;
        while (i < tag.size() && tag[i] != quote) ++i;
        const qsizetype valueEnd = i++;
        if (attrName == name.toByteArray()) {
            if (!value) return tag.left(spaceStart) + tag.mid(i);
            // A value holding the other quote stays correct: ours escapes '"' and never holds '\''.
            return tag.left(valueStart) + value->toByteArray() + tag.mid(valueEnd);
        }
    }
    return tag;
}

QByteArray prefixOf(std::span<const std::byte> bytes, const ElementSpan& element) {
    const auto* data = reinterpret_cast<const char*>(bytes.data());
    size_t i = element.start + 1;
    while (i < element.startTagEnd && !isSpace(data[i]) && data[i] != '/' && data[i] != '>') ++i;
    const QByteArray qname(data + element.start + 1, qsizetype(i - element.start - 1));
    const qsizetype colon = qname.indexOf(':');
    return colon < 0 ? QByteArray() : qname.left(colon + 1);
}

}  // namespace pagrin::engine::ooxml
