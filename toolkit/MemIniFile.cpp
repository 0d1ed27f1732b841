// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/MemIniFile.h"

#include <QFile>
#include <QSaveFile>
#include <limits>
#include <utility>

namespace pagrin {

MemIniFile::MemIniFile(QString path) : m_path(std::move(path)) {
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) parse(QString::fromUtf8(file.readAll()));
}

void MemIniFile::parse(const QString& text) {
    m_sections.clear();
    Section* current = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();  // also drops the CR of CR LF
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            current = findSection(name);
            if (!current) current = &m_sections.emplace_back(Section{name, {}});
            continue;
        }
        if (!current) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        current->lines << (eq < 0 ? line : line.left(eq).trimmed() + QLatin1Char('=') + line.mid(eq + 1).trimmed());
    }
}

const MemIniFile::Section* MemIniFile::findSection(const QString& name) const {
    for (const Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

MemIniFile::Section* MemIniFile::findSection(const QString& name) {
    return const_cast<Section*>(std::as_const(*this).findSection(name));
}

int MemIniFile::findKey(const Section& section, const QString& key) {
    for (int i = 0; i < section.lines.size(); ++i) {
        const QString& line = section.lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString MemIniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Section* s = findSection(section);
    if (!s) return defaultValue;
    const int i = findKey(*s, key);
    if (i < 0) return defaultValue;
    const QString& line = s->lines[i];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

bool MemIniFile::parseInteger(const QString& text, int32_t* value) {
    bool ok = false;
    if (text.size() > 2 && (text.startsWith(QLatin1String("0x")) || text.startsWith(QLatin1String("0X")))) {
        // Eight hex digits wrap into the negative range, as 32-bit hex literals do.
        const qulonglong hex = text.mid(2).toULongLong(&ok, 16);
        if (!ok || hex > std::numeric_limits<uint32_t>::max() || text.mid(2).startsWith(QLatin1Char('-')) ||
            text.mid(2).startsWith(QLatin1Char('+')))
            return false;
        *value = static_cast<int32_t>(static_cast<uint32_t>(hex));
        return true;
    }
    const qlonglong dec = text.toLongLong(&ok, 10);
    if (!ok || dec < std::numeric_limits<int32_t>::min() || dec > std::numeric_limits<int32_t>::max()) return false;
    *value = static_cast<int32_t>(dec);
    return true;
}

int32_t MemIniFile::readInteger(const QString& section, const QString& key, int32_t defaultValue) const {
    int32_t value = 0;
    return parseInteger(readString(section, key, QString()), &value) ? value : defaultValue;
}

void MemIniFile::writeString(const QString& section, const QString& key, const QString& value) {
    Section* s = findSection(section);
    if (!s) s = &m_sections.emplace_back(Section{section, {}});
    const QString line = key + QLatin1Char('=') + value;
    const int i = findKey(*s, key);
    if (i >= 0)
        s->lines[i] = line;
    else
        s->lines << line;
}

void MemIniFile::writeInteger(const QString& section, const QString& key, int32_t value) {
    writeString(section, key, QString::number(value));
}

QByteArray MemIniFile::toBytes() const {
    QString text;
    const QLatin1String crlf("\r\n");
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QLatin1Char(']') + crlf;
        for (const QString& line : s.lines) text += line + crlf;
        text += crlf;
    }
    return text.toUtf8();
}

bool MemIniFile::updateFile(QString* errorText) const {
    QSaveFile file(m_path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(toBytes());
        if (file.commit()) return true;
    }
    if (errorText) *errorText = file.errorString();
    return false;
}

}  // namespace pagrin
