#include "entry/readings.h"

#include "collection/item_grouping.h"

#include <QStringList>
#include <mecab.h>

#include <memory>
#include <mutex>

namespace quillery {
namespace {

bool isHiragana(char16_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
}

bool isKatakana(char16_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || (c >= 0x30FC && c <= 0x30FE) || (c >= 0xFF66 && c <= 0xFF9F);
}

QString katakana(QStringView text)
{
    QString out = text.toString();
    for (QChar& c : out)
        if (isHiragana(c.unicode()))
            c = QChar(char16_t(c.unicode() + 0x60));
    return out;
}

// One tagger for the process: opening the dictionary takes a while, and a
// tagger must not parse on two threads at once.
class Dictionary {
public:
    static Dictionary& instance()
    {
        static Dictionary dictionary;
        return dictionary;
    }

    QString reading(QStringView text)
    {
        const std::lock_guard lock(mutex_);
        if (!tagger_)
            return {};
        const QByteArray utf8 = text.toUtf8();
        QString out;
        for (const MeCab::Node* node = tagger_->parseToNode(utf8.constData(), size_t(utf8.size())); node;
             node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
                continue;
            const QString surface = QString::fromUtf8(node->surface, node->length);
            // The features are comma-separated; the eighth is the reading,
            // missing or "*" for words the dictionary does not know.
            const QStringList features = QString::fromUtf8(node->feature).split(u',');
            const bool known = features.size() > 7 && features[7] != u"*";
            out += known ? features[7] : surface;
        }
        return out;
    }

private:
    Dictionary() : tagger_(MeCab::createTagger("")) {}
    std::mutex mutex_;
    std::unique_ptr<MeCab::Tagger> tagger_;
};

}  // namespace

QString halfWidthKatakana(QStringView text)
{
    return halfWidthFold(katakana(text));
}

bool isKanaText(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (!isHiragana(c.unicode()) && !isKatakana(c.unicode()))
            return false;
    return true;
}

QString dictionaryReading(QStringView text)
{
    if (text.isEmpty())
        return {};
    return halfWidthKatakana(Dictionary::instance().reading(text));
}

QString readingOfCommit(QStringView committed, QStringView composed)
{
    if (committed.isEmpty())
        return {};
    if (isKanaText(committed))
        return halfWidthKatakana(committed);
    if (!composed.isEmpty() && isKanaText(composed))
        return halfWidthKatakana(composed);
    return dictionaryReading(committed);
}

}  // namespace quillery
