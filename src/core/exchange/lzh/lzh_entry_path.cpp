/*
 * Turns an archive entry name into a relative path, and refuses names that could lead outside the
 * extraction folder.
 */
#include "exchange/lzh/lzh_entry_path.h"

#include <QStringList>

namespace quillery {
namespace {

bool startsWithDriveLetter(const QString& name)
{
    // Only an ASCII letter followed by a colon counts as a drive letter.
    return name.size() >= 2 && name[1] == u':' && name[0].isLetter() && name[0].unicode() < 0x80;
}

}  // namespace

std::optional<QString> safeRelativePath(const QString& entryName)
{
    QString name = entryName;
    name.replace(u'\\', u'/');
    if (name.startsWith(u'/') || startsWithDriveLetter(name))
        return std::nullopt;
    QStringList kept;
    // Empty and "." parts drop out, so "a//./b/" becomes "a/b"; any ".." refuses the whole name,
    // even where it would stay inside.
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return std::nullopt;
        if (part != u".")
            kept.append(part);
    }
    return kept.join(u'/');
}

}  // namespace quillery
