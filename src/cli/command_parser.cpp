#include "command_parser.h"

#include "collection/item_numbers.h"

namespace quillery::cli {

CommandParser::CommandParser(const QString& command, const QString& synopsis, const QString& description)
    : m_command(command), m_synopsis(synopsis)
{
    m_parser.setApplicationDescription(description);
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption({{"h", "help"}, QStringLiteral("このヘルプを表示します。")});
}

int CommandParser::parse(const QStringList& args)
{
    if (!m_parser.parse(QStringList{m_command} + args))
        return usageError(m_parser.errorText());
    if (m_parser.isSet("help")) {
        QString help = m_parser.helpText();
        // Qt names the program by the command; show the full synopsis instead.
        const qsizetype firstBreak = help.indexOf(u'\n');
        help = QStringLiteral("使い方: quillery-cli [--data DIR] ") + m_synopsis + help.mid(firstBreak);
        printOut(help);
        return kSuccess;
    }
    return -1;
}

int CommandParser::usageError(const QString& message) const
{
    printErr(QStringLiteral("quillery-cli %1: %2\n使い方: quillery-cli [--data DIR] %3\n(詳しくは「quillery-cli %1 --help」)\n")
                 .arg(m_command, message, m_synopsis));
    return kUsage;
}

bool parseItemList(const QString& text, QList<int>& items)
{
    items.clear();
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        const int item = itemFromName(part.trimmed());
        if (item < 0)
            return false;
        items.append(item);
    }
    return !items.isEmpty();
}

}  // namespace quillery::cli
