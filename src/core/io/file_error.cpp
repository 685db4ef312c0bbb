/*
 * Turns a failed file operation into a Japanese reason for the user, starting from an errno value,
 * a Qt file device or a library's error text. Text is mapped back to an errno in stages: a few
 * English phrases Qt uses, then the C library's own text for each known error, then QSaveFile's
 * wording. fileErrorReason then picks the sentence, wording ENOENT by whether the action was a
 * read or a write. An error it does not know falls back to a generic sentence quoting the system's
 * text.
 */
#include "io/file_error.h"

#include <QFileDevice>
#include <cerrno>
#include <cstring>

namespace quillery {
namespace {

// The system errors a user meets in practice; every other one is shown with
// the system's own text.
constexpr int kKnownErrors[] = {EROFS,  ENOSPC, EDQUOT, EACCES, EPERM,  ENOENT, ENOTDIR, ETXTBSY,
                                EBUSY,  EISDIR, EMFILE, ENFILE, ENAMETOOLONG, EIO, EXDEV, EFBIG};

// The C library's text for an errno, decoded with the local 8-bit codec; errorOfSystemText looks
// for these texts inside a reported message.
QString systemText(int systemError) { return QString::fromLocal8Bit(std::strerror(systemError)); }

// The English texts Qt uses for a few errors in place of the C library's.
int errorOfQtText(const QString& text)
{
    static const struct {
        const char* text;
        int error;
    } kQtTexts[] = {{"Permission denied", EACCES},
                    {"Too many open files", EMFILE},
                    {"No such file or directory", ENOENT},
                    {"No space left on device", ENOSPC}};
    // Matched case-insensitively as substrings, so a message with a file name or prefix around the
    // phrase still matches; the first entry that matches wins.
    for (const auto& known : kQtTexts)
        if (text.contains(QLatin1StringView(known.text), Qt::CaseInsensitive))
            return known.error;
    return 0;
}

int errorOfSystemText(const QString& text)
{
    if (text.isEmpty())
        return 0;
    if (const int error = errorOfQtText(text))
        return error;
    // Tried in array order, so when two system texts both appear in a message, the errno listed
    // earlier is chosen.
    for (int error : kKnownErrors)
        if (text.contains(systemText(error), Qt::CaseInsensitive))
            return error;
    // QSaveFile's own words for a target it may not replace.
    if (text.contains(QLatin1StringView("is not writable")))
        return EACCES;
    return 0;
}

}  // namespace

QString fileErrorReason(int systemError, FileAction action)
{
    switch (systemError) {
    // Zero means nothing failed: the reason is empty, so fileFailureMessage leaves its line out.
    case 0: return {};
    case EROFS: return QStringLiteral("読み取り専用の場所のため、書き込めません。");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ディスクの空き容量が足りません。");
    case EFBIG: return QStringLiteral("ファイルが大きすぎるため、保存できません。");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスする権限がありません。");
    case ENOENT:
        return action == FileAction::Write ? QStringLiteral("保存先のフォルダが見つかりません。")
                                           : QStringLiteral("ファイルまたはフォルダが見つかりません。");
    case ENOTDIR: return QStringLiteral("フォルダが見つかりません（同じ名前のファイルがあります）。");
    case ETXTBSY:
    case EBUSY: return QStringLiteral("ファイルが他のプログラムで使用中です。");
    case EISDIR: return QStringLiteral("同じ名前のフォルダがあります。");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます。");
    case ENAMETOOLONG: return QStringLiteral("ファイル名またはフォルダ名が長すぎます。");
    case EIO: return QStringLiteral("ディスクの読み書きに失敗しました。");
    case EXDEV: return QStringLiteral("別のドライブへは移動できません。");
    default: return QStringLiteral("システムのエラーです（%1）。").arg(systemText(systemError));
    }
}

QString fileErrorReasonFromText(const QString& text, FileAction action)
{
    if (const int error = errorOfSystemText(text))
        return fileErrorReason(error, action);
    // Reached only when no known error was recognised: an empty text gives an empty reason, and
    // any other text is quoted as it stands.
    if (text.isEmpty())
        return {};
    return QStringLiteral("システムのエラーです（%1）。").arg(text);
}

QString fileErrorReason(const QFileDevice& device, FileAction action)
{
    switch (device.error()) {
    case QFileDevice::NoError: return {};
    case QFileDevice::PermissionsError: return fileErrorReason(EACCES, action);
    case QFileDevice::ResourceError:
        // Qt reports a full disk this way; other resource errors name themselves.
        if (const int error = errorOfSystemText(device.errorString()))
            return fileErrorReason(error, action);
        return fileErrorReason(ENOSPC, action);
    default: return fileErrorReasonFromText(device.errorString(), action);
    }
}

QString fileFailureMessage(const QString& whatFailed, const QString& path, const QString& reason)
{
    // For example, "Save failed", "/a/b.txt" and an empty reason give "Save failed\r\n/a/b.txt",
    // with no trailing line break.
    QString text = whatFailed + QStringLiteral("\r\n") + path;
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n") + reason;
    return text;
}

}  // namespace quillery
