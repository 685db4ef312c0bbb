#pragma once
// The user thumbnail page: a page of the user's own making that shows the
// volumes of the detail list. The user names two files: the display file,
// which the page shows, and the list file, which the program rewrites for
// every change of the detail list and which the display file includes or
// links. The list file as the user first wrote it is kept beside it as
// "<list file>_bk"; from then on that copy is the template, so the output
// never becomes its own template.

#include "collection/record.h"
#include "io/atomic_file.h"
#include "preview/page_template.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace quillery {

// A list template cut at its repeat markers, which are dropped.
struct ListTemplateParts {
    QString head;   // before "<!--Start-->"
    QString block;  // repeated for every volume
    QString tail;   // after "<!--End-->"
};

// A missing start marker makes the block begin at the start of the text, a
// missing end marker makes it run to the end.
ListTemplateParts splitListTemplate(QStringView text);

// "<list file>_bk".
QString listTemplateCopyPath(const QString& listFile);

// Writes the list file for the volumes at `rows` of `table`, in order, and
// copies the list file to its template copy first when there is none. Local
// cover locations are made relative to the display file's folder. An error
// names the file and the reason.
WriteResult BuildUserPage(const QString& displayFile, const QString& listFile, const RecordTable& table,
                          const std::vector<int>& rows, PageContext context);

// The page shown instead while the two files are not set: where to set them
// and a link to the help page.
QString userPageHelpHtml(const QString& helpAddress);
// Writes that page to `path` (the exchange file Temp.dat), UTF-16 LE.
WriteResult writeUserPageHelp(const QString& path, const QString& helpAddress);

}  // namespace quillery
