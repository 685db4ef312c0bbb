#pragma once
// What every command of quillery-cli works on: the data folder the program
// would open (or the one named with --data), its collection, and messages
// printed to standard error.

#include "app/app_host.h"
#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "settings/data_folders.h"
#include "settings/program_paths.h"

#include <QString>
#include <QStringList>

namespace quillery::cli {

enum ExitCode { kSuccess = 0, kFailed = 1, kUsage = 2 };

// Prints each message as "kind: text"; confirmations are answered yes, or no
// with --no.
class StderrMessages : public UserMessages {
public:
    bool answerNo = false;
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override;
    // How many errors the process printed: a command that printed one did
    // not succeed, whatever its own result says (see main).
    static int errorsShown();
};

class CliHost : public AppHost {
public:
    CollectionStore* store = nullptr;
    void runMainLoad() override;
    void showCollectionStamp(const QString&) override {}
};

struct GlobalOptions {
    QString dataFolder;  // --data; empty: the program's start folder
    bool answerNo = false;
};

class Session {
public:
    explicit Session(const GlobalOptions& options);
    // Resolves the data folder (created when missing, as the program does)
    // and loads the collection. False after the reason was printed.
    bool open();

    StderrMessages messages;
    CliHost host;
    CollectionStore store{messages, host};
    ProgramPaths paths;
    DataFolder folder;

private:
    GlobalOptions m_options;
};

void printOut(const QString& text);  // standard output, UTF-8
void printErr(const QString& text);

}  // namespace quillery::cli
