#include "entry/reading_dictionary.h"

#include "entry/known_name_readings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDebug>

#include <mecab.h>

#include <vector>

namespace quillery {
namespace {

// The feature that holds the kana reading: IPAdic's eighth ("読み"),
// UniDic's twenty-first ("kana", the reading as written in kana; its
// "pron" shows how it is pronounced, with long vowels as ー).
constexpr int kIpadicReading = 7;
constexpr int kUnidicReading = 20;
constexpr int kUnidicFeatureCount = 21;

std::unique_ptr<MeCab::Tagger> openTagger(const QString& directory)
{
    std::vector<QByteArray> args{"quillery"};
    if (!directory.isEmpty()) {
        args.emplace_back("-d");
        args.push_back(QFile::encodeName(directory));
    }
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    return std::unique_ptr<MeCab::Tagger>(MeCab::createTagger(int(argv.size()), argv.data()));
}

// The layout of the dictionary's features, told from a word every
// dictionary knows.
int readingFeatureOf(MeCab::Tagger& tagger)
{
    for (const MeCab::Node* node = tagger.parseToNode("本"); node; node = node->next)
        if (node->stat == MECAB_NOR_NODE)
            return QByteArray(node->feature).count(',') + 1 >= kUnidicFeatureCount ? kUnidicReading : kIpadicReading;
    return kIpadicReading;
}

// One feature of a node: the features are comma-separated, and UniDic puts
// quotes around those that hold a comma themselves ("1,3").
QString feature(const char* features, int index)
{
    const QString all = QString::fromUtf8(features);
    QString field;
    int at = 0;
    bool quoted = false;
    for (QChar c : all) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            if (at++ == index)
                return field;
            field.clear();
        } else {
            field += c;
        }
    }
    return at == index ? field : QString();
}

bool hasKanji(QStringView text)
{
    for (char32_t c : text.toUcs4())
        if (QChar::script(c) == QChar::Script_Han)
            return true;
    return false;
}

}  // namespace

ReadingDictionary::ReadingDictionary(const QString& directory)
{
    tagger_ = openTagger(directory);
    if (tagger_)
        readingFeature_ = readingFeatureOf(*tagger_);
}

ReadingDictionary::~ReadingDictionary() = default;

QString ReadingDictionary::reading(QStringView text)
{
    const std::lock_guard lock(mutex_);
    if (!tagger_)
        return {};
    const QByteArray utf8 = text.toUtf8();
    std::vector<Word> words;
    for (const MeCab::Node* node = tagger_->parseToNode(utf8.constData(), size_t(utf8.size())); node;
         node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        Word word;
        // MeCab skips blanks before a word: they are the difference between
        // its raw length and its length.
        const int blanks = int(node->rlength) - int(node->length);
        word.blanksBefore = QString::fromUtf8(node->surface - blanks, blanks);
        word.surface = QString::fromUtf8(node->surface, node->length);
        // Kana read as they are written (しをん stays シヲン), and only
        // words with kanji need the dictionary.
        if (node->stat != MECAB_UNK_NODE && hasKanji(word.surface))
            if (const QString r = feature(node->feature, readingFeature_); !r.isEmpty() && r != u"*")
                word.reading = r;
        words.push_back(std::move(word));
    }
    QString out;
    for (size_t i = 0; i < words.size();) {
        out += words[i].blanksBefore;
        size_t next = i + 1;
        if (const QString name = knownNameAt(words, i, next); !name.isEmpty())
            out += name;
        else
            out += words[i].reading.isEmpty() ? words[i].surface : words[i].reading;
        i = next;
    }
    return out;
}

QString ReadingDictionary::knownNameAt(const std::vector<Word>& words, size_t at, size_t& next)
{
    for (const KnownNameReading& name : knownNameReadings()) {
        const QStringView written(name.written);
        QString joined = words[at].surface;
        size_t end = at + 1;
        while (joined.size() < written.size() && end < words.size() && words[end].blanksBefore.isEmpty())
            joined += words[end++].surface;
        if (joined == written) {
            next = end;
            return QString::fromUtf16(name.reading);
        }
    }
    return {};
}

QStringList ReadingDictionary::preferredDirectories()
{
    // Where distributions put MeCab's dictionaries, under the folder names
    // of Debian's packages unidic-mecab and mecab-ipadic-utf8. IPAdic only
    // in its UTF-8 build: the text is handed over in UTF-8.
    static const char* const bases[] = {"/var/lib/mecab/dic", "/usr/lib/x86_64-linux-gnu/mecab/dic",
                                        "/usr/lib/mecab/dic", "/usr/lib64/mecab/dic", "/usr/local/lib/mecab/dic"};
    QStringList directories;
    for (const char* name : {"unidic", "ipadic-utf8"})
        for (const char* base : bases)
            directories << QString::fromLatin1(base) + u'/' + QString::fromLatin1(name);
    return directories;
}

ReadingDictionary& ReadingDictionary::shared()
{
    static ReadingDictionary* const dictionary = [] {
        for (const QString& directory : preferredDirectories())
            if (QFileInfo::exists(QDir(directory).filePath(QStringLiteral("sys.dic")))) {
                auto* d = new ReadingDictionary(directory);
                if (d->isOpen())
                    return d;
                delete d;
            }
        auto* fallback = new ReadingDictionary(QString());  // MeCab's configured default
        if (!fallback->isOpen())
            qWarning("読みの辞書 (MeCab) を開けません: %s", MeCab::getLastError());
        return fallback;
    }();
    return *dictionary;
}

}  // namespace quillery
