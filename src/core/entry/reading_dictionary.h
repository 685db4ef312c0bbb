#pragma once
// The morphological dictionary that guesses the reading of a typed title or
// name. Two dictionaries can serve: UniDic, which reads a counter after a
// number as it is said (3月 -> サンガツ, where the other reads ツキ), and
// IPAdic. Their entries lay out their features differently; this class hides
// which one it opened.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <mutex>
#include <vector>

namespace MeCab {
class Tagger;
}

namespace quillery {

class ReadingDictionary {
public:
    // Opens the dictionary in the folder `directory`; an empty folder opens
    // MeCab's configured default.
    explicit ReadingDictionary(const QString& directory);
    ~ReadingDictionary();
    ReadingDictionary(const ReadingDictionary&) = delete;
    ReadingDictionary& operator=(const ReadingDictionary&) = delete;

    bool isOpen() const { return tagger_ != nullptr; }

    // The reading of `text` in katakana, word by word. Words with kanji are
    // looked up (whole names of knownNameReadings() first); kana read as
    // written; digits, Latin letters, signs and words the dictionary does not
    // know keep their characters; blanks between words stay. Empty when the
    // dictionary is not open.
    QString reading(QStringView text);

    // The folders searched for the process-wide dictionary, best first.
    static QStringList preferredDirectories();
    // The process-wide dictionary: the first of preferredDirectories() that
    // opens, MeCab's default otherwise.
    static ReadingDictionary& shared();

private:
    struct Word {
        QString blanksBefore;
        QString surface;
        QString reading;  // empty: none known
    };
    // The reading of a known name that starts at words[at] and ends before
    // words[next]; empty (and `next` untouched) when none starts there.
    static QString knownNameAt(const std::vector<Word>& words, size_t at, size_t& next);

    std::mutex mutex_;
    std::unique_ptr<MeCab::Tagger> tagger_;
    int readingFeature_ = 7;
};

}  // namespace quillery
