#pragma once
// The one rule for a stored value that is to become a link, in a page or
// opened outside the program: only an address on the web (http: or https:)
// is one. A script (javascript:, vbscript:), inline content (data:), a local
// file, or a text a browser would resolve against the page's own folder is
// no link at all, so a value from a data file, an archive, a plug-in or the
// network can never run code or open a file by a click.

#include <QString>
#include <QStringView>
#include <QUrl>

namespace quillery {

// `stored` as a link: the text without the blanks and line breaks a browser
// drops from an address, when it is an http: or https: address with a host;
// otherwise empty.
QString webLink(QStringView stored);

// True for an http: or https: address with a host.
bool isWebLink(const QUrl& url);

// What the user reads when a command is asked to open `stored` and it is no
// web link.
QString notAWebLinkMessage(QStringView stored);

}  // namespace quillery
