// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/SharedStrings.h"

#include "engine/ooxml/FontProperties.h"

namespace pagrin::engine::ooxml {

namespace {
// Collects the string items of a shared string table in one streaming pass. The depth counter
// picks out si elements directly under the root, and everything inside one goes to the
// RichTextReader, whose result is taken when that si closes. An empty si still adds an item,
// because cells refer to strings by position and a gap would shift the later ones.
class SstReader : public XmlSax {
public:
    std::vector<RichText> items;

protected:
    void startElement(const XmlName& name, const XmlAttributes& atts) override {
        if (m_depth++ == 1 && name.is(Ns::Main, "si")) {
            m_inItem = true;
            return;
        }
        if (m_inItem) m_text.start(name, atts);
    }
    void endElement(const XmlName& name) override {
        if (--m_depth == 1 && m_inItem) {
            m_inItem = false;
            items.push_back(m_text.take());
            return;
        }
        if (m_inItem) m_text.end(name);
    }
    void characters(std::string_view text) override {
        if (m_inItem) m_text.characters(text);
    }

private:
    RichTextReader m_text;
    int m_depth = 0;
    bool m_inItem = false;
};
}  // namespace

Result<std::vector<RichText>> parseSharedStrings(std::span<const std::byte> bytes) {
    SstReader reader;
    if (Status s = reader.parse(bytes, QStringLiteral("sharedStrings.xml")); !s.isOk()) return s;
    return std::move(reader.items);
}

}  // namespace pagrin::engine::ooxml
