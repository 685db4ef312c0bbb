/*
 * Text helpers the searches share: upper-casing, blank removal, splitting the keyword box into
 * words, and splitting a memo into lines.
 */
#include "search/search_text.h"

namespace quillery {

QString searchUpper(QStringView text)
{
    // The full Qt mapping, which may lengthen the text ("ß" becomes "SS"); UpperCasedText
    // reproduces this result.
    return text.toString().toUpper();
}

QString withoutBlanks(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (c != u' ' && c != u'\u3000')
            out.append(c);
    return out;
}

QStringList keywordWords(QStringView text)
{
    QString upper = searchUpper(text);
    // Full-width blanks become half-width before the split, and SkipEmptyParts drops the empty
    // pieces that runs of blanks would leave.
    upper.replace(u'\u3000', u' ');
    return upper.split(u' ', Qt::SkipEmptyParts);
}

QStringList memoLines(QStringView text)
{
    if (text.isEmpty())
        return {};
    QString normal = text.toString();
    // CR LF is replaced first; otherwise it would become two breaks and an extra empty line.
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(u'\r', u'\n');
    // Only one trailing break is dropped: "a\n\n" gives "a" and an empty line.
    if (normal.endsWith(u'\n'))
        normal.chop(1);
    return normal.split(u'\n');
}

}  // namespace quillery
