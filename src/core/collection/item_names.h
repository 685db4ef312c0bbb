#pragma once
// The display names of the items, kept per data folder in ItemName.ini. They
// label list columns, entry fields, statistics items, category levels and the
// placeholders of the preview template.

#include "io/atomic_file.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace quillery {

class ItemNames {
public:
    // Every name at its default.
    ItemNames();

    // Reads every key, with the default for each one missing.
    void LoadItemNames(const QString& path);
    // Writes all 58 keys of the six sections, changed or not.
    WriteResult SaveItemNames(const QString& path) const;

    // The current name of a key ("Base" 1 to 19, "BaseSub" 1 to 5, "Details"
    // 1 to 14, "DetailsSub" 1 to 3, "Other" 1 to 13, "MainSub" 1 to 4); empty
    // for a key the file has no place for.
    QString ItemDisplayName(QStringView section, int key) const;
    void setItemDisplayName(QStringView section, int key, const QString& name);

    // The caption of an item number: its key's name, "NO" for item 0, the
    // volume unit for item 20; empty for items without a name of their own
    // (41 and the month and day items).
    QString itemCaption(int item) const;

private:
    qsizetype indexOf(QStringView section, int key) const;

    QList<QString> names_;
};

}  // namespace quillery
