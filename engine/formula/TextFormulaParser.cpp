// SPDX-License-Identifier: GPL-3.0-or-later
// The A1 text form of formulas, as .xlsx stores them (ECMA-376 Part 1 §18.17), parsed by
// recursive descent with the application's operator precedence (docs/formats/formulas.md).
#include "engine/formula/TextFormulaParser.h"

#include <QRegularExpression>
#include <cmath>

#include "engine/formula/FunctionTable.h"

namespace pagrin::engine::formula {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_' || c == u'\\'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\' || c == u'?'; }

// Column letters to a 0-based index; -1 when not 1..3 letters.
int64_t columnIndex(QStringView letters) {
    if (letters.isEmpty() || letters.size() > 3) return -1;
    int64_t n = 0;
    for (QChar c : letters) n = n * 26 + (c.toUpper().unicode() - u'A' + 1);
    return n - 1;
}

class Parser {
public:
    Parser(const QString& text, const CellPos& cell, const TextFormulaOptions& options)
        : m_s(text), m_cell(cell), m_opt(options) {}

    Result<CompiledFormula> run() {
        if (m_s.startsWith(u'=')) m_pos = 1;
        skipSpace();
        const auto root = comparison();
        skipSpace();
        if (!root || m_pos != m_s.size()) return fail(m_error.isEmpty() ? QStringLiteral("unexpected text") : m_error);
        m_f.setRoot(*root);
        m_f.setCallerRelative(m_opt.callerRelative);
        return std::move(m_f);
    }

private:
    using Index = std::optional<uint32_t>;

    Status fail(const QString& what) const {
        return Status::corrupt(QStringLiteral("formula"), m_pos, QStringLiteral("%1 at %2 in \"%3\"").arg(what).arg(m_pos).arg(m_s.left(200)));
    }
    Index error(const QString& what) {
        if (m_error.isEmpty()) m_error = what;
        return std::nullopt;
    }
    QChar peek(qsizetype ahead = 0) const { return m_pos + ahead < m_s.size() ? m_s[m_pos + ahead] : QChar(); }
    bool eat(QChar c) {
        if (peek() != c) return false;
        ++m_pos;
        return true;
    }
    void skipSpace() {
        while (peek() == u' ' || peek() == u'\n' || peek() == u'\r' || peek() == u'\t') ++m_pos;
    }
    bool eatOperator(const char16_t* op) {
        skipSpace();
        const QString o = QString::fromUtf16(op);
        if (!QStringView(m_s).mid(m_pos).startsWith(o)) return false;
        m_pos += o.size();
        return true;
    }

    uint32_t add(Node n) { return m_f.addNode(std::move(n)); }
    uint32_t binary(Operator op, uint32_t a, uint32_t b) {
        Node n;
        n.kind = NodeKind::Binary;
        n.op = op;
        n.args = {a, b};
        return add(std::move(n));
    }
    uint32_t unary(Operator op, uint32_t a) {
        Node n;
        n.kind = NodeKind::Unary;
        n.op = op;
        n.args = {a};
        return add(std::move(n));
    }

    struct Level {
        int& depth;
        bool ok;
        explicit Level(int& d) : depth(d), ok(++d <= kMaxNesting) {}
        ~Level() { --depth; }
    };

    template <class Next>
    Index leftAssociative(Next next, std::initializer_list<std::pair<const char16_t*, Operator>> ops) {
        Index left = (this->*next)();
        while (left) {
            bool matched = false;
            for (const auto& [text, op] : ops) {
                const qsizetype save = m_pos;
                if (!eatOperator(text)) continue;
                // "<" must not take the first half of "<=" or "<>".
                if ((op == Operator::Less || op == Operator::Greater) && (peek() == u'=' || peek() == u'>')) {
                    m_pos = save;
                    continue;
                }
                const Index right = (this->*next)();
                if (!right) return right;
                left = binary(op, *left, *right);
                matched = true;
                break;
            }
            if (!matched) break;
        }
        return left;
    }

    Index comparison() {
        return leftAssociative(&Parser::concat, {{u"<=", Operator::LessEqual}, {u">=", Operator::GreaterEqual},
                                                 {u"<>", Operator::NotEqual}, {u"<", Operator::Less},
                                                 {u">", Operator::Greater}, {u"=", Operator::Equal}});
    }
    Index concat() { return leftAssociative(&Parser::additive, {{u"&", Operator::Concat}}); }
    Index additive() {
        return leftAssociative(&Parser::multiplicative, {{u"+", Operator::Add}, {u"-", Operator::Subtract}});
    }
    Index multiplicative() {
        return leftAssociative(&Parser::power, {{u"*", Operator::Multiply}, {u"/", Operator::Divide}});
    }
    Index power() { return leftAssociative(&Parser::percent, {{u"^", Operator::Power}}); }
    Index percent() {
        Index v = prefix();
        while (v && eatOperator(u"%")) v = unary(Operator::Percent, *v);
        return v;
    }
    // Each parenthesis, function call and sign counts one level toward kMaxNesting.
    Index prefix() {
        skipSpace();
        if (peek() != u'-' && peek() != u'+') return intersection();
        Level level(m_depth);
        if (!level.ok) return error(QStringLiteral("nested too deeply"));
        if (eat(u'-')) {
            const Index v = prefix();
            return v ? Index(unary(Operator::Minus, *v)) : v;
        }
        if (eat(u'+')) {
            const Index v = prefix();
            return v ? Index(unary(Operator::Plus, *v)) : v;
        }
        return intersection();
    }
    // Reference operators bind tightest: range (:), then intersection (a space).
    Index intersection() {
        Index left = range();
        while (left && yieldsReference(*left)) {
            const qsizetype save = m_pos;
            skipSpace();
            if (m_pos == save || !startsOperand()) {
                m_pos = save;
                break;
            }
            const Index right = range();
            if (!right) return right;
            left = binary(Operator::Intersect, *left, *right);
        }
        return left;
    }
    // Only a reference can be intersected: "1 2" is no formula.
    bool yieldsReference(uint32_t index) const {
        const Node& n = m_f.nodes()[index];
        return n.kind == NodeKind::Reference || n.kind == NodeKind::Name || n.kind == NodeKind::Function ||
               (n.kind == NodeKind::Binary &&
                (n.op == Operator::Range || n.op == Operator::Intersect || n.op == Operator::Union));
    }
    bool startsOperand() const {
        const QChar c = peek();
        return isNameStart(c) || c == u'$' || c == u'(' || c == u'\'' || c.isDigit();
    }
    Index range() {
        Index left = primary();
        while (left && peek() == u':') {
            ++m_pos;
            const Index right = primary();
            if (!right) return right;
            left = binary(Operator::Range, *left, *right);
        }
        return left;
    }

    Index primary() {
        Level level(m_depth);
        if (!level.ok) return error(QStringLiteral("nested too deeply"));
        skipSpace();
        const QChar c = peek();
        if (c.isNull()) return error(QStringLiteral("missing operand"));
        if (c == u'(') {
            ++m_pos;
            Index v = comparison();
            while (v && eatOperator(u",")) {
                const Index right = comparison();
                if (!right) return right;
                v = binary(Operator::Union, *v, *right);
            }
            if (!v) return v;
            if (!eatOperator(u")")) return error(QStringLiteral("missing )"));
            return v;
        }
        if (c == u'"') return stringLiteral();
        if (c == u'{') return arrayConstant();
        if (c == u'#') return errorOrRef(kThisSheet, kThisSheet, false);
        if (Index r = reference()) return r;
        if (!m_error.isEmpty()) return std::nullopt;
        if (c.isDigit() || c == u'.') return number();
        if (isNameStart(c)) return nameOrFunction();
        return error(QStringLiteral("unexpected character"));
    }

    // A "..." literal with "" standing for one quote.
    std::optional<QString> quoted() {
        ++m_pos;
        QString text;
        while (true) {
            if (m_pos >= m_s.size()) return std::nullopt;
            const QChar ch = m_s[m_pos++];
            if (ch == u'"') {
                if (peek() != u'"') break;
                ++m_pos;
            }
            text += ch;
        }
        return text;
    }
    Index stringLiteral() {
        const auto text = quoted();
        if (!text) return error(QStringLiteral("unterminated string"));
        Node n;
        n.kind = NodeKind::Text;
        n.text = *text;
        return add(std::move(n));
    }

    std::optional<double> numberText() {
        static const QRegularExpression re(QStringLiteral("(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
        const auto m = re.match(m_s, m_pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch()) return std::nullopt;
        m_pos += m.capturedLength();
        bool ok = false;
        const double v = m.captured(0).toDouble(&ok);
        if (!ok || !std::isfinite(v)) return std::nullopt;
        return v;
    }
    Index number() {
        const auto v = numberText();
        if (!v) return error(QStringLiteral("bad number"));
        Node n;
        n.kind = NodeKind::Number;
        n.number = *v;
        return add(std::move(n));
    }

    std::optional<Value> arrayElement() {
        skipSpace();
        const QChar c = peek();
        if (c == u'"') {
            const auto text = quoted();
            if (!text) return std::nullopt;
            return Value::text(*text);
        }
        if (c == u'#') {
            const auto e = errorLiteral();
            return e ? std::optional<Value>(Value::error(*e)) : std::nullopt;
        }
        for (const auto& [word, value] : {std::pair(u"TRUE", true), std::pair(u"FALSE", false)}) {
            const QString w = QString::fromUtf16(word);
            if (QStringView(m_s).mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
                m_pos += w.size();
                return Value::boolean(value);
            }
        }
        bool negative = false;
        if (eat(u'-')) negative = true;
        else eat(u'+');
        const auto v = numberText();
        if (!v) return std::nullopt;
        return Value::number(negative ? -*v : *v);
    }
    Index arrayConstant() {
        ++m_pos;
        std::vector<Value> values;
        uint32_t cols = 0, col = 0, rows = 1;
        while (true) {
            const auto v = arrayElement();
            if (!v) return error(QStringLiteral("bad array constant"));
            values.push_back(*v);
            ++col;
            if (values.size() > 65536) return error(QStringLiteral("array constant too large"));
            skipSpace();
            if (eat(u',')) continue;
            if (cols && col != cols) return error(QStringLiteral("ragged array constant"));
            cols = col;
            if (eat(u';')) {
                ++rows;
                col = 0;
                continue;
            }
            if (eat(u'}')) break;
            return error(QStringLiteral("bad array constant"));
        }
        Node n;
        n.kind = NodeKind::Array;
        n.array = std::make_shared<const Array>(rows, cols, std::move(values));
        return add(std::move(n));
    }

    // A reference with an optional sheet prefix, or nothing (position unchanged) when the
    // text here is not one.
    Index reference() {
        const qsizetype start = m_pos;
        int first = kThisSheet, last = kThisSheet;
        if (sheetPrefix(first, last)) {
            if (peek() == u'#') return errorOrRef(first, last, true);
            if (Index r = area(first, last)) return r;
            if (!m_error.isEmpty()) return std::nullopt;
            // Sheet1!Name: a sheet-level name.
            if (isNameStart(peek())) {
                const qsizetype nameStart = m_pos;
                while (isNameChar(peek())) ++m_pos;
                Node n;
                n.kind = NodeKind::Name;
                n.text = m_s.mid(nameStart, m_pos - nameStart);
                n.nameSheet = first;
                return add(std::move(n));
            }
            m_pos = start;
            return error(QStringLiteral("bad reference after sheet name"));
        }
        m_pos = start;
        return area(kThisSheet, kThisSheet);
    }

    int sheetNumber(const QString& name) const {
        if (!m_opt.sheetIndex) return kExternalSheet;
        const int i = m_opt.sheetIndex(name);
        return i < 0 ? kExternalSheet : i;
    }

    // 'My Sheet'! , Sheet1! , Sheet1:Sheet3! , [1]Sheet1! (another workbook).
    bool sheetPrefix(int& first, int& last) {
        const qsizetype start = m_pos;
        bool external = false;
        if (peek() == u'[') {
            while (m_pos < m_s.size() && m_s[m_pos] != u']') ++m_pos;
            if (!eat(u']')) return (m_pos = start, false);
            external = true;
        }
        QString names;
        if (peek() == u'\'') {
            ++m_pos;
            if (peek() == u'[') {
                while (m_pos < m_s.size() && m_s[m_pos] != u']') ++m_pos;
                if (!eat(u']')) return (m_pos = start, false);
                external = true;
            }
            while (true) {
                if (m_pos >= m_s.size()) return (m_pos = start, false);
                const QChar ch = m_s[m_pos++];
                if (ch == u'\'') {
                    if (peek() != u'\'') break;
                    ++m_pos;
                }
                names += ch;
            }
        } else {
            const qsizetype nameStart = m_pos;
            while (isNameChar(peek()) || (peek() == u':' && m_pos > nameStart)) ++m_pos;
            names = m_s.mid(nameStart, m_pos - nameStart);
        }
        if (names.isEmpty() || !eat(u'!')) return (m_pos = start, false);
        const qsizetype colon = names.indexOf(u':');
        const QString a = colon < 0 ? names : names.left(colon), b = colon < 0 ? names : names.mid(colon + 1);
        first = external ? kExternalSheet : sheetNumber(a);
        last = external ? kExternalSheet : sheetNumber(b);
        if (first == kExternalSheet || last == kExternalSheet) first = last = kExternalSheet;
        return true;
    }

    // #DIV/0! and the others, consumed; nothing (position unchanged) for any other text.
    std::optional<ErrorCode> errorLiteral() {
        for (const ErrorCode e : {ErrorCode::Null, ErrorCode::Div0, ErrorCode::Value, ErrorCode::Ref, ErrorCode::Name,
                                  ErrorCode::Num, ErrorCode::NA}) {
            const QString t = errorText(e);
            if (QStringView(m_s).mid(m_pos, t.size()).compare(t, Qt::CaseInsensitive) != 0) continue;
            m_pos += t.size();
            return e;
        }
        return std::nullopt;
    }

    // An error literal, or after a sheet name (Sheet1!#REF!) a reference that was deleted.
    Index errorOrRef(int first, int last, bool afterSheet) {
        const auto e = errorLiteral();
        if (!e) return error(QStringLiteral("unknown error literal"));
        Node n;
        if (afterSheet) {
            n.kind = NodeKind::Reference;
            n.ref.firstSheet = first;
            n.ref.lastSheet = last;
            n.ref.deleted = true;
        } else {
            n.kind = NodeKind::Error;
            n.error = *e;
        }
        return add(std::move(n));
    }

    // A1, $A$1, A1:B2, A:A, $A:$C, 1:1, $1:$3, followed by nothing that continues a name.
    Index area(int first, int last) {
        static const QRegularExpression cells(
            QStringLiteral("(\\$?)([A-Za-z]{1,3})(\\$?)(\\d{1,7})(?::(\\$?)([A-Za-z]{1,3})(\\$?)(\\d{1,7}))?"));
        static const QRegularExpression cols(QStringLiteral("(\\$?)([A-Za-z]{1,3}):(\\$?)([A-Za-z]{1,3})"));
        static const QRegularExpression rows(QStringLiteral("(\\$?)(\\d{1,7}):(\\$?)(\\d{1,7})"));
        const auto anchored = QRegularExpression::AnchorAtOffsetMatchOption;
        const SheetLimits& lim = m_opt.limits;
        auto ends = [&](qsizetype end) {
            const QChar next = end < m_s.size() ? m_s[end] : QChar();
            return !isNameChar(next) && next != u'(' && next != u'!' && next != u'[';
        };
        RefSpec r;
        r.firstSheet = first;
        r.lastSheet = last;
        if (auto m = cells.match(m_s, m_pos, QRegularExpression::NormalMatch, anchored);
            m.hasMatch() && ends(m.capturedEnd())) {
            const int64_t c1 = columnIndex(m.capturedView(2)), r1 = m.capturedView(4).toLongLong() - 1;
            const bool isArea = m.capturedLength(6) > 0;
            const int64_t c2 = isArea ? columnIndex(m.capturedView(6)) : c1;
            const int64_t r2 = isArea ? m.capturedView(8).toLongLong() - 1 : r1;
            if (c1 >= 0 && c2 >= 0 && r1 >= 0 && r2 >= 0 && c1 <= lim.maxCol && c2 <= lim.maxCol &&
                r1 <= lim.maxRow && r2 <= lim.maxRow) {
                m_pos = m.capturedEnd();
                set(r, r1, c1, r2, c2, m.capturedLength(3) == 0, m.capturedLength(1) == 0,
                    isArea ? m.capturedLength(7) == 0 : m.capturedLength(3) == 0,
                    isArea ? m.capturedLength(5) == 0 : m.capturedLength(1) == 0);
                r.isArea = isArea;
                return refNode(r);
            }
        }
        if (auto m = cols.match(m_s, m_pos, QRegularExpression::NormalMatch, anchored);
            m.hasMatch() && ends(m.capturedEnd())) {
            const int64_t c1 = columnIndex(m.capturedView(2)), c2 = columnIndex(m.capturedView(4));
            if (c1 >= 0 && c2 >= 0 && c1 <= lim.maxCol && c2 <= lim.maxCol) {
                m_pos = m.capturedEnd();
                set(r, 0, c1, lim.maxRow, c2, false, m.capturedLength(1) == 0, false, m.capturedLength(3) == 0);
                r.isArea = r.wholeCols = true;
                return refNode(r);
            }
        }
        if (auto m = rows.match(m_s, m_pos, QRegularExpression::NormalMatch, anchored);
            m.hasMatch() && ends(m.capturedEnd())) {
            const int64_t r1 = m.capturedView(2).toLongLong() - 1, r2 = m.capturedView(4).toLongLong() - 1;
            if (r1 >= 0 && r2 >= 0 && r1 <= lim.maxRow && r2 <= lim.maxRow) {
                m_pos = m.capturedEnd();
                set(r, r1, 0, r2, lim.maxCol, m.capturedLength(1) == 0, false, m.capturedLength(3) == 0, false);
                r.isArea = r.wholeRows = true;
                return refNode(r);
            }
        }
        return std::nullopt;
    }

    // Relative coordinates of a caller-relative formula are kept as offsets from `m_cell`.
    void set(RefSpec& r, int64_t r1, int64_t c1, int64_t r2, int64_t c2, bool r1Rel, bool c1Rel, bool r2Rel,
             bool c2Rel) {
        const SheetLimits& lim = m_opt.limits;
        auto place = [&](int64_t v, bool rel, uint32_t base, uint32_t max) {
            if (!m_opt.callerRelative || !rel) return uint32_t(v);
            const int64_t size = int64_t(max) + 1;
            return uint32_t((((v - base) % size) + size) % size);
        };
        r.firstRow = place(r1, r1Rel, m_cell.row, lim.maxRow);
        r.lastRow = place(r2, r2Rel, m_cell.row, lim.maxRow);
        r.firstCol = place(c1, c1Rel, m_cell.col, lim.maxCol);
        r.lastCol = place(c2, c2Rel, m_cell.col, lim.maxCol);
        r.firstRowRelative = r1Rel;
        r.firstColRelative = c1Rel;
        r.lastRowRelative = r2Rel;
        r.lastColRelative = c2Rel;
    }

    uint32_t refNode(const RefSpec& r) {
        Node n;
        n.kind = NodeKind::Reference;
        n.ref = r;
        return add(std::move(n));
    }

    Index nameOrFunction() {
        const qsizetype start = m_pos;
        while (isNameChar(peek())) ++m_pos;
        const QString name = m_s.mid(start, m_pos - start);
        if (peek() == u'(') {
            ++m_pos;
            Node n;
            n.kind = NodeKind::Function;
            n.function = functionByName(name);
            if (n.function < 0) n.text = name;
            skipSpace();
            if (!eat(u')')) {
                while (true) {
                    skipSpace();
                    Index arg;
                    if (peek() == u',' || peek() == u')') {
                        Node missing;
                        missing.kind = NodeKind::Missing;
                        arg = add(std::move(missing));
                    } else {
                        arg = comparison();
                        if (!arg) return arg;
                    }
                    n.args.push_back(*arg);
                    if (n.args.size() > 255) return error(QStringLiteral("too many arguments"));
                    if (eatOperator(u",")) continue;
                    if (eatOperator(u")")) break;
                    return error(QStringLiteral("missing ) after arguments"));
                }
            }
            return add(std::move(n));
        }
        Node n;
        if (name.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0 ||
            name.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0) {
            n.kind = NodeKind::Boolean;
            n.boolean = name.size() == 4;
        } else {
            n.kind = NodeKind::Name;
            n.text = name;
        }
        return add(std::move(n));
    }

    const QString& m_s;
    CellPos m_cell;
    const TextFormulaOptions& m_opt;
    qsizetype m_pos = 0;
    int m_depth = 0;
    QString m_error;
    CompiledFormula m_f;
};

}  // namespace

Result<CompiledFormula> parseTextFormula(const QString& text, const CellPos& cell, const TextFormulaOptions& options) {
    if (text.size() > 65536) return Status::corrupt(QStringLiteral("formula"), 0, QStringLiteral("formula too long"));
    return Parser(text, cell, options).run();
}

}  // namespace pagrin::engine::formula
