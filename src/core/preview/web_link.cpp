#include "preview/web_link.h"

namespace quillery {
namespace {

// What a browser ignores in an address: tabs and line breaks anywhere, other
// control characters and spaces at either end. Left in, they would let
// " JaVaScRiPt:" or "java\tscript:" pass for a text without a scheme.
QString asBrowserReadsIt(QStringView stored)
{
    QString text;
    text.reserve(stored.size());
    for (const QChar c : stored)
        if (c != u'\t' && c != u'\n' && c != u'\r')
            text += c;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.sliced(begin, end - begin);
}

}  // namespace

bool isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

QString webLink(QStringView stored)
{
    const QString text = asBrowserReadsIt(stored);
    // The scheme is checked on the text itself, before any parser could
    // guess one for it.
    if (!text.startsWith(u"http:", Qt::CaseInsensitive) && !text.startsWith(u"https:", Qt::CaseInsensitive))
        return {};
    return isWebLink(QUrl(text)) ? text : QString();
}

QString notAWebLinkMessage(QStringView stored)
{
    return QStringLiteral("http:// または https:// で始まるアドレスではないため、リンク先を開きません。\r\n%1")
        .arg(stored.toString());
}

}  // namespace quillery
