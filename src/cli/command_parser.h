#pragma once
// Option parsing shared by the commands: --help for each, usage errors as
// exit status 2. The help is laid out here rather than by Qt, whose layout
// counts characters and so runs Japanese lines past the terminal's edge.

#include "cli_session.h"

#include <QCommandLineParser>

namespace quillery::cli {

class CommandParser {
public:
    CommandParser(const QString& command, const QString& synopsis, const QString& description);
    QCommandLineParser& parser() { return m_parser; }
    void addOption(const QCommandLineOption& option);
    void addPositionalArgument(const QString& name, const QString& description, const QString& syntax = {});
    // Parses `args` (the arguments after the command name). Returns -1 to go
    // on, or the exit status to return now (help printed, or a usage error).
    int parse(const QStringList& args);
    int usageError(const QString& message) const;
    QString helpText() const;

private:
    struct HelpEntry {
        QString names;  // "-h, --help", "--port <N>", "FILE"
        QString description;
    };

    QString m_command;
    QString m_synopsis;
    QString m_description;
    QList<HelpEntry> m_options;
    QList<HelpEntry> m_arguments;
    QCommandLineParser m_parser;
};

// An --items value: item names or numbers separated by commas. False for an
// unknown item or an empty list.
bool parseItemList(const QString& text, QList<int>& items);

}  // namespace quillery::cli
