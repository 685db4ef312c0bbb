#pragma once
// The classification code of Japanese books: character 1 names the target
// readership, character 2 the form of publication, the rest the subject.
// Three editable tables in the data folder (Code0.ini to Code2.ini) turn a
// code into three names; a key missing from a table falls back to the
// built-in default of that key.

#include <QHash>
#include <QString>
#include <QStringView>

namespace quillery {

struct ClassificationNames {
    QString readership;  // from character 1
    QString form;        // from character 2
    QString subject;     // from characters 3 to the end
};

// The built-in names: readership and form by a digit ("0".."9"), subject by
// a number 0..98; empty for anything else.
QString defaultReadershipName(QStringView key);
QString defaultFormName(QStringView key);
QString defaultSubjectName(QStringView key);

class ClassificationTables {
public:
    // Only the built-in names.
    ClassificationTables() = default;
    // Reads the three files (missing ones give the built-in names).
    ClassificationTables(const QString& code0Path, const QString& code1Path, const QString& code2Path);

    // The three names of a code. The subject key is characters 3 to the end
    // exactly as they stand, so "01" and "1" are different keys.
    ClassificationNames KindCDSet(QStringView code) const;

private:
    QHash<QString, QString> m_readership;  // keys upper-cased: the files compare keys without case
    QHash<QString, QString> m_form;
    QHash<QString, QString> m_subject;
};

}  // namespace quillery
