/*
 * Sends the command-line program's text to standard output and standard error as UTF-8. Messages
 * are printed with a prefix for their kind, and errors among them are counted. Opening a session
 * provides the bundled plugins, resolves the data folder or creates it, and loads the collection
 * from it.
 */
#include "cli_session.h"
#include "plugins/bundled_plugins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <cstdio>

namespace quillery::cli {
namespace {

QString kindPrefix(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("警告: ");
    case MessageKind::Error: return QStringLiteral("エラー: ");
    case MessageKind::Information: return QStringLiteral("お知らせ: ");
    case MessageKind::Confirmation: return QStringLiteral("確認: ");
    }
    return {};
}

// Shared by every StderrMessages object, since errorsShown is static.
std::atomic<int> g_errorsShown{0};

}  // namespace

int StderrMessages::errorsShown()
{
    return g_errorsShown.load();
}

void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void printErr(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

MessageAnswer StderrMessages::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    QString shown = text;
    // Windows line ends in message text become plain newlines before printing.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    printErr(kindPrefix(kind) + shown + u'\n');
    if (kind == MessageKind::Error)
        ++g_errorsShown;
    // Only confirmations follow the --no choice. Warnings, errors and notices always get the
    // affirmative answer of their buttons.
    if (kind != MessageKind::Confirmation)
        return affirmativeAnswer(buttons);
    return answerNo ? negativeAnswer(buttons) : affirmativeAnswer(buttons);
}

void CliHost::runMainLoad()
{
    if (store)
        store->LoadCollection();
}

Session::Session(const GlobalOptions& options) : m_options(options)
{
    messages.answerNo = options.answerNo;
    // The host's main load reloads this session's own store.
    host.store = &store;
}

bool Session::open()
{
    paths = ProgramPaths::forRunningProgram();
    ProvideBundledPluginsForRunningProgram(paths.pluginFolder, messages);
    if (!m_options.dataFolder.isEmpty()) {
        const QString absolute = QFileInfo(m_options.dataFolder).absoluteFilePath();
        // The folder name and trailing-slash path come from the absolute path, while the second
        // field keeps the form given. For example, --data ../books gives the name books.
        folder = {QFileInfo(absolute).fileName(), m_options.dataFolder, withTrailingSlash(absolute)};
    } else {
        folder = ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages);
    }
    // Like the program's load: a missing data folder is created (one level).
    if (!QFileInfo(folder.folder).isDir() && !QDir().mkdir(folder.folder)) {
        messages.error(QStringLiteral("データフォルダを作成できませんでした。\r\n") + folder.folder);
        return false;
    }
    // Both paths are set before the load reads the collection.
    store.setCollectionPath(DataFolderPaths::forFolder(folder.folder).collection);
    store.setExchangePath(paths.exchangeFile);
    return store.LoadCollection();
}

}  // namespace quillery::cli
