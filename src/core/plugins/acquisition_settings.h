#pragma once
// Which plug-ins the lookups use and how the program reaches the internet:
// the AddISBN (keyword and new-release fetch) and PackageSearch (bulk
// lookup) plug-ins of the data folder's ItemDownload.ini, the search
// priority list of DownloadDll.dat, and the proxy settings and the pause
// between requests of the program's Setting.ini.

#include "app/user_messages.h"
#include "plugins/plugin_registry.h"
#include "plugins/http_timeout.h"
#include "plugins/request_pacing.h"
#include "plugins/secret_store.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace quillery {

struct ProxySet {
    bool Proxy = false;
    QString Address;
    QString Port;
    QString User;
    QString Pass;  // in memory only; stored in the keyring
    bool Local = false;
};

// Of each TDLLSet here only FilePath, FuncName and ShowName are used.
struct AcquisitionSettings {
    TDLLSet addIsbn;
    TDLLSet packageSearch;
    ProxySet proxy;
    // The pause between two requests to one host ([Download] RequestPause,
    // milliseconds; see request_pacing.h).
    int requestPauseMs = kDefaultRequestPauseMs;
    // How long a request may hear nothing from its server ([Download]
    // TimeOut, milliseconds; see http_timeout.h).
    int requestTimeoutMs = kHttpTimeoutMs;
};

// The plug-ins that ship with the program and are chosen until the user
// picks others.
inline constexpr char16_t kDefaultWorkerName[] = u"DownlaodFunc";
inline constexpr char16_t kDefaultKeywordPluginName[] = u"ISBN取得 NDL 和書";
inline constexpr char16_t kDefaultKeywordPluginFile[] = u"ndl_search.so";
inline constexpr char16_t kDefaultLookupPluginName[] = u"ISBN検索 openBD 本";
inline constexpr char16_t kDefaultLookupPluginFile[] = u"openbd_lookup.so";
// The PackageSearch name that makes the bulk lookup use the priority list.
inline constexpr char16_t kUsePriorityListMarker[] = u"↓登録画面－検索優先順位";

// A stored plug-in path becomes a plain file name: everything up to and
// including the first "\DLL\" (or "/DLL/", for paths written here) goes.
QString stripPluginFolder(QStringView storedPath);

// The old settings-file form of the password: Base64 over one byte per
// character. Decoding skips characters outside the alphabet and ends at "=".
QString decodeStoredPassword(QStringView stored);
QString encodeStoredPassword(QStringView password);

// Reads both plug-in sections and the proxy settings. An old password in
// Setting.ini is moved to `secrets` and removed from the file; when the
// keyring cannot take it, it stays in the file and is used from there, and
// the user is told why.
AcquisitionSettings LoadAcquisitionSettings(const QString& itemDownloadIni, const QString& programSettingsIni,
                                            SecretStore& secrets, UserMessages& messages);

// DownloadDll.dat: one plug-in per line (ShowName, FuncName, FilePath in
// comma text). A missing file is an empty list. A file name that is not a
// bare name inside the plug-in folder is reported and its line left out
// (plugin_file_name.h); in ItemDownload.ini such a name is reported and
// read as empty.
QList<TDLLSet> LoadSearchPriorityList(const QString& downloadDllDat, UserMessages& messages);

}  // namespace quillery
