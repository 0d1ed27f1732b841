#pragma once
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QString>
#include <QStringList>
#include <vector>

namespace pagrin {

// An INI file held wholly in memory, with the reading and writing rules the program's settings
// file has always had:
// - reading trims every line, section name, key and value; skips empty lines, lines starting
//   with ';' and every line before the first section; section and key names match without
//   regard to case; a repeated section continues the first one;
// - integers are decimal, or hexadecimal after "0x"/"0X" when the value is longer than two
//   characters; anything else (or a value outside 32 bits) yields the caller's default;
// - writing replaces the key's line in its section or appends it to the section, appending a
//   missing section after the last; updateFile() writes every section as its header line, its
//   lines and one empty line, each ended by CR LF, so comments and blank lines do not survive.
class MemIniFile {
public:
    // Reads the whole file; a missing or unreadable file gives an empty one.
    explicit MemIniFile(QString path);

    const QString& fileName() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int32_t readInteger(const QString& section, const QString& key, int32_t defaultValue) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int32_t value);

    // The bytes updateFile() writes (UTF-8).
    QByteArray toBytes() const;
    // Writes the file atomically (a temporary beside it, then renamed over it). Returns false and
    // sets errorText when it cannot; the old file is then left as it was.
    bool updateFile(QString* errorText = nullptr) const;

    // Parsing and integer reading, exposed for tests.
    void parse(const QString& text);
    static bool parseInteger(const QString& text, int32_t* value);

private:
    struct Section {
        QString name;
        QStringList lines;  // "key=value", or a trimmed line without '=' kept as it stood
    };
    const Section* findSection(const QString& name) const;
    Section* findSection(const QString& name);
    static int findKey(const Section& section, const QString& key);

    QString m_path;
    std::vector<Section> m_sections;
};

}  // namespace pagrin
