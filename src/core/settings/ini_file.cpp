/*
 * Keeps an INI file in memory as an ordered list of sections, each an ordered list of key/value
 * entries, loaded and parsed when the object is built. Section and key names are matched without
 * regard to letter case, and the first spelling seen is kept. Reads go through findValue and fall
 * back to the given default when a key is missing or its value does not parse. Writes change only
 * memory until save(), which writes the whole file at once as UTF-16 LE with a BOM and refuses to
 * run if the file could not be read at load.
 */
#include "settings/ini_file.h"

#include "io/text_codec.h"

#include <algorithm>

namespace quillery {
namespace {

// Case-insensitive, so "Data" and "DATA" name the same section or key.
bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A line break inside a name or value would split it into lines that read
// back as other keys; it becomes a space.
QString singleLine(QStringView text)
{
    QString out = text.toString();
    // CR LF is replaced first so that it becomes one space, not two.
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(u'\r', u' ');
    out.replace(u'\n', u' ');
    return out;
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(path)
{
    bool exists = false;
    // A missing file is not an error: the object starts empty and save() will create the file.
    const QByteArray bytes = readWholeFile(path, &exists, &loadError_);
    if (exists && loadError_.isEmpty())
        parse(decodeText(bytes));
}

void IniFile::parse(QStringView text)
{
    Section* current = nullptr;
    for (QStringView rawLine : splitLines(text)) {
        const QStringView line = rawLine.trimmed();
        // Lines starting with ';' are comments, and like blank lines they are skipped; they are
        // not kept, so save() drops them.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // A repeated section header reuses the existing section, so its keys merge into the
            // first one.
            current = &sectionForWriting(line.sliced(1, line.size() - 2).trimmed());
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Key lines before the first header, or without '=', are ignored.
        if (!current || eq < 0)
            continue;
        const QStringView key = line.first(eq).trimmed();
        if (key.isEmpty())
            continue;
        // A key repeated in its section: readers see the first value, so the
        // later ones are dropped.
        const bool known = std::any_of(current->entries.cbegin(), current->entries.cend(),
                                       [&](const Entry& e) { return sameName(e.key, key); });
        // Only the first '=' splits a line, so "a=b=c" gives key "a" and value "b=c".
        if (!known)
            current->entries.append({key.toString(), line.sliced(eq + 1).trimmed().toString()});
    }
}

const IniFile::Section* IniFile::findSection(QStringView name) const
{
    for (const Section& s : sections_)
        if (sameName(s.name, name))
            return &s;
    return nullptr;
}

IniFile::Section& IniFile::sectionForWriting(QStringView name)
{
    for (Section& s : sections_)
        if (sameName(s.name, name))
            return s;
    // New section names are flattened to one line so that the header cannot break across lines in
    // the output.
    sections_.append({singleLine(name), {}});
    return sections_.last();
}

const QString* IniFile::findValue(QStringView section, QStringView key) const
{
    const Section* s = findSection(section);
    if (!s)
        return nullptr;
    for (const Entry& e : s->entries)
        if (sameName(e.key, key))
            return &e.value;
    return nullptr;
}

bool IniFile::hasSection(QStringView section) const { return findSection(section) != nullptr; }

bool IniFile::hasKey(QStringView section, QStringView key) const { return findValue(section, key) != nullptr; }

QStringList IniFile::sectionNames() const
{
    QStringList names;
    for (const Section& s : sections_)
        names << s.name;
    return names;
}

QStringList IniFile::keyNames(QStringView section) const
{
    QStringList names;
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            names << e.key;
    return names;
}

QString IniFile::readString(QStringView section, QStringView key, const QString& defaultValue) const
{
    const QString* value = findValue(section, key);
    return value ? *value : defaultValue;
}

int IniFile::readInteger(QStringView section, QStringView key, int defaultValue) const
{
    const QString* value = findValue(section, key);
    return value ? parseIniInteger(*value).value_or(defaultValue) : defaultValue;
}

bool IniFile::readBool(QStringView section, QStringView key, bool defaultValue) const
{
    const QString* value = findValue(section, key);
    if (!value)
        return defaultValue;
    const std::optional<int> number = parseIniInteger(*value);
    return number ? *number != 0 : defaultValue;
}

VclColor IniFile::readColor(QStringView section, QStringView key, VclColor defaultValue) const
{
    const QString* value = findValue(section, key);
    return value ? vclColorFromText(*value).value_or(defaultValue) : defaultValue;
}

void IniFile::writeString(QStringView section, QStringView key, const QString& value)
{
    Section& s = sectionForWriting(section);
    // Values are stored flattened and trimmed, so a value with leading or trailing blanks reads
    // back without them.
    const QString stored = singleLine(value).trimmed();
    // The file is marked modified even when the value written is the same as the stored one.
    modified_ = true;
    for (Entry& e : s.entries) {
        if (sameName(e.key, key)) {
            e.value = stored;
            return;
        }
    }
    // A new key keeps its first spelling; an existing key keeps its old spelling and only its
    // value changes.
    s.entries.append({singleLine(key).trimmed(), stored});
}

void IniFile::writeInteger(QStringView section, QStringView key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(QStringView section, QStringView key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeColor(QStringView section, QStringView key, VclColor value)
{
    writeString(section, key, vclColorToText(value));
}

void IniFile::removeKey(QStringView section, QStringView key)
{
    for (Section& s : sections_) {
        if (!sameName(s.name, section))
            continue;
        // Every section with a matching name is searched, and every matching key is removed; the
        // file is marked modified only when something was removed.
        modified_ |= s.entries.removeIf([&](const Entry& e) { return sameName(e.key, key); }) > 0;
    }
}

void IniFile::removeSection(QStringView section)
{
    // All sections with a matching name go; removing an unknown section leaves modified_ as it
    // was.
    modified_ |= sections_.removeIf([&](const Section& s) { return sameName(s.name, section); }) > 0;
}

QString IniFile::toText() const
{
    QString out;
    for (const Section& s : sections_) {
        out += u'[';
        out += s.name;
        // CR LF line ends, with a blank line after each section, including the last one.
        out += u"]\r\n";
        for (const Entry& e : s.entries) {
            out += e.key;
            out += u'=';
            out += e.value;
            out += u"\r\n";
        }
        out += u"\r\n";
    }
    return out;
}

WriteResult IniFile::save()
{
    // A file that existed but could not be read is not overwritten: its load error is returned,
    // and modified_ stays set.
    if (!loadError_.isEmpty())
        return {false, loadError_};
    WriteResult result = writeFileAtomically(path_, encodeUtf16LeWithBom(toText()));
    // modified_ is cleared only after a successful write, so a failed save leaves the changes
    // marked as unsaved.
    if (result)
        modified_ = false;
    return result;
}

}  // namespace quillery
