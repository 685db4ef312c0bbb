#pragma once
// What each path of the pocket catalogue answers, for a request that passed
// the access check. Paths are matched whole and record numbers read as
// digits; nothing of a request's path reaches the file system.

#include "covers/cover_location.h"
#include "pocket_catalogue_holder.h"

#include <QHttpServerResponse>

class QHttpServerRequest;

namespace quillery {

struct PocketRoutes {
    PocketCatalogueHolder& catalogues;
    CoverFolders covers;

    QHttpServerResponse answer(const QHttpServerRequest& request) const;
};

// The record number of a path's last part: digits only; -1 otherwise.
int recordInPath(QStringView path, QStringView prefix);

}  // namespace quillery
