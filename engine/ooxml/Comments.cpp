// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Comments.h"

#include "engine/ooxml/FontProperties.h"
#include "engine/ooxml/ReferenceList.h"

namespace pagrin::engine::ooxml {

namespace {
class CommentReader : public XmlSax {
public:
    std::vector<QString> authors;
    std::vector<Comment> comments;

protected:
    void startElement(const XmlName& name, const XmlAttributes& atts) override {
        ++m_depth;
        if (m_inText) return m_text.start(name, atts);
        if (name.is(Ns::Main, "author")) m_author = true, m_buffer.clear();
        else if (name.is(Ns::Main, "comment")) {
            m_current = Comment{};
            m_valid = false;
            if (auto ref = parseCellReference(atts.text("ref"))) {
                m_current.row = ref->row;
                m_current.col = ref->col;
                m_valid = true;
            }
            const uint32_t author = xmlUInt(atts.find("authorId"), UINT32_MAX);
            if (author < authors.size()) m_current.author = authors[author];
        } else if (name.is(Ns::Main, "text")) {
            m_inText = true;
            m_textDepth = m_depth;
        }
    }
    void endElement(const XmlName& name) override {
        const int depth = m_depth--;
        if (m_inText && depth == m_textDepth) {
            m_inText = false;
            m_current.text = m_text.take();
        } else if (m_inText) {
            m_text.end(name);
        } else if (name.is(Ns::Main, "author")) {
            m_author = false;
            authors.push_back(toQString(m_buffer));
        } else if (name.is(Ns::Main, "comment") && m_valid) {
            comments.push_back(std::move(m_current));
        }
    }
    void characters(std::string_view text) override {
        if (m_inText) m_text.characters(text);
        else if (m_author) m_buffer.append(text);
    }

private:
    RichTextReader m_text;
    Comment m_current;
    std::string m_buffer;
    int m_depth = 0;
    int m_textDepth = 0;
    bool m_inText = false;
    bool m_author = false;
    bool m_valid = false;
};

}  // namespace

Result<std::vector<Comment>> parseComments(std::span<const std::byte> bytes) {
    CommentReader reader;
    const Status s = reader.parse(bytes, QStringLiteral("comments"));
    if (!s.isOk() && reader.comments.empty()) return s;
    return std::move(reader.comments);
}

}  // namespace pagrin::engine::ooxml
