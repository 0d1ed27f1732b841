#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

namespace pagrin::engine {

// Why reading a file failed. Codes tell callers what the user must be told; the context says
// where in the file it happened.
enum class StatusCode {
    Ok,
    NotFound,         // the path names no readable file
    ReadError,        // the file exists but could not be read
    EmptyFile,        // zero bytes
    NotCompoundFile,  // no compound-file signature
    ZipArchive,       // a zip container (an .xlsx renamed)
    OldWorkbook,      // a bare BIFF2-4 stream (Excel 2.x to 4.0), not a compound file
    NotBiff8,         // a compound file without a workbook stream of ours
    Encrypted,        // FILEPASS, or an encrypted package: the workbook is password-protected
    Unsupported,      // a spreadsheet format the engine does not read; detail() names it
    Corrupt,          // a length, offset, chain or record that the file's own structure contradicts
    WriteError,       // saving failed: the file could not be written, or must not be
    PrintFailed,      // a sheet could not be printed; message() says why and names it
};

// The outcome of one engine step: ok, or a failure with its code and where it happened (the
// stream, the record id, the byte offset inside that stream or file). Cheap to copy.
class Status {
public:
    Status() = default;
    static Status ok() { return {}; }
    static Status failure(StatusCode code, QString detail) { return Status(code, std::move(detail)); }
    // A structure contradicts itself at `offset` of `stream` (the stream's name, or "" for the
    // compound file as a whole).
    static Status corrupt(QString stream, int64_t offset, QString detail) {
        Status s(StatusCode::Corrupt, std::move(detail));
        s.m_stream = std::move(stream);
        s.m_offset = offset;
        return s;
    }

    bool isOk() const { return m_code == StatusCode::Ok; }
    StatusCode code() const { return m_code; }
    const QString& detail() const { return m_detail; }
    const QString& stream() const { return m_stream; }
    int64_t offset() const { return m_offset; }
    std::optional<uint16_t> recordId() const { return m_recordId; }

    Status& setStream(QString stream) {
        m_stream = std::move(stream);
        return *this;
    }
    // The text for the user (set where the file's name is known, e.g. "ブックが壊れています ...").
    const QString& message() const { return m_message; }
    Status& setMessage(QString message) {
        m_message = std::move(message);
        return *this;
    }
    Status& setRecord(uint16_t id, int64_t offset) {
        m_recordId = id;
        m_offset = offset;
        return *this;
    }

    // For logs and test failures, in English: "Corrupt in Workbook at 1234 (record 0x00FC): ...".
    QString toString() const;

private:
    Status(StatusCode code, QString detail) : m_code(code), m_detail(std::move(detail)) {}

    StatusCode m_code = StatusCode::Ok;
    QString m_detail;
    QString m_stream;
    QString m_message;
    int64_t m_offset = -1;
    std::optional<uint16_t> m_recordId;
};

// A value or the Status that explains its absence. A failed Result never holds a value;
// value() on it is a programming error (asserted).
template <class T>
class Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Status status) : m_data(std::move(status)) {}

    bool isOk() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return isOk(); }
    T& value() & { return std::get<T>(m_data); }
    const T& value() const& { return std::get<T>(m_data); }
    T&& value() && { return std::get<T>(std::move(m_data)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    Status status() const { return isOk() ? Status::ok() : std::get<Status>(m_data); }

private:
    std::variant<T, Status> m_data;
};

}  // namespace pagrin::engine
