#include "common/roomy_file_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QScreen>
#include <algorithm>

namespace quillery::gui {
namespace {

constexpr QSize kRoomySize(840, 520);
constexpr char kSized[] = "quilleryRoomySized";

// Qt sizes the list's columns and the places for Latin samples ("mp3Folder",
// "10/29/81 02:02PM"); Japanese types, dates and places are wider.
void widenColumns(QFileDialog* dialog)
{
    if (auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        const QFontMetrics metrics(list->font());
        const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
        const QString widest[] = {QString(), QStringLiteral("1,023.99 KiB"), QStringLiteral("CSV ファイル"),
                                  QStringLiteral("2026/12/31 23:59")};
        QHeaderView* header = list->header();
        for (int column = 1; column < int(std::size(widest)) && column < header->count(); ++column)
            header->resizeSection(column, std::max(header->sectionSize(column),
                                                   metrics.horizontalAdvance(widest[column]) + padding));
    }
    if (auto* places = dialog->findChild<QWidget*>(QStringLiteral("sidebar"))) {
        const QFontMetrics metrics(places->font());
        places->setMinimumWidth(
            std::max(places->minimumWidth(), metrics.horizontalAdvance(QStringLiteral("コンピューター")) + 48));
    }
}

class RoomyFileDialogs : public QObject {
public:
    using QObject::QObject;

protected:
    // Each dialog once, when it is first shown. It sized itself to its hint
    // when it was made; only a larger size is taken. The dialog places
    // itself over its parent after this, with the new size.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QFileDialog*>(watched);
        if (!dialog || dialog->property(kSized).toBool())
            return false;
        dialog->setProperty(kSized, true);
        QSize size = dialog->size().expandedTo(kRoomySize);
        if (const QScreen* screen = dialog->screen())
            size = size.boundedTo(screen->availableGeometry().size());
        dialog->resize(size);
        widenColumns(dialog);
        return false;
    }
};

}  // namespace

void installRoomyFileDialogs(QApplication& app)
{
    app.installEventFilter(new RoomyFileDialogs(&app));
}

}  // namespace quillery::gui
