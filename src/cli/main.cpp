// quillery-cli: the collection from the command line, over the same core as
// the desktop program.

#include "commands.h"

#include <QCoreApplication>

namespace quillery::cli {

const QList<Command>& commands()
{
    static const QList<Command> list = {
        {"info", "print the number of volumes, the stamp and the collection file", runInfo},
        {"list", "print volumes as TSV or JSON, optionally sorted", runList},
        {"export", "write the whole collection as a record file", runExport},
        {"add", "append one volume", runAdd},
        {"edit", "change fields of one volume", runEdit},
        {"delete", "delete volumes by record number", runDelete},
        {"isbn", "check and normalise ISBN, JAN and article codes", runIsbn},
        {"reading", "print the kana reading of titles and names, as the kana fields take it", runReading},
        {"import", "add the volumes of a record file, with the duplicate check", runImport},
        {"backup", "save the data folder as an LZH archive, a copy or delimited text", runBackup},
        {"restore", "unpack an LZH archive over the data folder and reload", runRestore},
        {"tree", "print the category tree with each node's number of title rows", runTree},
        {"stats", "count volumes and sum pages and prices by one item", runStats},
        {"plugins", "list the installed plug-ins", runPlugins},
        {"lookup", "look a code up through the plug-ins and print the record found", runLookup},
        {"revise", "set one item to a value in many volumes (undo snapshot first)", runRevise},
        {"exchange", "swap two items within many volumes (undo snapshot first)", runExchange},
        {"sort", "sort the collection file for good by up to six items", runSort},
        {"preview", "print the preview page of one volume", runPreview},
        {"userpage", "write the user thumbnail page's list file for chosen volumes", runUserPage},
        {"search", "find volumes by title, author, lists, a date range, keywords or a list of codes", runSearch},
        {"scan", "read the ISBN and JAN bar codes of photos", runScan},
        {"serve", "serve the pocket catalogue (read-only web page and API) until interrupted", runServe},
    };
    return list;
}

namespace {

void printUsage(FILE* stream)
{
    QString text = QStringLiteral(
        "Usage: quillery-cli [--data DIR] [--no] COMMAND [ARGS]\n\n"
        "  --data DIR   the data folder to open (default: the one the program opens at start)\n"
        "  --no         answer questions with no (default: yes)\n\n"
        "Commands:\n");
    for (const Command& c : commands())
        text += QStringLiteral("  %1%2\n").arg(QString::fromLatin1(c.name), -10).arg(QString::fromLatin1(c.summary));
    text += QStringLiteral("\nRun 'quillery-cli COMMAND --help' for the options of a command.\n");
    (stream == stdout ? printOut : printErr)(text);
}

}  // namespace
}  // namespace quillery::cli

int main(int argc, char** argv)
{
    using namespace quillery::cli;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quillery-cli");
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
            printErr("quillery-cli: unknown option " + opt + u'\n');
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
    printErr("quillery-cli: unknown command " + name + u'\n');
    printUsage(stderr);
    return kUsage;
}
