// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

namespace {
constexpr size_t kMaxDepth = 256;

class TreeBuilder : public XmlSax {
public:
    XmlElement root;
    std::vector<XmlElement*> stack;
    bool tooDeep = false;
    bool haveRoot = false;

protected:
    void startElement(const XmlName& name, const XmlAttributes& atts) override {
        if (stack.size() >= kMaxDepth) {
            tooDeep = true;
            stop();
            return;
        }
        XmlElement* e;
        if (stack.empty()) {
            if (haveRoot) return;
            haveRoot = true;
            e = &root;
        } else {
            stack.back()->children.emplace_back();
            e = &stack.back()->children.back();
        }
        e->ns = name.ns;
        e->strict = name.strict;
        e->local = toQString(name.local);
        for (const char** a = atts.raw(); *a; a += 2) {
            const XmlName an = splitName(a[0]);
            e->attributes.push_back({{an.ns, toQString(an.local)}, QString::fromUtf8(a[1])});
        }
        stack.push_back(e);
    }
    void endElement(const XmlName&) override {
        if (!stack.empty()) stack.pop_back();
    }
    void characters(std::string_view text) override {
        if (!stack.empty()) stack.back()->text += toQString(text);
    }
};
}  // namespace

const QString* XmlElement::attribute(QStringView name, Ns n) const {
    for (const auto& [key, value] : attributes)
        if (key.first == n && key.second == name) return &value;
    return nullptr;
}

QString XmlElement::attr(QStringView name, Ns n) const {
    const QString* v = attribute(name, n);
    return v ? *v : QString();
}

bool XmlElement::boolAttr(QStringView name, bool fallback) const {
    const QString* v = attribute(name);
    return v ? xmlBool(v->toUtf8().constData(), fallback) : fallback;
}

double XmlElement::doubleAttr(QStringView name, double fallback) const {
    const QString* v = attribute(name);
    return v ? xmlDouble(v->trimmed().toUtf8().constData(), fallback) : fallback;
}

int64_t XmlElement::intAttr(QStringView name, int64_t fallback) const {
    const QString* v = attribute(name);
    return v ? xmlInt(v->trimmed().toUtf8().constData(), fallback) : fallback;
}

uint32_t XmlElement::uintAttr(QStringView name, uint32_t fallback) const {
    const QString* v = attribute(name);
    return v ? xmlUInt(v->trimmed().toUtf8().constData(), fallback) : fallback;
}

const XmlElement* XmlElement::child(Ns n, QStringView l) const {
    for (const XmlElement& c : children)
        if (c.is(n, l)) return &c;
    return nullptr;
}

Result<XmlElement> parseXmlTree(std::span<const std::byte> bytes, const QString& part, bool keepPartial) {
    TreeBuilder builder;
    const Status status = builder.parse(bytes, part);
    if (builder.tooDeep) return Status::corrupt(part, -1, QStringLiteral("elements nested more than %1 deep").arg(kMaxDepth));
    if (!status.isOk() && !(keepPartial && builder.haveRoot)) return status;
    return std::move(builder.root);
}

QString XmlElement::allText() const {
    QString out = text;
    for (const XmlElement& c : children) out += c.allText();
    return out;
}

}  // namespace pagrin::engine::ooxml
