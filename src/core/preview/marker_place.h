#pragma once
// Where a value marker sits in a page's markup, which decides the form a
// stored value may take there. HTML escaping keeps a value from adding
// markup in text and in quoted attribute values; it is not enough where the
// page reads the value as an address, as code or as markup of its own.

#include <QStringView>

namespace quillery {

enum class MarkerPlace {
    Text,            // element content: escaped, line breaks as "<br>"
    Attribute,       // inside a quoted attribute value
    UnquotedValue,   // an unquoted attribute value: a blank would end it
    AddressStart,    // the start of a quoted address (href, src, ...): a web link or nothing
    UnquotedAddressStart,  // the same, unquoted
    Code,            // a script element, an event handler, srcdoc, or the tag itself: nothing
};

// Reads a page once from the start, telling the place of each marker on the
// way: a small reading of HTML's tokenizer, enough to know whether a point is
// text, inside a tag, in which attribute's value and how it is quoted, or in
// the content of a script or style element.
class MarkerPlaces {
public:
    explicit MarkerPlaces(QStringView page) : page_(page) {}

    // The place of the marker that begins at `position`; positions asked for
    // must not decrease.
    MarkerPlace at(qsizetype position);

private:
    enum class State { Text, TagName, BeforeName, Name, AfterName, BeforeValue, Quoted, Unquoted, RawText };

    QChar charAt(qsizetype i) const { return i < page_.size() ? page_[i] : QChar(); }
    bool skipMarker();
    void endTag();
    void step();
    void noteValueChar(QChar c);
    MarkerPlace place() const;

    QStringView page_;
    qsizetype i_ = 0;
    State state_ = State::Text;
    bool closing_ = false;
    qsizetype tagStart_ = 0;
    bool rawText_ = false;
    QStringView rawTextName_;
    qsizetype nameStart_ = 0;
    QStringView name_;
    QChar quote_;
    bool valueHasScheme_ = false;
};

}  // namespace quillery
