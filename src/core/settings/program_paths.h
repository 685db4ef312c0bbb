#pragma once
// The program-wide folders and files, fixed once at start. Folders end with
// "/".

#include <QString>
#include <QStringList>

namespace quillery {

struct ProgramPaths {
    QString programFolder;
    QString pluginFolder;          // DLL/
    QString dataFolderList;        // DirList.dat
    QString imageCacheFolder;      // ImageCache/
    QString readmeFolder;          // readme/
    QString tempFolder;            // temp/
    QString programSettings;       // temp/Setting.ini
    QString exchangeFile;          // temp/Temp.dat
    QString placeholderImage;      // temp/noimage.jpg
    QString detailThumbnailCache;  // temp/D.dat
    QString findThumbnailCache;    // temp/F.dat
    QString entryThumbnailCache;   // temp/E.dat: the entry form's cover

    // The paths below a program folder (which need not exist).
    static ProgramPaths forProgramFolder(const QString& programFolder);
    // The folder the program keeps its files in: $QUILLERY_HOME when set,
    // else the executable's folder for a portable copy (program_location.h),
    // else the user's data home $XDG_DATA_HOME/quillery/ (~/.local/share/).
    static QString locateProgramFolder(const QString& executableFolder);
    // The paths of the program running now (from its executable's folder).
    static ProgramPaths forRunningProgram();
};

// Creates the program folder and its temp folder when missing. False with
// *error set when either cannot be made.
bool createProgramFolders(const ProgramPaths& paths, QString* error = nullptr);

// Adds the trailing "/" a folder path carries.
QString withTrailingSlash(const QString& folder);

struct DataFolderPaths {
    QString folder;
    QString collection;           // BaseData.dat
    QString categories;           // Kategorie.dat
    QString settings;             // Setting.ini
    QString itemNames;            // ItemName.ini
    QString itemListSettings;     // ItemListSet.ini
    QString itemDownload;         // ItemDownload.ini
    QString pluginOrder;          // DownloadDll.dat
    QString codeTables[3];        // Code0.ini .. Code2.ini
    QString userCategories;       // UK.dat
    QString userCategoryNumbers;  // UKNO.dat
    QString undoSnapshot;         // Undo.dat

    static DataFolderPaths forFolder(const QString& dataFolder);
    // The settings files each load prepares, in the order it prepares them.
    QStringList settingsFilesToPrepare() const;
};

}  // namespace quillery
