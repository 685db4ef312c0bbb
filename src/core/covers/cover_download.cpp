#include "covers/cover_download.h"

#include "io/atomic_file.h"
#include "plugins/http_download.h"

#include <QFile>

namespace quillery {

bool fetchCoverImage(const ProxySet& proxy, const QString& address, const QString& targetPath, StopFlag& stop,
                     int waitMs)
{
    QFile::remove(targetPath);
    QByteArray body;
    const HttpResult result = httpGet(
        proxy, address,
        [&](QByteArrayView chunk) {
            body.append(chunk);
            return true;
        },
        waitMs, stop);
    if (result.outcome == HttpOutcome::InternetFailed)
        return false;
    // Half a picture or an error page is no cover: keep nothing, so the
    // placeholder shows and the next pass asks again.
    if (result.outcome == HttpOutcome::Complete && !body.isEmpty())
        writeFileAtomically(targetPath, body);
    return true;
}

}  // namespace quillery
