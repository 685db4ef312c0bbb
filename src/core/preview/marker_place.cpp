/*
 * MarkerPlaces reads an HTML page forward, one character at a time. at() calls step() until the
 * read position reaches the marker, and place() then maps the current state and attribute name to
 * a MarkerPlace. step() follows text, comments, tag names, attribute names and quoted or unquoted
 * values, and the raw content of script and style elements. i_ only moves forward, so positions
 * asked for must not decrease. name_, rawTextName_ and the page itself are views, so the page text
 * must outlive the reader.
 */
#include "preview/marker_place.h"

#include <algorithm>
#include <array>

namespace quillery {
namespace {

// Attributes whose value a browser reads as an address.
constexpr std::array<QStringView, 22> kAddressAttributes{
    u"href",     u"src",      u"action",  u"formaction", u"background",  u"poster",  u"cite",     u"data",
    u"codebase", u"longdesc", u"usemap",  u"dynsrc",     u"lowsrc",      u"ping",    u"manifest", u"icon",
    u"profile",  u"archive",  u"classid", u"srcset",     u"imagesrcset", u"xlink:href"};

// Only the five ASCII blanks count here. Other Unicode spaces do not end a name or a value.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isAddressAttribute(QStringView name)
{
    // Compares the whole name against each entry, ignoring letter case, so "HREF" matches and
    // "hrefx" does not.
    return std::any_of(kAddressAttributes.begin(), kAddressAttributes.end(),
                       [name](QStringView a) { return name.compare(a, Qt::CaseInsensitive) == 0; });
}

// Attributes whose value the page runs, or shows as a page of its own.
bool isCodeAttribute(QStringView name)
{
    // Any name that begins with "on", in any letter case, counts as a handler.
    return name.startsWith(u"on", Qt::CaseInsensitive) || name.compare(u"srcdoc", Qt::CaseInsensitive) == 0;
}

// Elements whose content is code, not markup.
bool isRawTextElement(QStringView name)
{
    return name.compare(u"script", Qt::CaseInsensitive) == 0 || name.compare(u"style", Qt::CaseInsensitive) == 0;
}

}  // namespace

MarkerPlace MarkerPlaces::at(qsizetype position)
{
    // When i_ is already past the position, for example after a comment was passed over whole,
    // nothing is read and the current state answers.
    while (i_ < position)
        step();
    return place();
}

// Markers inside a tag are passed over whole: what they hold is not markup of
// the template. A marker where a value begins makes that value unquoted.
bool MarkerPlaces::skipMarker()
{
    // Applies only when "<!--" begins exactly at i_.
    if (!page_.sliced(i_).startsWith(u"<!--"))
        return false;
    const qsizetype end = page_.indexOf(u"-->", i_ + 4);
    // A marker with no closing "-->" is not skipped. Its characters are then read like any others
    // in the tag.
    if (end < 0)
        return false;
    i_ = end + 3;
    // In href=<!--Link--> the value starts with the marker, so the value is unquoted and no scheme
    // has been seen yet.
    if (state_ == State::BeforeValue) {
        valueHasScheme_ = false;
        state_ = State::Unquoted;
    }
    return true;
}

void MarkerPlaces::endTag()
{
    // After the '>' of an opening script or style tag, reading continues in raw text instead of
    // ordinary text.
    state_ = rawText_ ? State::RawText : State::Text;
    ++i_;
}

void MarkerPlaces::step()
{
    // Text handles comments in its own branch, and raw text has no comments, so only states inside
    // a tag skip markers here.
    if (state_ != State::Text && state_ != State::RawText && skipMarker())
        return;
    const QChar c = charAt(i_);
    switch (state_) {
    case State::Text:
        if (c == u'<' && page_.sliced(i_).startsWith(u"<!--")) {
            const qsizetype end = page_.indexOf(u"-->", i_ + 4);
            // A comment left unclosed in text runs to the end of the page.
            i_ = end < 0 ? page_.size() : end + 3;
        } else if (c == u'<' && (charAt(i_ + 1).isLetter() || (charAt(i_ + 1) == u'/' && charAt(i_ + 2).isLetter()))) {
            closing_ = charAt(i_ + 1) == u'/';
            i_ += closing_ ? 2 : 1;
            tagStart_ = i_;
            state_ = State::TagName;
        } else {
            ++i_;
        }
        return;
    case State::RawText:
        // Only a closing tag whose name starts with the stored element name ends raw text. Other
        // '<' characters inside a script are content.
        if (c == u'<' && charAt(i_ + 1) == u'/' && page_.sliced(i_ + 2).startsWith(rawTextName_, Qt::CaseInsensitive)) {
            rawText_ = false;
            state_ = State::Text;  // read again, as the end tag
        } else {
            ++i_;
        }
        return;
    case State::TagName:
        // The character that ends the name is not consumed here, so BeforeName reads it next.
        if (isBlank(c) || c == u'/' || c == u'>') {
            const QStringView name = page_.sliced(tagStart_, i_ - tagStart_);
            // A closing tag never starts raw text, so </script> returns to ordinary text.
            rawText_ = !closing_ && isRawTextElement(name);
            if (rawText_)
                rawTextName_ = name;
            state_ = State::BeforeName;
        } else {
            ++i_;
        }
        return;
    case State::BeforeName:
        if (c == u'>')
            return endTag();
        // A blank or '/' is passed over. Any other character starts the attribute name and is
        // consumed.
        if (!isBlank(c) && c != u'/') {
            nameStart_ = i_;
            state_ = State::Name;
        }
        ++i_;
        return;
    case State::Name:
        if (isBlank(c) || c == u'/' || c == u'>' || c == u'=') {
            name_ = page_.sliced(nameStart_, i_ - nameStart_);
            state_ = State::AfterName;
        } else {
            ++i_;
        }
        return;
    case State::AfterName:
        // A name with no '=', as in "disabled", goes back to BeforeName without consuming the next
        // character, which may be '>'.
        if (c == u'=') {
            state_ = State::BeforeValue;
            ++i_;
        } else if (isBlank(c)) {
            ++i_;
        } else {
            state_ = State::BeforeName;
        }
        return;
    case State::BeforeValue:
        if (isBlank(c)) {
            ++i_;
            return;
        }
        if (c == u'>')
            return endTag();
        // Resets the flag for each value, so a scheme seen in an earlier attribute does not carry
        // over.
        valueHasScheme_ = false;
        if (c == u'"' || c == u'\'') {
            quote_ = c;
            state_ = State::Quoted;
            ++i_;
        } else {
            state_ = State::Unquoted;
        }
        return;
    case State::Quoted:
        // The closing quote ends the value. A quote of the other kind counts as an ordinary value
        // character.
        if (c == quote_)
            state_ = State::BeforeName;
        else
            noteValueChar(c);
        ++i_;
        return;
    case State::Unquoted:
        if (c == u'>')
            return endTag();
        if (isBlank(c))
            state_ = State::BeforeName;
        else
            noteValueChar(c);
        ++i_;
        return;
    }
}

// Once the template's own text has given an address its scheme, host or
// path, a value that follows can only add to it.
void MarkerPlaces::noteValueChar(QChar c)
{
    // In href="https:<!--x-->" the ':' sets this flag, so the marker is placed as Attribute
    // instead of AddressStart.
    if (c == u':' || c == u'/' || c == u'?' || c == u'#' || c == u'\\')
        valueHasScheme_ = true;
}

MarkerPlace MarkerPlaces::place() const
{
    switch (state_) {
    case State::Text: return MarkerPlace::Text;
    case State::BeforeValue:
    case State::Quoted:
    case State::Unquoted:
        // A code attribute is checked before an address attribute, so a value in an "on..."
        // attribute always gives Code.
        if (isCodeAttribute(name_))
            return MarkerPlace::Code;
        // Right where a value begins, no character of it has been read, so the flag is ignored for
        // BeforeValue.
        if (isAddressAttribute(name_) && !(state_ != State::BeforeValue && valueHasScheme_))
            return state_ == State::Quoted ? MarkerPlace::AddressStart : MarkerPlace::UnquotedAddressStart;
        return state_ == State::Quoted ? MarkerPlace::Attribute : MarkerPlace::UnquotedValue;
    // TagName, BeforeName, Name, AfterName and RawText all end up here.
    default:  // a script or style element, or the tag itself
        return MarkerPlace::Code;
    }
}

}  // namespace quillery
