// quillery-cli: the collection from the command line, over the same core as
// the desktop program.

#include "app/qt_translations.h"
#include "commands.h"

#include <QCoreApplication>

namespace quillery::cli {

const QList<Command>& commands()
{
    static const QList<Command> list = {
        {"info", "蔵書の巻数、蔵書ファイルの更新日時と場所を表示", runInfo},
        {"list", "巻を TSV または JSON で表示(並べ替えも可)", runList},
        {"export", "蔵書全体をレコードファイルに書き出し", runExport},
        {"add", "巻を 1 冊追加", runAdd},
        {"edit", "1 冊の巻の項目を変更", runEdit},
        {"delete", "レコード番号で巻を削除", runDelete},
        {"isbn", "ISBN・JAN・商品番号を検査して正規化", runIsbn},
        {"reading", "書名や人名の読みをカナ項目の形で表示", runReading},
        {"import", "レコードファイルの巻を重複チェック付きでインポート", runImport},
        {"backup", "データフォルダを LZH 書庫・コピー・区切りテキストにバックアップ", runBackup},
        {"restore", "LZH 書庫をデータフォルダに復元して読み込み直し", runRestore},
        {"tree", "カテゴリーのツリーを各ノードのタイトル行数とともに表示", runTree},
        {"stats", "1 つの項目ごとに巻数を数え、ページ数と価格を合計(集計)", runStats},
        {"plugins", "インストール済みのプラグインを一覧表示", runPlugins},
        {"lookup", "コードをプラグインで検索し、見つかったデータを表示", runLookup},
        {"revise", "多数の巻の 1 項目を一括修正(先に「元に戻す」用の控えを保存)", runRevise},
        {"exchange", "多数の巻の 2 項目を入れ替え(先に「元に戻す」用の控えを保存)", runExchange},
        {"sort", "蔵書ファイルを最大 6 項目で並べ替えて保存(データ整列)", runSort},
        {"preview", "1 冊の巻のプレビューページを表示", runPreview},
        {"userpage", "選んだ巻でユーザサムネイルページの一覧ファイルを作成", runUserPage},
        {"search", "書名・著者・分類・日付・キーワード・コードの一覧などで巻を検索", runSearch},
        {"scan", "写真から ISBN・JAN のバーコードを読み取り", runScan},
        {"serve", "ポケット目録(読み取り専用のウェブページと API)を中断まで公開", runServe},
    };
    return list;
}

namespace {

// The command names are ASCII and the summaries Japanese: the column is
// padded by characters, which the ASCII names make the same as by width.
void printUsage(FILE* stream)
{
    QString text = QStringLiteral(
        "使い方: quillery-cli [--data DIR] [--no] COMMAND [ARGS]\n\n"
        "  --data DIR   開くデータフォルダ(既定: プログラムが起動時に開くもの)\n"
        "  --no         確認の問いに「いいえ」と答える(既定: 「はい」)\n\n"
        "コマンド:\n");
    for (const Command& c : commands())
        text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(c.name), -10).arg(QString::fromUtf8(c.summary));
    text += QStringLiteral("\n各コマンドのオプションは「quillery-cli COMMAND --help」で表示されます。\n");
    (stream == stdout ? printOut : printErr)(text);
}

}  // namespace
}  // namespace quillery::cli

int main(int argc, char** argv)
{
    using namespace quillery::cli;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quillery-cli");
    // The option parser's own words (使い方, オプション, 未知のオプション).
    quillery::installQtJapaneseTranslations(app);
    QStringList args = app.arguments().mid(1);
    GlobalOptions options;
    while (!args.isEmpty() && args.first().startsWith(u'-')) {
        const QString opt = args.takeFirst();
        if (opt == u"--data" && !args.isEmpty()) {
            options.dataFolder = args.takeFirst();
        } else if (opt.startsWith(u"--data=")) {
            options.dataFolder = opt.mid(7);
        } else if (opt == u"--no") {
            options.answerNo = true;
        } else if (opt == u"--help" || opt == u"-h") {
            printUsage(stdout);
            return kSuccess;
        } else {
            printErr(QStringLiteral("quillery-cli: 未知のオプションです: %1\n").arg(opt));
            printUsage(stderr);
            return kUsage;
        }
    }
    if (args.isEmpty()) {
        printUsage(stderr);
        return kUsage;
    }
    const QString name = args.takeFirst();
    for (const Command& c : commands()) {
        if (name != QLatin1String(c.name))
            continue;
        const int status = c.run(options, args);
        // An error shown on the way (a file that could not be read, a line
        // refused) is a failure even where the command carried on.
        return status == kSuccess && StderrMessages::errorsShown() > 0 ? kFailed : status;
    }
    printErr(QStringLiteral("quillery-cli: 未知のコマンドです: %1\n").arg(name));
    printUsage(stderr);
    return kUsage;
}
