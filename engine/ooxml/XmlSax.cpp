// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/XmlSax.h"

#include <expat.h>

#include <charconv>
#include <cstring>
#include <limits>

namespace pagrin::engine::ooxml {

namespace {
constexpr char kSep = '\x01';

struct Uri {
    std::string_view uri;
    Ns ns;
    bool strict;
};
constexpr Uri kUris[] = {
    {"http://schemas.openxmlformats.org/spreadsheetml/2006/main", Ns::Main, false},
    {"http://purl.oclc.org/ooxml/spreadsheetml/main", Ns::Main, true},
    {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", Ns::Rel, false},
    {"http://purl.oclc.org/ooxml/officeDocument/relationships", Ns::Rel, true},
    {"http://schemas.openxmlformats.org/package/2006/relationships", Ns::PackageRels, false},
    {"http://schemas.openxmlformats.org/package/2006/content-types", Ns::ContentTypes, false},
    {"http://schemas.openxmlformats.org/drawingml/2006/main", Ns::DrawingMain, false},
    {"http://purl.oclc.org/ooxml/drawingml/main", Ns::DrawingMain, true},
    {"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing", Ns::SheetDrawing, false},
    {"http://purl.oclc.org/ooxml/drawingml/spreadsheetDrawing", Ns::SheetDrawing, true},
    {"http://schemas.openxmlformats.org/drawingml/2006/chart", Ns::Chart, false},
    {"http://purl.oclc.org/ooxml/drawingml/chart", Ns::Chart, true},
    {"urn:schemas-microsoft-com:vml", Ns::Vml, false},
    {"urn:schemas-microsoft-com:office:office", Ns::VmlOffice, false},
    {"urn:schemas-microsoft-com:office:excel", Ns::VmlExcel, false},
};
}  // namespace

Ns namespaceOf(std::string_view uri) {
    for (const Uri& u : kUris)
        if (u.uri == uri) return u.ns;
    return Ns::Other;
}

bool isStrictNamespace(std::string_view uri) {
    for (const Uri& u : kUris)
        if (u.uri == uri) return u.strict;
    return false;
}

XmlName splitName(const char* name) {
    const char* sep = std::strchr(name, kSep);
    if (!sep) return {Ns::None, std::string_view(name)};
    // The main namespace comes first and most often; a length check settles most others.
    const std::string_view uri(name, size_t(sep - name));
    for (const Uri& u : kUris)
        if (u.uri.size() == uri.size() && u.uri == uri) return {u.ns, std::string_view(sep + 1), u.strict};
    return {Ns::Other, std::string_view(sep + 1)};
}

const char* XmlAttributes::find(Ns ns, std::string_view local) const {
    if (ns == Ns::None) {  // unprefixed names come without a namespace part: compare them whole
        for (const char** a = m_atts; *a; a += 2)
            if (local == a[0]) return a[1];
        return nullptr;
    }
    for (const char** a = m_atts; *a; a += 2) {
        const XmlName n = splitName(a[0]);
        if (n.local == local && n.ns == ns) return a[1];
    }
    return nullptr;
}

QString XmlAttributes::text(std::string_view local, Ns ns) const {
    const char* v = find(ns, local);
    return v ? QString::fromUtf8(v) : QString();
}

QString toQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

bool xmlBool(const char* value, bool fallback) {
    if (!value) return fallback;
    const std::string_view v(value);
    if (v == "1" || v == "true" || v == "on") return true;
    if (v == "0" || v == "false" || v == "off") return false;
    return fallback;
}

double xmlDouble(const char* value, double fallback) {
    if (!value) return fallback;
    const std::string_view v(value);
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    return ec == std::errc() && end == v.data() + v.size() ? d : fallback;
}

int64_t xmlInt(const char* value, int64_t fallback) {
    if (!value) return fallback;
    std::string_view v(value);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    int64_t n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    return ec == std::errc() && end == v.data() + v.size() ? n : fallback;
}

uint32_t xmlUInt(const char* value, uint32_t fallback) {
    const int64_t n = xmlInt(value, -1);
    return n < 0 || n > std::numeric_limits<uint32_t>::max() ? fallback : uint32_t(n);
}

struct XmlSax::Callbacks {
    static void start(void* user, const XML_Char* name, const XML_Char** atts) {
        auto* self = static_cast<XmlSax*>(user);
        self->startElement(splitName(name), XmlAttributes(atts));
    }
    static void end(void* user, const XML_Char* name) { static_cast<XmlSax*>(user)->endElement(splitName(name)); }
    static void text(void* user, const XML_Char* s, int len) {
        static_cast<XmlSax*>(user)->characters(std::string_view(s, size_t(len)));
    }
    static void doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        auto* self = static_cast<XmlSax*>(user);
        self->m_doctype = true;
        XML_StopParser(static_cast<XML_Parser>(self->m_parser), XML_FALSE);
    }
};

void XmlSax::stop() {
    m_stopped = true;
    XML_StopParser(static_cast<XML_Parser>(m_parser), XML_FALSE);
}

int64_t XmlSax::currentOffset() const { return int64_t(XML_GetCurrentByteIndex(static_cast<XML_Parser>(m_parser))); }
int64_t XmlSax::currentLength() const { return int64_t(XML_GetCurrentByteCount(static_cast<XML_Parser>(m_parser))); }

Status XmlSax::parse(std::span<const std::byte> bytes, const QString& part) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, kSep);
    if (!parser) return Status::failure(StatusCode::ReadError, QStringLiteral("out of memory for the XML parser"));
    m_parser = parser;
    m_stopped = false;
    m_doctype = false;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Callbacks::start, &Callbacks::end);
    XML_SetCharacterDataHandler(parser, &Callbacks::text);
    XML_SetStartDoctypeDeclHandler(parser, &Callbacks::doctype);
    Status status;
    size_t at = 0;
    // Fed a piece at a time: given a whole part at once, expat copies all of it into a buffer of
    // its own, doubling the memory a large sheet takes.
    constexpr size_t kChunk = size_t(1) << 20;
    do {
        const size_t n = std::min(kChunk, bytes.size() - at);
        const bool last = at + n == bytes.size();
        const XML_Status rc = XML_Parse(parser, reinterpret_cast<const char*>(bytes.data() + at), int(n), last);
        at += n;
        if (m_stopped) break;
        if (rc == XML_STATUS_ERROR || m_doctype) {
            const QString why = m_doctype ? QStringLiteral("a document type declaration")
                                          : QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser)));
            status = Status::corrupt(part, int64_t(XML_GetCurrentByteIndex(parser)),
                                     QStringLiteral("not well-formed XML at line %1, column %2: %3")
                                         .arg(XML_GetCurrentLineNumber(parser))
                                         .arg(XML_GetCurrentColumnNumber(parser))
                                         .arg(why));
            break;
        }
    } while (at < bytes.size());
    XML_ParserFree(parser);
    m_parser = nullptr;
    return status;
}

}  // namespace pagrin::engine::ooxml
