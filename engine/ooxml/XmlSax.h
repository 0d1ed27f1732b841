#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/Status.h"

namespace pagrin::engine::ooxml {

// The namespaces the parts use, transitional and strict folded together.
enum class Ns : uint8_t {
    None,
    Main,           // SpreadsheetML main
    Rel,            // officeDocument relationships (r:id)
    PackageRels,    // package relationships (.rels)
    ContentTypes,
    DrawingMain,    // DrawingML a:
    SheetDrawing,   // xdr:
    Chart,          // c:
    Vml,            // v:
    VmlOffice,      // o:
    VmlExcel,       // x:
    Other,
};

Ns namespaceOf(std::string_view uri);
bool isStrictNamespace(std::string_view uri);

struct XmlName {
    Ns ns = Ns::None;
    std::string_view local;
    bool strict = false;  // the namespace is a strict one
    bool is(Ns n, std::string_view l) const { return ns == n && local == l; }
};

// The attributes of one start tag, valid during the callback.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** atts) : m_atts(atts) {}
    // The value of the attribute, or null. Unprefixed attributes have Ns::None.
    const char* find(Ns ns, std::string_view local) const;
    const char* find(std::string_view local) const { return find(Ns::None, local); }
    QString text(std::string_view local, Ns ns = Ns::None) const;
    bool has(std::string_view local, Ns ns = Ns::None) const { return find(ns, local) != nullptr; }
    // Name, value, name, value, ..., null.
    const char** raw() const { return m_atts; }

private:
    const char** m_atts;
};

// A SAX reader over expat with namespaces resolved. A document type declaration is refused
// (no part of a package has one), which also shuts out entity expansion attacks.
class XmlSax {
public:
    virtual ~XmlSax() = default;
    // Parses `bytes` as one document. Corrupt with the line, column and byte offset of the first
    // fault; the callbacks run up to it. `part` names the part in the status.
    Status parse(std::span<const std::byte> bytes, const QString& part);
    // Ends the parse after the current callback; parse() then returns ok.
    void stop();

protected:
    virtual void startElement(const XmlName& name, const XmlAttributes& atts) = 0;
    virtual void endElement(const XmlName& name) = 0;
    virtual void characters(std::string_view text) {}
    // The byte offset and length of the markup that raised the current callback (a start tag,
    // an end tag: 0 length for the end of an empty-element tag).
    int64_t currentOffset() const;
    int64_t currentLength() const;

private:
    struct Callbacks;
    void* m_parser = nullptr;
    bool m_stopped = false;
    bool m_doctype = false;
};

// Splits "uri\x01local" as expat gives names.
XmlName splitName(const char* name);

QString toQString(std::string_view utf8);
// Parsing of attribute values as the schema types them; the fallback when missing or malformed.
bool xmlBool(const char* value, bool fallback);
double xmlDouble(const char* value, double fallback);
int64_t xmlInt(const char* value, int64_t fallback);
uint32_t xmlUInt(const char* value, uint32_t fallback);

}  // namespace pagrin::engine::ooxml
