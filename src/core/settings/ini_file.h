#pragma once
// A settings file held whole in memory. It is read once when the object is
// made and written back whole by save(); no file stays open in between, so
// each use makes its own IniFile, reads or writes its keys and saves when it
// wrote.
//
// Sections and keys keep the order in which they were first added; a new
// section or key goes to the end. Names compare without regard to case.

#include "io/atomic_file.h"
#include "settings/integer_text.h"
#include "settings/vcl_colors.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillery {

class IniFile {
public:
    // Reads the file; a missing file is an empty one.
    explicit IniFile(const QString& path);

    const QString& path() const { return path_; }
    // Why an existing file could not be read; empty when it was. Such a file
    // is never overwritten by save().
    const QString& loadError() const { return loadError_; }
    // True once a write changed something that save() has not written yet.
    bool isModified() const { return modified_; }

    bool hasSection(QStringView section) const;
    bool hasKey(QStringView section, QStringView key) const;
    QStringList sectionNames() const;
    QStringList keyNames(QStringView section) const;

    QString readString(QStringView section, QStringView key, const QString& defaultValue = {}) const;
    int readInteger(QStringView section, QStringView key, int defaultValue) const;
    bool readBool(QStringView section, QStringView key, bool defaultValue) const;
    VclColor readColor(QStringView section, QStringView key, VclColor defaultValue) const;

    void writeString(QStringView section, QStringView key, const QString& value);
    void writeInteger(QStringView section, QStringView key, int value);
    void writeBool(QStringView section, QStringView key, bool value);
    void writeColor(QStringView section, QStringView key, VclColor value);

    void removeKey(QStringView section, QStringView key);
    void removeSection(QStringView section);

    // The whole file as the program writes it: UTF-16 LE with byte-order
    // mark, CR LF, each section followed by one empty line.
    QString toText() const;
    // Writes the file whole and atomically.
    WriteResult save();

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    void parse(QStringView text);
    const Section* findSection(QStringView name) const;
    Section& sectionForWriting(QStringView name);
    const QString* findValue(QStringView section, QStringView key) const;

    QString path_;
    QString loadError_;
    QList<Section> sections_;
    bool modified_ = false;
};

}  // namespace quillery
