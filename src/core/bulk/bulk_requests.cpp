/*
 * Builds the text requests that bulk registration hands to the code-fetch plug-in, and the checks
 * made before a new-release search asks anything. Every user field passes through
 * encodeRequestField, which turns a typed "%" full-width before PercentEncode. keywordRequest and
 * newReleaseRequest then join the fields with kLineEnd. distinctFirstAuthors supplies the author
 * list that a new-release search walks one request at a time.
 */
#include "bulk/bulk_requests.h"

#include "collection/item_numbers.h"
#include "plugins/http_download.h"

#include <QSet>

namespace quillery {
namespace {

const QString kLineEnd = QStringLiteral(" \r\n");

}  // namespace

QString encodeRequestField(QStringView field)
{
    QString text = field.toString();
    text.replace(u'%', u'％');
    return PercentEncode(text);
}

QString keywordRequest(QStringView title, QStringView author, QStringView publisher)
{
    return encodeRequestField(title) + kLineEnd + encodeRequestField(author) + kLineEnd
           + encodeRequestField(publisher) + kLineEnd;
}

QString newReleaseRequest(QStringView author, QStringView year, QStringView month)
{
    // Authors are asked for in one spelling: capitals, and no spaces of
    // either width between family and given name.
    QString name = author.toString().toUpper();
    name.remove(u' ');
    name.remove(u'\u3000');
    // The year and month go straight to PercentEncode, not through encodeRequestField, and are
    // joined by a bare CR LF without the trailing space.
    return kLineEnd + encodeRequestField(name) + kLineEnd + kLineEnd + PercentEncode(year) + QStringLiteral("\r\n")
           + PercentEncode(month);
}

QString newReleaseRefusal(bool pluginSupportsNewReleases, QStringView year, QStringView month)
{
    if (!pluginSupportsNewReleases)
        return QStringLiteral("設定されたプラグインはこの機能に対応しておりません");
    if (year.isEmpty() || month.isEmpty())
        return QStringLiteral("年月を入力してください");
    if (year.size() != 4)
        return QStringLiteral("年は4桁で入力してください");
    bool ok = false;
    // For example, "03" reads as 3 and passes, while "13", "0" or "ab" each give the last message.
    const int m = month.toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return QStringLiteral("月は1～12の間で入力してください");
    return {};
}

QStringList distinctFirstAuthors(const RecordTable& table)
{
    QStringList authors;
    // `seen` answers membership quickly, while `authors` keeps the order in which each text first
    // appeared.
    QSet<QString> seen;
    for (const TBase& record : table) {
        QString author = record.text(Item::Author1).toString();
        if (seen.contains(author))
            continue;
        seen.insert(author);
        authors.append(std::move(author));
    }
    return authors;
}

}  // namespace quillery
