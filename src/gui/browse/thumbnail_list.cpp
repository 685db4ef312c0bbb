/*
 * Puts an icon view of thumbnails beside a list's report view and switches between them with tool
 * buttons and menu items. Both views share one model and one selection model, and the icon view's
 * focus, activation, context menu and shortcuts are passed on to the report view. Entering a
 * thumbnail mode, or getting a new set of rows in one, starts a ThumbnailPass. The pass's pictures
 * are appended in order to the cache file, and each row is found through a map from record to pass
 * row. The delegate decodes them on paint through thumbnailOf, and showMode keeps visibility, grid
 * size and check marks in step with mode_.
 */
#include "browse/thumbnail_list.h"

#include "browse/row_list_model.h"
#include "browse/thumbnail_render.h"
#include "collection/item_numbers.h"
#include "covers/thumbnail_fit.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QFocusEvent>
#include <QHeaderView>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeView>

namespace quillery::gui {
namespace {

constexpr int kCaptionLines = 2;
constexpr int kCellMargin = 4;
constexpr int kSelectionFrame = 3;  // fits in the cell margin

// Draws a row of the icon view: the thumbnail box centred at the top of the
// cell (the row's picture from the cache, or the file-type icon when it has
// none) and the caption below it.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    ThumbnailDelegate(ThumbnailList* list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QSize box = list_->boxSize();
        // The extra 24 pixels widen the cell beyond the box so the caption has room. For example,
        // a 100 x 140 box with a 15-pixel font line gives a 132 x 178 cell.
        return QSize(box.width() + 2 * kCellMargin + 24,
                     box.height() + 2 * kCellMargin + kCaptionLines * option.fontMetrics.height());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const QString caption = opt.text;
        opt.text.clear();
        opt.icon = QIcon();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

        const QSize box = list_->boxSize();
        // The box is centred across the cell and sits kCellMargin below its top. For example, a
        // 132-wide cell and a 100-wide box put the box 16 pixels in from the left.
        const QRect boxRect(opt.rect.left() + (opt.rect.width() - box.width()) / 2, opt.rect.top() + kCellMargin,
                            box.width(), box.height());
        const bool selected = opt.state & QStyle::State_Selected;
        if (selected) {
            // Not every style marks a selected cell of an icon view: a frame
            // in the highlight colour around the box always shows it.
            painter->fillRect(boxRect.adjusted(-kSelectionFrame, -kSelectionFrame, kSelectionFrame, kSelectionFrame),
                              opt.palette.color(QPalette::Highlight));
            // Refilling the box with the base colour leaves only a kSelectionFrame-wide border of
            // highlight showing around it.
            painter->fillRect(boxRect, opt.palette.color(QPalette::Base));
        }
        const QPixmap thumbnail = list_->thumbnailOf(index.row());
        if (!thumbnail.isNull()) {
            painter->drawPixmap(boxRect, thumbnail);
        } else {
            const QIcon icon = style->standardIcon(QStyle::SP_FileIcon, nullptr, opt.widget);
            // The 32 x 32 file icon is centred in the box, so rows with and without a picture line
            // up.
            const QRect iconRect(boxRect.left() + (box.width() - 32) / 2, boxRect.top() + (box.height() - 32) / 2,
                                 32, 32);
            icon.paint(painter, iconRect);
        }
        const QRect textRect(opt.rect.left() + 2, boxRect.bottom() + 2, opt.rect.width() - 4,
                             opt.rect.bottom() - boxRect.bottom() - 2);
        // The pen is changed below; save and restore keep that change from reaching the next cell
        // painted with the same painter.
        painter->save();
        // Eliding to the width of kCaptionLines lines laid end to end lets the wrapped text fill
        // about that many lines before the ellipsis.
        const QString shown = opt.fontMetrics.elidedText(caption, Qt::ElideRight, textRect.width() * kCaptionLines);
        if (selected) {
            // The highlight is sized to the text actually laid out, not the whole text rectangle,
            // so a short caption gets a short highlight.
            const QRect used = painter->boundingRect(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                                                     shown);
            painter->fillRect(used.adjusted(-2, 0, 2, 0), opt.palette.color(QPalette::Highlight));
        }
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, shown);
        painter->restore();
    }

private:
    ThumbnailList* list_;
};

// Adds a checkable, exclusive mode button to the tool bar. Both the action and its tool button get
// the same object name and text, so either can be found by name or read out by accessibility
// tools.
QAction* modeAction(QToolBar* bar, QActionGroup* group, const QString& name, QStyle::StandardPixmap icon,
                    const QString& text)
{
    QAction* action = bar->addAction(bar->style()->standardIcon(icon), text);
    action->setObjectName(name);
    action->setToolTip(text);
    action->setCheckable(true);
    group->addAction(action);
    if (QWidget* button = bar->widgetForAction(action)) {
        button->setObjectName(name);
        button->setAccessibleName(text);
    }
    return action;
}

// Focus changes of the icon view count as the list's own: the browser keeps
// track of the active list through its report view.
class FocusForwarder : public QObject {
public:
    FocusForwarder(QWidget* target, QObject* parent) : QObject(parent), target_(target) {}

protected:
    // Each focus event of the icon view is resent to the target as a new event with the same type
    // and reason. The base call returns false, so the icon view still handles its own focus event.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            QFocusEvent copy(event->type(), static_cast<QFocusEvent*>(event)->reason());
            QCoreApplication::sendEvent(target_, &copy);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* target_;
};

}  // namespace

// The order of the calls matters: the icon view must exist before buildButtons and
// forwardToReportView, and showMode reads the icon view, progress action and stop action. The
// cache is built on *setup.cacheFile, so that file must be set and open.
ThumbnailList::ThumbnailList(const Setup& setup, QObject* parent)
    : QObject(parent), setup_(setup), cache_(*setup.cacheFile)
{
    placeIconView();
    buildButtons();
    forwardToReportView();
    connect(setup_.model, &RowListModel::rowsReplaced, this, &ThumbnailList::rowsReplaced);
    connect(&pass_, &ThumbnailPass::rowDone, this, &ThumbnailList::rowDone);
    connect(&pass_, &ThumbnailPass::progress, this, [this](int done, int total) {
        // With zero rows the range becomes 0..1 instead of 0..0, which a QProgressBar would draw
        // as a busy indicator.
        progress_->setRange(0, qMax(total, 1));
        progress_->setValue(done);
    });
    connect(&pass_, &ThumbnailPass::finished, this, &ThumbnailList::passEnded);
    showMode();
}

ThumbnailList::~ThumbnailList()
{
    // Waiting for the worker here means it is idle before the members below pass_ (the cache and
    // the maps) are destroyed.
    pass_.cancel();
    pass_.waitForIdle();
}

void ThumbnailList::placeIconView()
{
    QTreeView* report = setup_.reportView;
    // The icon view shares the report view's parent and is inserted just after it with stretch 1,
    // so switching modes swaps the two in place. It is placed in the layout only when the parent
    // has a QBoxLayout.
    iconView_ = new QListView(report->parentWidget());
    iconView_->setObjectName(QStringLiteral("ListView%1Icons").arg(setup_.name));
    iconView_->setAccessibleName(report->accessibleName().isEmpty() ? report->objectName() : report->accessibleName());
    iconView_->setViewMode(QListView::IconMode);
    iconView_->setMovement(QListView::Static);
    iconView_->setResizeMode(QListView::Adjust);
    iconView_->setWrapping(true);
    iconView_->setUniformItemSizes(true);  // thousands of rows are laid out without asking each
    iconView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    iconView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    iconView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    iconView_->setItemDelegate(new ThumbnailDelegate(this, iconView_));
    // setModel comes before setSelectionModel because setting a model gives the view a new
    // selection model of its own.
    iconView_->setModel(setup_.model);
    // One selection for both views: the commands, the preview and the entry
    // form read it from the report view.
    iconView_->setSelectionModel(report->selectionModel());
    iconView_->hide();
    if (auto* layout = qobject_cast<QBoxLayout*>(report->parentWidget()->layout()))
        layout->insertWidget(layout->indexOf(report) + 1, iconView_, 1);
}

void ThumbnailList::buildButtons()
{
    QToolBar* bar = setup_.bar;
    bar->addSeparator();
    group_ = new QActionGroup(this);
    const QString n = setup_.name;
    // buttons_ and menu_ are indexed by int(ListViewMode); every loop runs over indexes 1 to 4,
    // and a null entry means the control does not exist.
    buttons_[int(ListViewMode::PlainList)] = modeAction(bar, group_, QStringLiteral("TBtn%1IcnD").arg(n),
                                                        QStyle::SP_FileDialogDetailedView, QStringLiteral("一覧"));
    buttons_[int(ListViewMode::LargeThumbnails)] = modeAction(
        bar, group_, QStringLiteral("TBtn%1IcnG").arg(n), QStyle::SP_DesktopIcon, QStringLiteral("サムネイル（大）"));
    buttons_[int(ListViewMode::SmallThumbnails)] = modeAction(
        bar, group_, QStringLiteral("TBtn%1IcnM").arg(n), QStyle::SP_FileDialogContentsView,
        QStringLiteral("サムネイル（小）"));
    if (setup_.withUserPage) {
        buttons_[int(ListViewMode::UserThumbnails)] = modeAction(
            bar, group_, QStringLiteral("TBtn%1Custom").arg(n), QStyle::SP_DirHomeIcon, QStringLiteral("ユーザサムネイル"));
        buttons_[int(ListViewMode::UserThumbnails)]->setEnabled(false);  // until a user page is installed
    }
    // A null slot is skipped, such as the user-thumbnail button when withUserPage is false.
    for (int mode = 1; mode <= 4; ++mode)
        if (QAction* button = buttons_[mode])
            connect(button, &QAction::toggled, this, [this, mode](bool on) { modeChosen(mode, on); });

    progress_ = new QProgressBar(bar);
    progress_->setObjectName(QStringLiteral("ProgressBar%1").arg(n));
    progress_->setAccessibleName(QStringLiteral("サムネイル読み込みの進み具合"));
    progress_->setMaximumWidth(120);
    progress_->setMaximumHeight(16);
    progress_->setTextVisible(false);
    // The widget's visibility on the tool bar is controlled through the action addWidget returns,
    // which showMode toggles.
    progressAction_ = bar->addWidget(progress_);
    stop_ = bar->addAction(bar->style()->standardIcon(QStyle::SP_BrowserStop), QStringLiteral("中止"));
    stop_->setObjectName(QStringLiteral("TBtn%1Stop").arg(n));
    stop_->setToolTip(QStringLiteral("サムネイルの読み込みを中止"));
    if (QWidget* button = bar->widgetForAction(stop_)) {
        button->setObjectName(stop_->objectName());
        button->setAccessibleName(QStringLiteral("中止"));
    }
    // Stop ends the pass but keeps the rows already stored, unlike cancel(), which drops later
    // results.
    connect(stop_, &QAction::triggered, &pass_, &ThumbnailPass::stop);
}

void ThumbnailList::forwardToReportView()
{
    QTreeView* report = setup_.reportView;
    iconView_->installEventFilter(new FocusForwarder(report, iconView_));
    // Forwarding signal to signal makes activation in the icon view run whatever the report view's
    // activated handlers do.
    connect(iconView_, &QAbstractItemView::activated, report, &QAbstractItemView::activated);
    iconView_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(iconView_, &QWidget::customContextMenuRequested, this, [this, report](const QPoint& at) {
        const QPoint global = iconView_->viewport()->mapToGlobal(at);
        // The point is converted through global coordinates because the two viewports sit at
        // different places, so the report's handler gets a point in its own viewport.
        Q_EMIT report->customContextMenuRequested(report->viewport()->mapFromGlobal(global));
    });
    // The report view's Delete key works here too.
    const auto shortcuts = report->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly);
    for (QShortcut* reportShortcut : shortcuts) {
        auto* own = new QShortcut(reportShortcut->key(), iconView_, nullptr, nullptr, Qt::WidgetShortcut);
        connect(own, &QShortcut::activated, reportShortcut, &QShortcut::activated);
    }
}

// Index 0 of menuModes is ignored, like the other mode arrays. The user-thumbnail item is enabled
// only once a user page is set, and toggles go through modeChosen exactly as the tool buttons do.
void ThumbnailList::bindMenu(QAction* const (&menuModes)[5])
{
    for (int mode = 1; mode <= 4; ++mode) {
        QAction* item = menuModes[mode];
        if (!item)
            continue;
        menu_[mode] = item;
        item->setEnabled(mode != int(ListViewMode::UserThumbnails) || userPage_);
        item->setChecked(mode == int(mode_));
        connect(item, &QAction::toggled, this, [this, mode](bool on) { modeChosen(mode, on); });
    }
}

// A null page disables the user-thumbnail controls. showMode then shows or hides the new page
// according to the current mode.
void ThumbnailList::setUserPage(QWidget* page)
{
    userPage_ = page;
    if (QAction* button = buttons_[int(ListViewMode::UserThumbnails)])
        button->setEnabled(page);
    if (QAction* item = menu_[int(ListViewMode::UserThumbnails)])
        item->setEnabled(page);
    showMode();
}

// The mode != mode_ test also makes the toggled signals raised by showMode's own setChecked calls
// do nothing, so setMode is not re-entered.
void ThumbnailList::modeChosen(int mode, bool on)
{
    // Checking one item of the group unchecks the others; only the newly
    // checked one changes the mode.
    if (on && ListViewMode(mode) != mode_)
        setMode(ListViewMode(mode));
}

QSize ThumbnailList::boxSize() const
{
    // The user-thumbnail mode and the large mode share the large box.
    return mode_ == ListViewMode::SmallThumbnails ? kSmallThumbnailBox : kLargeThumbnailBox;
}

void ThumbnailList::setMode(ListViewMode mode)
{
    // Without user-page support, the user mode falls back to the plain list.
    if (mode == ListViewMode::UserThumbnails && !setup_.withUserPage)
        mode = ListViewMode::PlainList;
    mode_ = mode;
    showMode();
    Q_EMIT modeChanged(mode_);
    if (mode_ == ListViewMode::PlainList) {
        // cancel() drops the run, so its finished() never comes. Calling passEnded directly still
        // emits passFinished, even when no pass was running.
        pass_.cancel();
        passEnded();
    } else {
        startPass();
    }
}

// Focus is read before anything is hidden, because hiding a focused widget moves focus elsewhere.
// Grid size depends on the mode's box, so it is recomputed here each time a thumbnail mode is
// shown.
void ThumbnailList::showMode()
{
    const bool report = mode_ == ListViewMode::PlainList;
    const bool user = mode_ == ListViewMode::UserThumbnails;
    const bool hadFocus = setup_.reportView->hasFocus() || iconView_->hasFocus();
    setup_.reportView->setVisible(report);
    iconView_->setVisible(!report && !user);
    if (userPage_)
        userPage_->setVisible(user);
    progressAction_->setVisible(!report);
    stop_->setVisible(!report);
    if (!report && !user) {
        const QSize cell = iconView_->itemDelegate()->sizeHint(QStyleOptionViewItem(), {});
        iconView_->setGridSize(cell + QSize(kCellMargin, kCellMargin));
        showCaptionColumn();
    }
    if (hadFocus)
        (report ? static_cast<QWidget*>(setup_.reportView) : iconView_)->setFocus();
    for (int m = 1; m <= 4; ++m) {
        if (buttons_[m])
            buttons_[m]->setChecked(m == int(mode_));
        if (menu_[m])
            menu_[m]->setChecked(m == int(mode_));
    }
}

// A thumbnail's caption is the row's first shown column, as in the report.
void ThumbnailList::showCaptionColumn()
{
    // The caption column is the first column in visual order that is not hidden. When every column
    // is hidden, the icon view keeps its current model column.
    const QHeaderView* header = setup_.reportView->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column)) {
            iconView_->setModelColumn(column);
            return;
        }
    }
}

void ThumbnailList::rowsReplaced()
{
    showCaptionColumn();
    // In the plain list no pass runs, but the stored pictures and maps belong to the old rows, so
    // they are cleared.
    if (mode_ == ListViewMode::PlainList) {
        cache_.reset();
        passRowOfRecord_.clear();
        drawn_.clear();
        return;
    }
    startPass();
}

void ThumbnailList::startPass()
{
    // Clearing the cache, the record map and the decoded pixmaps first means pictures of the
    // previous rows are never drawn against the new ones.
    cache_.reset();
    passRowOfRecord_.clear();
    drawn_.clear();
    const RecordTable& table = setup_.store->table();
    std::vector<ThumbnailSource> rows;
    rows.reserve(setup_.model->rows().size());
    for (int record : setup_.model->rows()) {
        passRowOfRecord_.insert(record, int(rows.size()));
        // A record outside the table still takes a pass row, with an empty source, so pass rows
        // stay aligned with the model's rows.
        if (record >= 0 && size_t(record) < table.size())
            rows.push_back({table[size_t(record)].text(Item::ISBN).toString(),
                            table[size_t(record)].text(Item::FrontCover).toString()});
        else
            rows.push_back({});
    }
    // In the user mode, the pass only locates covers to fill the image cache and hands back no
    // pictures to store.
    storing_ = mode_ != ListViewMode::UserThumbnails;
    const QColor background = iconView_->palette().color(QPalette::Base);
    Q_EMIT passStarted();
    pass_.start(std::move(rows), setup_.folders(), boxSize(), background, storing_);
    iconView_->viewport()->update();
}

void ThumbnailList::rowDone(int row, const QByteArray& bitmap)
{
    if (!storing_)
        return;
    // The cache accepts only the next row. For example, with 3 rows stored, only row 3 is
    // appended.
    if (row != cache_.positions().size())
        return;  // rows arrive in order; anything else belongs to an older pass
    cache_.appendRow(bitmap);
    iconView_->viewport()->update();  // only the rows in sight are drawn again
}

void ThumbnailList::passEnded()
{
    Q_EMIT passFinished();
}

qint64 ThumbnailList::positionOf(int row) const
{
    // Model row, then record, then pass row, then cache offset. A record missing from the map
    // gives -1, which thumbnailOf treats as having no picture.
    const int passRow = passRowOfRecord_.value(setup_.model->recordAt(row), -1);
    return cache_.positions().offsetOf(passRow);
}

QPixmap ThumbnailList::thumbnailOf(int row)
{
    const qint64 offset = positionOf(row);
    if (offset < 0)
        return {};
    // Decoded pixmaps are kept by cache offset, up to 400 entries, so repainting a row already
    // seen does not decode its BMP again.
    if (const QPixmap* known = drawn_.object(offset))
        return *known;
    const QPixmap pixmap = QPixmap::fromImage(imageFromBitmapFile(cache_.imageOf(passRowOfRecord_.value(
        setup_.model->recordAt(row), -1))));
    // A null pixmap is not kept, so such a row is tried again on every paint.
    if (!pixmap.isNull())
        drawn_.insert(offset, new QPixmap(pixmap));
    return pixmap;
}

}  // namespace quillery::gui
