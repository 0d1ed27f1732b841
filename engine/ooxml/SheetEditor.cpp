// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ooxml/SheetEditor.h"

#include <array>

#include "engine/ooxml/XmlSpans.h"
#include "engine/ooxml/XmlText.h"

namespace pagrin::engine::ooxml {

namespace {

// CT_Worksheet's sequence (ECMA-376 Part 1 §18.3.1.99), drawingHF from the later editions.
constexpr std::array<std::string_view, 39> kWorksheetOrder = {
    "sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr", "sheetProtection",
    "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate", "customSheetViews", "mergeCells",
    "phoneticPr", "conditionalFormatting", "dataValidations", "hyperlinks", "printOptions", "pageMargins", "pageSetup",
    "headerFooter", "rowBreaks", "colBreaks", "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing",
    "legacyDrawing", "legacyDrawingHF", "drawingHF", "picture", "oleObjects", "controls", "webPublishItems", "tableParts",
    "extLst"};
// CT_Workbook's sequence (§18.2.28).
constexpr std::array<std::string_view, 20> kWorkbookOrder = {
    "fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets", "functionGroups",
    "externalReferences", "definedNames", "calcPr", "oleSize", "customWorkbookViews", "pivotCaches", "smartTagPr",
    "smartTagTypes", "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst", ""};
// CT_HeaderFooter's sequence (§18.3.1.46).
constexpr std::array<std::string_view, 6> kHeaderFooterOrder = {"oddHeader", "oddFooter", "evenHeader", "evenFooter",
                                                                 "firstHeader", "firstFooter"};
// CT_SheetView's sequence (§18.3.1.87).
constexpr std::array<std::string_view, 4> kSheetViewOrder = {"pane", "selection", "pivotSelection", "extLst"};

// Gives -1 for a name outside the sequence. As -1 is never greater than the rank of a listed name,
// insertionPoint passes over unknown children.
template <size_t N>
int rankOf(const std::array<std::string_view, N>& order, std::string_view local) {
    for (size_t i = 0; i < N; ++i)
        if (order[i] == local) return int(i);
    return -1;
}

// Where a new child named `local` goes inside `parent`: before the first child of the main
// namespace that the sequence puts after it, else at the end of the content.
template <size_t N>
size_t insertionPoint(const ElementSpan& parent, const std::array<std::string_view, N>& order, std::string_view local) {
    const int rank = rankOf(order, local);
    // With children sheetData (5), pageMargins (20) and drawing (29), a new headerFooter (22) goes
    // right before drawing.
    for (const ElementSpan& c : parent.children)
        if (c.ns == Ns::Main && rankOf(order, c.local) > rank) return c.start;
    return parent.contentEnd;
}

// A view of the bytes from `from` up to but not including `to`. It owns nothing, so callers that
// change the text copy it first.
QByteArrayView viewOf(std::span<const std::byte> bytes, size_t from, size_t to) {
    return QByteArrayView(reinterpret_cast<const char*>(bytes.data()) + from, qsizetype(to - from));
}

// `attributes` must be empty or start with a space, and both it and `content` must already be
// escaped, since they are pasted in as they are.
QByteArray element(const QByteArray& prefix, std::string_view local, const QByteArray& attributes, const QByteArray& content) {
    const QByteArray name = prefix + QByteArray(local.data(), qsizetype(local.size()));
    if (content.isEmpty()) return '<' + name + attributes + "/>";
    return '<' + name + attributes + '>' + content + "</" + name + '>';
}

// An element's start tag turned into an open one, for an element written as <x .../> that is
// to get children: "<x a="1"/>" -> "<x a="1">" and the end tag.
struct OpenedTag {
    QByteArray open;
    QByteArray close;
};
// Works only on an element written as an empty tag: the two characters cut off are its "/>".
// Attributes are kept, and the space in "<x a="1" />" is trimmed away.
OpenedTag openEmpty(std::span<const std::byte> bytes, const ElementSpan& e, const QByteArray& prefix) {
    QByteArray tag = viewOf(bytes, e.start, e.startTagEnd).toByteArray();
    tag.chop(2);
    while (!tag.isEmpty() && (tag.back() == ' ' || tag.back() == '\n' || tag.back() == '\t' || tag.back() == '\r')) tag.chop(1);
    return {tag + '>', "</" + prefix + QByteArray(e.local.data(), qsizetype(e.local.size())) + '>'};
}

// sheetView() leaves the view attribute out for Normal, the schema's default, so "normal" itself
// is not written.
QByteArray viewName(SheetViewKind kind) {
    return kind == SheetViewKind::PageBreakPreview ? "pageBreakPreview" : kind == SheetViewKind::PageLayout ? "pageLayout" : "normal";
}

// A start tag's attribute value (unescaped entities are not expected in the names we look up).
QByteArray attributeOf(QByteArrayView tagView, QByteArrayView name) {
    const QByteArray tag = tagView.toByteArray();
    // The leading space makes the whole name match, not the tail of a longer or prefixed one such
    // as "x:pane".
    const QByteArray needle = ' ' + name.toByteArray() + '=';
    qsizetype at = tag.indexOf(needle);
    if (at < 0) {
        // XML lets a tab or line break separate attributes too. Each is one character like the
        // space, so needle.size() below holds for all of them.
        for (const char* ws : {"\n", "\t", "\r"}) {
            at = tag.indexOf(QByteArray(ws) + name.toByteArray() + '=');
            if (at >= 0) break;
        }
    }
    if (at < 0) return {};
    qsizetype i = at + needle.size();
    while (i < tag.size() && tag[i] != '"' && tag[i] != '\'') ++i;
    // A missing attribute, a missing quote and an empty value all give an empty result; the
    // callers read that as the default pane.
    if (i >= tag.size()) return {};
    const char quote = tag[i];
    const qsizetype end = tag.indexOf(quote, i + 1);
    return end < 0 ? QByteArray() : tag.mid(i + 1, end - i - 1);
}

// Queues byte edits against the original part and applies them together in result(). The offsets
// refer to the unedited bytes, so no method sees what another has queued, and two methods must not
// replace the same range. The bytes and the root span are only referenced and must outlive the
// editor.
class Editor {
public:
    Editor(std::span<const std::byte> bytes, const ElementSpan& root) : m_bytes(bytes), m_root(root), m_prefix(prefixOf(bytes, root)) {}

    void headerFooter(const SheetEdits& edits) {
        if (!edits.oddHeader && !edits.oddFooter) return;
        const std::pair<std::string_view, const std::optional<QString>*> wanted[] = {{"oddHeader", &edits.oddHeader},
                                                                                     {"oddFooter", &edits.oddFooter}};
        const ElementSpan* hf = m_root.child(Ns::Main, "headerFooter");
        // With no children to preserve, the content is built whole from the wanted texts.
        if (!hf || hf->emptyTag) {
            QByteArray content;
            for (const auto& [name, text] : wanted)
                if (*text && !(*text)->isEmpty()) content += element(m_prefix, name, {}, escapeXml(**text));
            // Only removals were asked for and there is nothing to remove, so no empty
            // headerFooter is created.
            if (content.isEmpty()) return;
            if (!hf) {
                add(insertionPoint(m_root, kWorksheetOrder, "headerFooter"), element(m_prefix, "headerFooter", {}, content));
            } else {
                // Reopening the existing tag keeps its attributes.
                const OpenedTag t = openEmpty(m_bytes, *hf, m_prefix);
                replace(hf->start, hf->end, t.open + content + t.close);
            }
            return;
        }
        for (const auto& [name, text] : wanted) {
            if (!*text) continue;
            const ElementSpan* child = hf->child(Ns::Main, name);
            const QByteArray escaped = escapeXml(**text);
            if (child && (*text)->isEmpty()) {
                // An empty text takes out the whole element, tags included.
                replace(child->start, child->end, {});
            } else if (child && child->emptyTag) {
                const OpenedTag t = openEmpty(m_bytes, *child, m_prefix);
                replace(child->start, child->end, t.open + escaped + t.close);
            } else if (child) {
                // Only the content between the tags is replaced, so attributes on the child's
                // start tag survive.
                replace(child->startTagEnd, child->contentEnd, escaped);
            } else if (!(*text)->isEmpty()) {
                // When both children are missing they can share one insertion point; the header is
                // queued first, which matches the sequence.
                add(insertionPoint(*hf, kHeaderFooterOrder, name), element(m_prefix, name, {}, escaped));
            }
        }
    }

    void pageSetup(const FirstPageEdit& edit) {
        // Here an unset value means "remove the attribute", not "leave it alone": a FirstPageEdit
        // always decides both attributes.
        const std::optional<QByteArray> first = edit.firstPageNumber ? std::optional(QByteArray::number(qlonglong(*edit.firstPageNumber))) : std::nullopt;
        const std::optional<QByteArray> use = edit.useFirstPageNumber ? std::optional(QByteArray("1")) : std::nullopt;
        const ElementSpan* setup = m_root.child(Ns::Main, "pageSetup");
        if (!setup) {
            // Both attributes would be absent anyway, so no bare pageSetup is added.
            if (!first && !use) return;
            QByteArray attrs;
            if (first) attrs += " firstPageNumber=\"" + *first + '"';
            if (use) attrs += " useFirstPageNumber=\"1\"";
            add(insertionPoint(m_root, kWorksheetOrder, "pageSetup"), element(m_prefix, "pageSetup", attrs, {}));
            return;
        }
        // Both changes are made on one copy of the start tag and queued as one edit; the other
        // page settings in the tag stay.
        QByteArray tag = viewOf(m_bytes, setup->start, setup->startTagEnd).toByteArray();
        tag = setAttribute(tag, "firstPageNumber", first ? std::optional<QByteArrayView>(*first) : std::nullopt);
        tag = setAttribute(tag, "useFirstPageNumber", use ? std::optional<QByteArrayView>(*use) : std::nullopt);
        replace(setup->start, setup->startTagEnd, tag);
    }

    void sheetView(const SheetEdits& edits) {
        if (!edits.tabSelected && !edits.view && !edits.selection) return;
        const ElementSpan* views = m_root.child(Ns::Main, "sheetViews");
        const ElementSpan* view = views ? views->child(Ns::Main, "sheetView") : nullptr;
        if (!view) {
            QByteArray attrs;
            // In a new view, false and Normal are the defaults and need no attribute.
            if (edits.tabSelected.value_or(false)) attrs += " tabSelected=\"1\"";
            if (edits.view && *edits.view != SheetViewKind::Normal) attrs += " view=\"" + viewName(*edits.view) + '"';
            // The schema requires workbookViewId; 0 refers to the first workbookView.
            attrs += " workbookViewId=\"0\"";
            QByteArray content;
            if (edits.selection) content = element(m_prefix, "selection", selectionAttributes(*edits.selection), {});
            const QByteArray newView = element(m_prefix, "sheetView", attrs, content);
            // The position matters only when sheetViews is missing; appendChild ignores the 0
            // passed otherwise.
            appendChild(views, "sheetViews", views ? 0 : insertionPoint(m_root, kWorksheetOrder, "sheetViews"), newView);
            return;
        }
        // The working copy of the start tag gathers the attribute changes, so that each path below
        // replaces that range once.
        QByteArray tag = viewOf(m_bytes, view->start, view->startTagEnd).toByteArray();
        if (edits.tabSelected)
            tag = setAttribute(tag, "tabSelected", *edits.tabSelected ? std::optional<QByteArrayView>("1") : std::nullopt);
        if (edits.view) {
            // The name is held in a local because the view passed to setAttribute points into it.
            const QByteArray name = viewName(*edits.view);
            tag = setAttribute(tag, "view", *edits.view == SheetViewKind::Normal ? std::nullopt : std::optional<QByteArrayView>(name));
        }
        if (!edits.selection) {
            replace(view->start, view->startTagEnd, tag);
            return;
        }
        // The active pane's selection: that of the pane's activePane, topLeft when there is no pane.
        const ElementSpan* pane = view->child(Ns::Main, "pane");
        const QByteArray active = pane ? attributeOf(viewOf(m_bytes, pane->start, pane->startTagEnd), "activePane") : QByteArray();
        const QByteArray activeName = active.isEmpty() ? QByteArray("topLeft") : active;
        const ElementSpan* selection = nullptr;
        // Tracks where a new selection may go: after the pane, or after the last selection already
        // there.
        const ElementSpan* lastBefore = pane;
        for (const ElementSpan& c : view->children) {
            if (!(c.ns == Ns::Main && c.local == "selection")) continue;
            lastBefore = &c;
            QByteArray p = attributeOf(viewOf(m_bytes, c.start, c.startTagEnd), "pane");
            // A selection without a pane attribute belongs to topLeft, so it matches both an
            // explicit activePane="topLeft" and a view without a pane. If several match, the last
            // one is used.
            if ((p.isEmpty() ? QByteArray("topLeft") : p) == activeName) selection = &c;
        }
        if (selection) {
            // The view's start tag and the selection's start tag are separate ranges, so both can
            // be replaced.
            replace(view->start, view->startTagEnd, tag);
            QByteArray s = viewOf(m_bytes, selection->start, selection->startTagEnd).toByteArray();
            // The temporary that escapeXml returns lives until the end of the statement, long
            // enough for this call; a view of it stored in a variable would dangle.
            s = setAttribute(s, "activeCell", QByteArrayView(escapeXml(edits.selection->activeCell)));
            // The old index counts ranges of the old sqref: a 1 kept beside a new sqref "B2" would
            // point past its only range.
            s = setAttribute(s, "activeCellId", std::nullopt);
            s = setAttribute(s, "sqref", QByteArrayView(escapeXml(edits.selection->sqref)));
            replace(selection->start, selection->startTagEnd, s);
            return;
        }
        // topLeft is the default, so it is not written out.
        QByteArray attrs = activeName == "topLeft" ? QByteArray() : " pane=\"" + activeName + '"';
        const QByteArray newSelection = element(m_prefix, "selection", attrs + selectionAttributes(*edits.selection), {});
        if (view->emptyTag) {
            // openEmpty would start again from the original bytes and lose the changes already
            // made to `tag`, so the "/>" is cut off the edited copy here.
            tag.chop(2);
            while (!tag.isEmpty() && tag.back() == ' ') tag.chop(1);
            replace(view->start, view->end, tag + '>' + newSelection + "</" + m_prefix + "sheetView>");
            return;
        }
        replace(view->start, view->startTagEnd, tag);
        // Without a pane or any selection, the new one goes before pivotSelection or extLst, or at
        // the end of the view.
        add(lastBefore ? lastBefore->end : insertionPoint(*view, kSheetViewOrder, "selection"), newSelection);
    }

    // Tab 0 is the default: it removes the attribute from an existing workbookView, and where
    // there is no view it adds nothing.
    void activeTab(uint32_t tab) {
        const QByteArray value = QByteArray::number(tab);
        const ElementSpan* views = m_root.child(Ns::Main, "bookViews");
        const ElementSpan* view = views ? views->child(Ns::Main, "workbookView") : nullptr;
        if (view) {
            QByteArray tag = viewOf(m_bytes, view->start, view->startTagEnd).toByteArray();
            replace(view->start, view->startTagEnd, setAttribute(tag, "activeTab", tab ? std::optional<QByteArrayView>(value) : std::nullopt));
            return;
        }
        if (tab == 0) return;
        const QByteArray newView = element(m_prefix, "workbookView", " activeTab=\"" + value + '"', {});
        appendChild(views, "bookViews", views ? 0 : insertionPoint(m_root, kWorkbookOrder, "bookViews"), newView);
    }

    // Moves the queued edits out, so it is to be called once, after all the editing methods.
    Result<std::vector<std::byte>> result() { return applyEdits(m_bytes, std::move(m_edits)); }

private:
    // Adds `child` at the end of `container`, or of a new container named `name` at `at` when
    // there is none, opening a container written as an empty-element tag.
    void appendChild(const ElementSpan* container, std::string_view name, size_t at, const QByteArray& child) {
        // `at` is used only in this case; an existing container gives its own position.
        if (!container) {
            add(at, element(m_prefix, name, {}, child));
        } else if (container->emptyTag) {
            const OpenedTag t = openEmpty(m_bytes, *container, m_prefix);
            replace(container->start, container->end, t.open + child + t.close);
        } else {
            add(container->contentEnd, child);
        }
    }
    // Starts with a space, as element() needs, and can follow a pane attribute directly.
    static QByteArray selectionAttributes(const SelectionEdit& s) {
        return " activeCell=\"" + escapeXml(s.activeCell) + "\" sqref=\"" + escapeXml(s.sqref) + '"';
    }
    void replace(size_t from, size_t to, QByteArray text) {
        // Text equal to what is already there queues no edit.
        if (viewOf(m_bytes, from, to) == text) return;
        m_edits.push_back({from, to - from, std::move(text)});
    }
    // A ByteEdit of length 0 removes nothing, so the text lands in front of the byte at `at`.
    void add(size_t at, QByteArray text) { m_edits.push_back({at, 0, std::move(text)}); }

    std::span<const std::byte> m_bytes;
    const ElementSpan& m_root;
    // Holds the colon as well, as in "x:", or is empty; element() puts it straight in front of the
    // local name.
    QByteArray m_prefix;
    std::vector<ByteEdit> m_edits;
};

// The editor searches and splices the part as 8-bit text, which would corrupt two-byte characters.
// The byte order marks FF FE and FE FF identify UTF-16.
Status checkUtf8(std::span<const std::byte> bytes, const QString& part) {
    if (bytes.size() >= 2 && ((bytes[0] == std::byte{0xFF} && bytes[1] == std::byte{0xFE}) ||
                              (bytes[0] == std::byte{0xFE} && bytes[1] == std::byte{0xFF})))
        return Status::corrupt(part, 0, QStringLiteral("UTF-16 parts are not edited"));
    return Status::ok();
}

}  // namespace

Result<std::vector<std::byte>> editWorksheet(std::span<const std::byte> bytes, const SheetEdits& edits) {
    const QString part = QStringLiteral("worksheet");
    if (Status s = checkUtf8(bytes, part); !s.isOk()) return s;
    // No editing method looks at the rows inside sheetData.
    static constexpr std::string_view opaque[] = {"sheetData"};
    auto root = scanSpans(bytes, part, 4, opaque);
    if (!root) return root.status();
    // A root written as an empty tag is refused because new children need a place between its
    // start and end tags.
    if (root->ns != Ns::Main || root->emptyTag) return Status::corrupt(part, 0, QStringLiteral("the root element is not a worksheet"));
    Editor editor(bytes, *root);
    // In the schema's order: insertions at one place then come out in that order.
    editor.sheetView(edits);
    if (edits.firstPage) editor.pageSetup(*edits.firstPage);
    editor.headerFooter(edits);
    return editor.result();
}

Result<std::vector<std::byte>> editWorkbook(std::span<const std::byte> bytes, const WorkbookEdits& edits) {
    const QString part = QStringLiteral("workbook.xml");
    if (Status s = checkUtf8(bytes, part); !s.isOk()) return s;
    auto root = scanSpans(bytes, part, 3, {});
    if (!root) return root.status();
    // An empty <workbook/> is refused too, since activeTab() inserts inside the root's content.
    if (!(root->ns == Ns::Main && root->local == "workbook") || root->emptyTag)
        return Status::corrupt(part, 0, QStringLiteral("the root element is not a workbook"));
    Editor editor(bytes, *root);
    if (edits.activeTab) editor.activeTab(*edits.activeTab);
    return editor.result();
}

}  // namespace pagrin::engine::ooxml
