// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/WorkbookPart.h"

#include "engine/ooxml/Package.h"
#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

namespace {

SheetPartKind kindOfRelationship(QStringView type) {
    if (isRelationshipType(type, u"worksheet")) return SheetPartKind::Worksheet;
    if (isRelationshipType(type, u"chartsheet")) return SheetPartKind::Chartsheet;
    if (isRelationshipType(type, u"dialogsheet")) return SheetPartKind::Dialogsheet;
    if (isRelationshipType(type, u"xlMacrosheet") || isRelationshipType(type, u"xlIntlMacrosheet"))
        return SheetPartKind::Macrosheet;
    return SheetPartKind::Unknown;
}

SheetPartKind kindOfContentType(QStringView type) {
    if (type.endsWith(u".worksheet+xml")) return SheetPartKind::Worksheet;
    if (type.endsWith(u".chartsheet+xml")) return SheetPartKind::Chartsheet;
    if (type.endsWith(u".dialogsheet+xml")) return SheetPartKind::Dialogsheet;
    if (type.endsWith(u".macrosheet+xml")) return SheetPartKind::Macrosheet;
    return SheetPartKind::Unknown;
}

}  // namespace

Result<WorkbookPart> parseWorkbook(std::span<const std::byte> bytes, std::span<const Relationship> rels) {
    auto tree = parseXmlTree(bytes, QStringLiteral("workbook.xml"));
    if (!tree) return tree.status();
    if (!tree->is(Ns::Main, u"workbook"))
        return Status::corrupt(QStringLiteral("workbook.xml"), -1, QStringLiteral("the root element is <%1>, not a workbook").arg(tree->local));
    WorkbookPart book;
    book.strict = tree->strict;
    if (const XmlElement* pr = tree->child(Ns::Main, u"workbookPr")) book.date1904 = pr->boolAttr(u"date1904", false);
    if (const XmlElement* views = tree->child(Ns::Main, u"bookViews")) {
        if (const XmlElement* v = views->child(Ns::Main, u"workbookView")) {
            book.activeTab = v->uintAttr(u"activeTab", 0);
            book.firstSheet = v->uintAttr(u"firstSheet", 0);
        }
    }
    if (const XmlElement* sheets = tree->child(Ns::Main, u"sheets")) {
        for (const XmlElement& e : sheets->children) {
            if (!e.is(Ns::Main, u"sheet")) continue;
            WorkbookSheet s;
            s.name = e.attr(u"name");
            s.sheetId = e.uintAttr(u"sheetId", 0);
            const QString state = e.attr(u"state");
            s.state = state == u"hidden" ? SheetState::Hidden : state == u"veryHidden" ? SheetState::VeryHidden : SheetState::Visible;
            s.relId = e.attr(u"id", Ns::Rel);
            for (const Relationship& r : rels) {
                if (r.id != s.relId || r.external) continue;
                s.partName = r.partName;
                s.kind = kindOfRelationship(r.type);
                break;
            }
            book.sheets.push_back(std::move(s));
        }
    }
    if (const XmlElement* names = tree->child(Ns::Main, u"definedNames")) {
        for (const XmlElement& e : names->children) {
            if (!e.is(Ns::Main, u"definedName")) continue;
            DefinedName n;
            n.name = e.attr(u"name");
            if (e.attribute(u"localSheetId")) {
                const uint32_t id = e.uintAttr(u"localSheetId", UINT32_MAX);
                if (id != UINT32_MAX) n.localSheetId = id;
            }
            n.text = e.text.trimmed();
            n.hidden = e.boolAttr(u"hidden", false);
            book.definedNames.push_back(std::move(n));
        }
    }
    if (const XmlElement* calc = tree->child(Ns::Main, u"calcPr")) {
        CalcProperties& c = book.calc;
        if (calc->attribute(u"calcId")) c.calcId = calc->uintAttr(u"calcId", 0);
        c.fullCalcOnLoad = calc->boolAttr(u"fullCalcOnLoad", false);
        c.iterate = calc->boolAttr(u"iterate", false);
        c.iterateCount = calc->uintAttr(u"iterateCount", c.iterateCount);
        c.iterateDelta = calc->doubleAttr(u"iterateDelta", c.iterateDelta);
    }
    return book;
}

Result<WorkbookPart> readWorkbook(const Package& package) {
    const QString main = package.mainPart();
    if (main.isEmpty()) return Status::corrupt(QStringLiteral("package"), -1, QStringLiteral("no officeDocument relationship: the package holds no workbook"));
    auto bytes = package.part(main);
    if (!bytes) return bytes.status();
    auto rels = package.relationships(main);
    if (!rels) return rels.status();
    auto book = parseWorkbook(*bytes, *rels);
    if (!book) return Status(book.status()).setStream(main);
    for (WorkbookSheet& s : book->sheets)
        if (s.kind == SheetPartKind::Unknown && !s.partName.isEmpty()) s.kind = kindOfContentType(package.contentType(s.partName));
    return book;
}

}  // namespace pagrin::engine::ooxml
