#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <compare>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace pagrin::engine::formula {

// The application's error values, with the byte codes BIFF8 stores for them (BErr, MS-XLS 2.5.10).
enum class ErrorCode : uint8_t {
    Null = 0x00,   // #NULL!  empty intersection
    Div0 = 0x07,   // #DIV/0!
    Value = 0x0F,  // #VALUE!  wrong type of operand
    Ref = 0x17,    // #REF!   reference to a deleted or impossible cell
    Name = 0x1D,   // #NAME?  unknown function or name
    Num = 0x24,    // #NUM!   number out of range
    NA = 0x2A,     // #N/A    no value available
};

// "#DIV/0!" and the others; "#VALUE!" for a code that is none of them.
QString errorText(ErrorCode code);
// The error an error text names ("#n/a" too: case does not matter), or nothing.
bool parseErrorText(const QString& text, ErrorCode& out);

// Sheets are numbered by their position in the workbook, from 0.
inline constexpr int kThisSheet = -1;      // in a compiled reference: the sheet of the evaluating cell
inline constexpr int kExternalSheet = -2;  // another workbook, or a sheet this one lacks: evaluates to #REF!

// The largest row and column index a sheet has: 65,535 and 255 in BIFF8 workbooks,
// 1,048,575 and 16,383 in .xlsx ones. Whole-column references run to maxRow.
struct SheetLimits {
    uint32_t maxRow = 65535;
    uint32_t maxCol = 255;
    friend bool operator==(const SheetLimits&, const SheetLimits&) = default;
};
inline constexpr SheetLimits kBiff8Limits{65535, 255};
inline constexpr SheetLimits kOoxmlLimits{1048575, 16383};

// One cell of the workbook, all indices from 0.
struct CellPos {
    int sheet = 0;
    uint32_t row = 0;
    uint32_t col = 0;
    friend auto operator<=>(const CellPos&, const CellPos&) = default;
};

// One rectangle of cells on the sheets firstSheet..lastSheet (a 3-D reference when they differ),
// inclusive at both ends. In a value the sheets are always real indices.
struct Area {
    int firstSheet = 0;
    int lastSheet = 0;
    uint32_t firstRow = 0;
    uint32_t lastRow = 0;
    uint32_t firstCol = 0;
    uint32_t lastCol = 0;

    uint32_t rows() const { return lastRow - firstRow + 1; }
    uint32_t cols() const { return lastCol - firstCol + 1; }
    bool contains(int sheet, uint32_t row, uint32_t col) const {
        return sheet >= firstSheet && sheet <= lastSheet && row >= firstRow && row <= lastRow && col >= firstCol &&
               col <= lastCol;
    }
    friend bool operator==(const Area&, const Area&) = default;
};

class Array;

// A formula value: blank, number, text, Boolean, error, a reference (one or more areas: a union
// such as (A1:B2,D4) has several) or an array of scalars. Cheap to copy: references and arrays
// are shared, immutable.
class Value {
public:
    enum class Type : uint8_t { Blank, Number, Text, Boolean, Error, Reference, Array };

    Value() = default;
    static Value number(double v) { return Value(Data(std::in_place_index<1>, v)); }
    static Value text(QString v) { return Value(Data(std::in_place_index<2>, std::move(v))); }
    static Value boolean(bool v) { return Value(Data(std::in_place_index<3>, v)); }
    static Value error(ErrorCode v) { return Value(Data(std::in_place_index<4>, v)); }
    // Precondition: at least one area.
    static Value reference(std::vector<Area> areas);
    static Value reference(const Area& area) { return reference(std::vector<Area>{area}); }
    static Value array(Array array);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isBlank() const { return type() == Type::Blank; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isBoolean() const { return type() == Type::Boolean; }
    bool isError() const { return type() == Type::Error; }
    bool isReference() const { return type() == Type::Reference; }
    bool isArray() const { return type() == Type::Array; }
    bool isScalar() const { return type() <= Type::Error; }

    // Preconditions: the value has that type.
    double asNumber() const { return std::get<1>(m_data); }
    const QString& asText() const { return std::get<2>(m_data); }
    bool asBoolean() const { return std::get<3>(m_data); }
    ErrorCode asError() const { return std::get<4>(m_data); }
    const std::vector<Area>& areas() const { return *std::get<5>(m_data); }
    const Array& asArray() const { return *std::get<6>(m_data); }

    // Same type and same content (numbers compared exactly, texts case-sensitively).
    friend bool operator==(const Value& a, const Value& b);
    // For test output: 3, "abc", TRUE, #N/A, (blank), Sheet0!R1C1:R2C2, {1,2;3,4}.
    QString debugText() const;

private:
    using Data = std::variant<std::monostate, double, QString, bool, ErrorCode,
                              std::shared_ptr<const std::vector<Area>>, std::shared_ptr<const Array>>;
    explicit Value(Data data) : m_data(std::move(data)) {}
    Data m_data;
};

// A rectangle of scalar values (never references or arrays), row by row.
class Array {
public:
    Array() = default;
    // Precondition: values.size() == rows * cols, rows and cols at least 1.
    Array(uint32_t rows, uint32_t cols, std::vector<Value> values)
        : m_rows(rows), m_cols(cols), m_values(std::move(values)) {}
    uint32_t rows() const { return m_rows; }
    uint32_t cols() const { return m_cols; }
    const Value& at(uint32_t row, uint32_t col) const { return m_values[size_t(row) * m_cols + col]; }
    const std::vector<Value>& values() const { return m_values; }
    friend bool operator==(const Array&, const Array&) = default;

private:
    uint32_t m_rows = 0;
    uint32_t m_cols = 0;
    std::vector<Value> m_values;
};

}  // namespace pagrin::engine::formula
