/*
 * Shows the core's messages as modal Qt message boxes. The kind picks the icon and the default
 * caption, the button set maps to Qt's standard buttons, and the pressed button maps back to an
 * answer. showCaptioned does the work; show passes the kind's own caption.
 */
#include "common/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace quillery::gui {
namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::NoIcon;
}

QString captionOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning: return QStringLiteral("警告");
    case MessageKind::Error: return QStringLiteral("エラー");
    case MessageKind::Information: return QStringLiteral("情報");
    case MessageKind::Confirmation: return QStringLiteral("確認");
    }
    return {};
}

QMessageBox::StandardButtons buttonsOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Yes: return QMessageBox::Yes;
    }
    return QMessageBox::Ok;
}

MessageAnswer answerOf(int pressed, MessageButtons buttons)
{
    switch (pressed) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    // Any other result gets negativeAnswer's answer for the buttons shown.
    default: return negativeAnswer(buttons);  // closed with Escape or the close box
    }
}

}  // namespace

MessageAnswer MessageBoxes::show(MessageKind kind, const QString& text, MessageButtons buttons)
{
    return showCaptioned(kind, captionOf(kind), text, buttons);
}

MessageAnswer MessageBoxes::showCaptioned(MessageKind kind, const QString& caption, const QString& text,
                                          MessageButtons buttons)
{
    // The active window is read at each call, so a box follows whichever window is in front;
    // before any window is active, the fallback parent is used, and it may be null.
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : fallbackParent_;
    QString shown = text;
    // Each CRLF becomes LF, so every line break is a single newline.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty caption falls back to the kind's own, so showCaptioned with no caption behaves like
    // show.
    QMessageBox box(iconOf(kind), caption.isEmpty() ? captionOf(kind) : caption, shown, buttonsOf(buttons), parent);
    // Messages quote titles, file names and replies as they are.
    box.setTextFormat(Qt::PlainText);
    return answerOf(box.exec(), buttons);
}

}  // namespace quillery::gui
