// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/Drawing.h"

#include "engine/ooxml/XmlTree.h"

namespace pagrin::engine::ooxml {

namespace {

int64_t numberOf(const XmlElement* e) { return e ? e->text.trimmed().toLongLong() : 0; }

AnchorMarker markerOf(const XmlElement* e) {
    AnchorMarker m;
    if (!e) return m;
    m.col = uint32_t(std::max<int64_t>(0, numberOf(e->child(Ns::SheetDrawing, u"col"))));
    m.colOffset = numberOf(e->child(Ns::SheetDrawing, u"colOff"));
    m.row = uint32_t(std::max<int64_t>(0, numberOf(e->child(Ns::SheetDrawing, u"row"))));
    m.rowOffset = numberOf(e->child(Ns::SheetDrawing, u"rowOff"));
    return m;
}

// The cNvPr of an object: under its nv*Pr child (xdr:nvPicPr/xdr:cNvPr and the like).
const XmlElement* nonVisualProps(const XmlElement& object) {
    for (const XmlElement& c : object.children)
        if (c.ns == Ns::SheetDrawing && c.local.startsWith(u"nv"))
            if (const XmlElement* p = c.child(Ns::SheetDrawing, u"cNvPr")) return p;
    return nullptr;
}

const XmlElement* findDeep(const XmlElement& e, Ns ns, QStringView local) {
    if (e.is(ns, local)) return &e;
    for (const XmlElement& c : e.children)
        if (const XmlElement* f = findDeep(c, ns, local)) return f;
    return nullptr;
}

QString partOf(std::span<const Relationship> rels, const QString& id) {
    for (const Relationship& r : rels)
        if (r.id == id && !r.external) return r.partName;
    return {};
}

}  // namespace

Result<std::vector<DrawingObject>> parseDrawing(std::span<const std::byte> bytes, std::span<const Relationship> rels) {
    auto tree = parseXmlTree(bytes, QStringLiteral("drawing"), true);
    if (!tree) return tree.status();
    std::vector<DrawingObject> out;
    for (const XmlElement& a : tree->children) {
        if (a.ns != Ns::SheetDrawing) continue;
        DrawingObject o;
        if (a.local == u"twoCellAnchor") {
            o.anchor = AnchorKind::TwoCell;
            o.editAs = a.attr(u"editAs");
            o.to = markerOf(a.child(Ns::SheetDrawing, u"to"));
        } else if (a.local == u"oneCellAnchor") {
            o.anchor = AnchorKind::OneCell;
        } else if (a.local == u"absoluteAnchor") {
            o.anchor = AnchorKind::Absolute;
            if (const XmlElement* pos = a.child(Ns::SheetDrawing, u"pos")) {
                o.x = pos->intAttr(u"x", 0);
                o.y = pos->intAttr(u"y", 0);
            }
        } else {
            continue;
        }
        o.from = markerOf(a.child(Ns::SheetDrawing, u"from"));
        if (const XmlElement* ext = a.child(Ns::SheetDrawing, u"ext")) {
            o.cx = ext->intAttr(u"cx", 0);
            o.cy = ext->intAttr(u"cy", 0);
        }
        if (const XmlElement* client = a.child(Ns::SheetDrawing, u"clientData"))
            o.printsWithSheet = client->boolAttr(u"fPrintsWithSheet", true);
        for (const XmlElement& c : a.children) {
            if (c.ns != Ns::SheetDrawing) continue;
            if (c.local == u"pic") o.kind = DrawingObjectKind::Picture;
            else if (c.local == u"sp") o.kind = DrawingObjectKind::Shape;
            else if (c.local == u"cxnSp") o.kind = DrawingObjectKind::Connector;
            else if (c.local == u"grpSp") o.kind = DrawingObjectKind::Group;
            else if (c.local == u"graphicFrame") o.kind = DrawingObjectKind::GraphicFrame;
            else continue;
            if (const XmlElement* nv = nonVisualProps(c)) {
                o.name = nv->attr(u"name");
                o.hidden = nv->boolAttr(u"hidden", false);
            }
            if (o.kind == DrawingObjectKind::Picture)
                if (const XmlElement* blip = findDeep(c, Ns::DrawingMain, u"blip")) {
                    o.embedRelId = blip->attr(u"embed", Ns::Rel);
                    o.mediaPart = partOf(rels, o.embedRelId);
                }
            if (o.kind == DrawingObjectKind::GraphicFrame)
                if (const XmlElement* chart = findDeep(c, Ns::Chart, u"chart")) {
                    o.chartRelId = chart->attr(u"id", Ns::Rel);
                    o.chartPart = partOf(rels, o.chartRelId);
                }
            if (o.kind != DrawingObjectKind::GraphicFrame)
                o.element = std::make_shared<const XmlElement>(c);
            break;
        }
        out.push_back(std::move(o));
    }
    return out;
}

}  // namespace pagrin::engine::ooxml
