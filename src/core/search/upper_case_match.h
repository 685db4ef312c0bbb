#pragma once
// Whether a word occurs in texts as the search compares them (both sides
// upper-cased, search/search_text.h), read straight from the records: the
// texts are upper-cased a character at a time into a scratch buffer that is
// reused from one volume to the next, so a search over the whole collection
// makes no copy of it. Characters whose capital is longer than themselves
// ("ß" becomes "SS") or that lie outside the Basic Multilingual Plane take
// the full Unicode mapping for that volume.

#include <QString>
#include <QStringMatcher>
#include <QStringView>
#include <initializer_list>
#include <span>

namespace quillery {

// Several texts read as one, upper-cased; optionally without their blanks
// (half-width and full-width). Reused for one volume after another.
class UpperCasedText {
public:
    enum class Blanks { Keep, Leave };

    void assign(std::span<const QStringView> parts, Blanks blanks = Blanks::Keep);
    void assign(std::initializer_list<QStringView> parts, Blanks blanks = Blanks::Keep)
    {
        assign(std::span<const QStringView>(parts.begin(), parts.size()), blanks);
    }
    QStringView view() const { return QStringView(text_.constData(), size_); }

private:
    void assignFully(std::span<const QStringView> parts, Blanks blanks);

    QString text_;
    qsizetype size_ = 0;
};

// An upper-cased word looked for in upper-cased texts.
class UpperCaseMatcher {
public:
    explicit UpperCaseMatcher(const QString& upperWord) : matcher_(upperWord, Qt::CaseSensitive) {}
    bool occursIn(const UpperCasedText& text) const { return matcher_.indexIn(text.view()) >= 0; }

private:
    QStringMatcher matcher_;
};

}  // namespace quillery
