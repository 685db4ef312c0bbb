// quillery-cli serve: the pocket catalogue for a machine without a desktop.
// The address with its token is the first line of standard output, so a
// script (or a person) can open it; messages go to standard error.

#include "command_parser.h"
#include "commands.h"
#include "keyring_secret_store.h"
#include "pocket/pocket_token.h"
#include "plugins/secret_store.h"
#include "pocket_server.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>

namespace quillery::cli {
namespace {

std::atomic<bool> g_stopRequested{false};

void requestStop(int)
{
    g_stopRequested = true;
}

// SIGINT and SIGTERM end the serving; the handler only sets a flag, which
// the event loop looks at a few times a second.
void quitOnStopSignals()
{
    struct sigaction action = {};
    action.sa_handler = requestStop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, [] {
        if (g_stopRequested)
            QCoreApplication::quit();
    });
    poll->start(100);
}

// --token, else the token kept in the keyring (made and kept on first use,
// shared with the desktop program), else one for this run only.
QString chooseToken(const QString& given)
{
    if (!given.isEmpty())
        return given;
    KeyringSecretStore keyring;
    const PocketToken token = keptOrNewPocketToken(keyring);
    if (!token.notKept.isEmpty())
        printErr(token.notKept + u'\n');
    return token.token;
}

QString dataFolderOf(const GlobalOptions& options, const ProgramPaths& paths, StderrMessages& messages)
{
    if (!options.dataFolder.isEmpty())
        return QFileInfo(options.dataFolder).absoluteFilePath();
    return ChooseStartFolder(paths, ReadDataFolderList(paths.dataFolderList), messages).folder;
}

}  // namespace

int runServe(const GlobalOptions& options, const QStringList& args)
{
    CommandParser cmd("serve", "serve [--port N] [--bind ADDR] [--token T]",
                      "ポケット目録を公開します: スマートフォン向けの、蔵書の読み取り専用ウェブページと API です。"
                      "1 行目に合言葉 (トークン) 付きのアドレスを表示し、中断 (Ctrl+C か SIGTERM) まで動き続け"
                      "ます。蔵書ファイルが変わるたびに読み直します。");
    QCommandLineParser& p = cmd.parser();
    cmd.addOption({"port", "待ち受けるポート(既定 8730。0 は空いているポート)。", "N", "8730"});
    cmd.addOption({"bind", "待ち受けるアドレス: 127.0.0.1 (既定、このパソコンだけ) か 0.0.0.0 (家庭内"
                         "ネットワーク)。",
                 "ADDR", "127.0.0.1"});
    cmd.addOption({"token", "ページが求める合言葉(既定: キーリングに保存したもの、なければ新しく作る)。", "T"});
    if (const int status = cmd.parse(args); status >= 0)
        return status;
    if (!p.positionalArguments().isEmpty())
        return cmd.usageError("serve には引数を指定できません");
    bool portOk = false;
    const uint port = p.value("port").toUInt(&portOk);
    if (!portOk || port > 65535)
        return cmd.usageError("--port には 0～65535 の数を指定してください");
    PocketServerOptions serveOptions;
    if (!serveOptions.bind.setAddress(p.value("bind")))
        return cmd.usageError("--bind には 127.0.0.1 や 0.0.0.0 のような IP アドレスを指定してください");
    serveOptions.port = quint16(port);

    StderrMessages messages;
    const ProgramPaths paths = ProgramPaths::forRunningProgram();
    const QString folder = dataFolderOf(options, paths, messages);
    if (!QFileInfo(folder).isDir()) {
        printErr(QStringLiteral("データフォルダがありません。\n") + folder + u'\n');
        return kFailed;
    }
    serveOptions.token = chooseToken(p.value("token"));

    PocketServer server(folder, paths);
    QObject::connect(&server, &PocketServer::catalogueLoaded, [](const QString& error) {
        printErr(error.isEmpty() ? QStringLiteral("蔵書を読み込みました。\n")
                                 : QStringLiteral("蔵書を読み込めませんでした。\n") + error + u'\n');
    });
    QString error;
    if (!server.start(serveOptions, &error)) {
        printErr(error + u'\n');
        return kFailed;
    }
    printOut(server.pageAddress().toString(QUrl::FullyEncoded) + u'\n');
    std::fflush(stdout);
    printErr(QStringLiteral("ポケット目録を公開しています(データフォルダ: %1)。終了するには Ctrl+C を押してください。\n").arg(folder));
    if (!serveOptions.bind.isLoopback())
        printErr(QStringLiteral("ホームネットワークの他の機器からも開けます。見られるのは合言葉(トークン)付きのアドレスを知っている人だけです。\n"));
    quitOnStopSignals();
    QCoreApplication::exec();
    server.stop();
    printErr(QStringLiteral("ポケット目録を終了しました。\n"));
    return kSuccess;
}

}  // namespace quillery::cli
