// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/shape/PresetShapes.h"

#include "engine/render/shape/presets/PresetTexts.h"

#include <QHash>
#include <QStringList>

namespace pagrin::engine::render {

namespace {

// The definitions are the standard's own XML in a short form, one statement a line: "@name"
// opens a shape; "av name formula" is an adjust value with its default, "gd name formula" a
// guide; "path" opens a path, with "nofill", "nostroke", "lighten", "darkenLess" (and the like),
// "w=N h=N" as its attributes say; then its steps: M x y (moveTo), L x y (lnTo),
// A wR hR stAng swAng (arcTo), Q and C (quadBezTo, cubicBezTo with their points), Z (close).
// A line that starts with a space carries on the path above it. "#name" opens a block of lines
// that several shapes share (the file writes them out in each), "use name" stands for them.
// Guides that only place the text rectangle, handles or connection sites are left out.
constexpr const char* const* kFamilies[] = {
    &kBasicPresets, &kSymbolPresets, &kArrowPresets, &kCurvedArrowPresets, &kCircularArrowPresets,
    &kArrowCalloutPresets, &kCalloutPresets, &kFlowChartPresets, &kStarPresets, &kBannerPresets,
    &kConnectorPresets, &kActionButtonPresets, &kOtherPresets};

ShapePathStep::Op opOf(QStringView token, bool& isOp) {
    isOp = token.size() == 1 && QStringLiteral("MLAQCZ").contains(token[0]);
    if (!isOp) return ShapePathStep::Op::MoveTo;
    switch (token[0].unicode()) {
        case 'L': return ShapePathStep::Op::LineTo;
        case 'A': return ShapePathStep::Op::ArcTo;
        case 'Q': return ShapePathStep::Op::QuadTo;
        case 'C': return ShapePathStep::Op::CubicTo;
        case 'Z': return ShapePathStep::Op::Close;
        default: return ShapePathStep::Op::MoveTo;
    }
}

void readPathTokens(const QStringList& tokens, qsizetype from, ShapePath& path) {
    for (qsizetype i = from; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        bool isOp = false;
        const ShapePathStep::Op op = opOf(t, isOp);
        if (isOp) {
            path.steps.push_back({op, {}});
        } else if (!path.steps.empty()) {
            path.steps.back().args.push_back(t);
        } else if (t == u"nofill") {
            path.fill = ShapePath::Fill::None;
        } else if (t == u"nostroke") {
            path.stroke = false;
        } else if (t == u"lighten") {
            path.fill = ShapePath::Fill::Lighten;
        } else if (t == u"lightenLess") {
            path.fill = ShapePath::Fill::LightenLess;
        } else if (t == u"darken") {
            path.fill = ShapePath::Fill::Darken;
        } else if (t == u"darkenLess") {
            path.fill = ShapePath::Fill::DarkenLess;
        } else if (t.startsWith(u"w=")) {
            path.width = t.mid(2).toDouble();
        } else if (t.startsWith(u"h=")) {
            path.height = t.mid(2).toDouble();
        }
    }
}

struct Reader {
    QHash<QString, ShapeGeometry> shapes;
    QHash<QString, QStringList> blocks;
    ShapeGeometry* current = nullptr;
    QStringList* block = nullptr;

    void line(const QString& text, int depth = 0) {
        if (text.startsWith(u'@') || text.startsWith(u'#')) {
            const QString name = text.mid(1).trimmed();
            current = text.startsWith(u'@') ? &shapes[name] : nullptr;
            if (current) current->preset.clear();
            block = current ? nullptr : &blocks[name];
            return;
        }
        if (block) {
            block->push_back(text);
            return;
        }
        if (!current) return;
        const QStringList tokens = text.split(u' ', Qt::SkipEmptyParts);
        if (tokens.isEmpty()) return;
        if (text.startsWith(u' ') && !current->paths.empty()) {
            readPathTokens(tokens, 0, current->paths.back());
        } else if (tokens.size() >= 3 && (tokens[0] == u"av" || tokens[0] == u"gd")) {
            ShapeGuide guide{tokens[1], tokens.mid(2).join(u' ')};
            (tokens[0] == u"av" ? current->adjust : current->guides).push_back(std::move(guide));
        } else if (tokens[0] == u"path") {
            current->paths.emplace_back();
            readPathTokens(tokens, 1, current->paths.back());
        } else if (tokens.size() == 2 && tokens[0] == u"use" && depth < 4) {
            for (const QString& shared : blocks.value(tokens[1])) line(shared, depth + 1);
        }
    }
};

QHash<QString, ShapeGeometry> readAllDefinitions() {
    Reader reader;
    for (const char* const* family : kFamilies)
        for (const QString& line : QString::fromLatin1(*family).split(u'\n', Qt::SkipEmptyParts)) reader.line(line);
    return reader.shapes;
}

const QHash<QString, ShapeGeometry>& definitions() {
    static const QHash<QString, ShapeGeometry> all = readAllDefinitions();
    return all;
}

}  // namespace

const ShapeGeometry& presetShape(QStringView name) {
    const auto& all = definitions();
    const auto found = all.constFind(name.toString());
    return found != all.constEnd() ? *found : *all.constFind(QStringLiteral("rect"));
}

bool isKnownPreset(QStringView name) { return definitions().contains(name.toString()); }

}  // namespace pagrin::engine::render
