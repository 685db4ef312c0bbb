/*
 * Writes a one-line progress counter to standard error, redrawn in place with a carriage return.
 * show resets the counter and clears the process stop flag; close ends the line only if something
 * was drawn.
 */
#include "cli_progress.h"

#include "cli_session.h"

#include <cstdio>
#include <unistd.h>

namespace quillery::cli {

TerminalProgress::TerminalProgress() : m_enabled(isatty(fileno(stderr)) != 0) {}

void TerminalProgress::show(const QString& caption)
{
    processStopFlag().clear();
    m_caption = caption;
    m_lastPercent = -1;
}

void TerminalProgress::progress(qint64 done, qint64 total)
{
    if (!m_enabled || total <= 0)
        return;
    // Redraws only when the whole percentage changes: 3 of 7 gives 42, and a repeat of 3 of 7
    // prints nothing.
    const int percent = int(done * 100 / total);
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    m_shown = true;
    printErr(QStringLiteral("\r%1: %2/%3 (%4%)").arg(m_caption).arg(done).arg(total).arg(percent));
}

void TerminalProgress::close()
{
    if (m_shown)
        printErr(QStringLiteral("\n"));
    m_shown = false;
}

LzhProgress TerminalProgress::asLzhProgress()
{
    return [this](qint64 done, qint64 total) {
        progress(done, total);
        // The archive callback returns false once a stop was requested.
        return !stopRequested();
    };
}

}  // namespace quillery::cli
