#pragma once
// Saving what the acquisition settings dialog edits: the two plug-in
// sections and the fill permissions of ItemDownload.ini, the search priority
// list DownloadDll.dat, and the proxy settings of the program's Setting.ini
// (the password goes to the keyring, never to a file).

#include "app/user_messages.h"
#include "entry/fetched_fill.h"
#include "plugins/acquisition_settings.h"
#include "plugins/plugin_registry.h"
#include "plugins/secret_store.h"

#include <QList>
#include <array>
#include <optional>

namespace quillery {

struct AcquisitionChoices {
    // A plug-in the user picked; nothing leaves its section as it was. The
    // PackageSearch marker has the marker as ShowName and no file.
    std::optional<TDLLSet> addIsbn;
    std::optional<TDLLSet> packageSearch;
    std::array<bool, kFetchableEntryItems> permissions{};
    ProxySet proxy;
    // Registered plug-ins, in search order (their own names and files).
    QList<TDLLSet> priorityList;
};

struct AcquisitionFiles {
    QString itemDownloadIni;
    QString programSettingsIni;
    QString downloadDllDat;
};

// The PackageSearch choice that makes the bulk lookup use the priority list.
TDLLSet priorityListMarker();

// Writes DownloadDll.dat: one line per plug-in (its ShowName, FuncName and
// FilePath in comma text); an empty list removes the file. False after an
// error naming the file and the reason.
bool SaveSearchPriorityList(const QList<TDLLSet>& list, const QString& downloadDllDat, UserMessages& messages);

// Writes every file; an empty priority list removes DownloadDll.dat. False
// after an error naming the file and the reason; files written before it
// stay written. A keyring that refuses the password is reported and the
// rest is still saved (*passwordStored tells which).
bool SaveAcquisitionSettings(const AcquisitionChoices& choices, const AcquisitionFiles& files, SecretStore& secrets,
                             UserMessages& messages, bool* passwordStored = nullptr);

}  // namespace quillery
