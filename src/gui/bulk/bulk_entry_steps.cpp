#include "bulk/bulk_entry_steps.h"

#include "bulk/bulk_lookup.h"
#include "collection/collection_store.h"
#include "collection/item_numbers.h"
#include "entry/entry_form.h"
#include "io/atomic_file.h"
#include "io/file_error.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

namespace quillery::gui {

BulkEntrySteps::BulkEntrySteps(FormFactory makeForm, EntryHost& mainHost, BulkPageView& view, UserMessages& messages,
                               QString exchangeFile)
    : makeForm_(std::move(makeForm)), host_(mainHost), view_(view), messages_(messages),
      exchangeFile_(std::move(exchangeFile))
{
}

void BulkEntrySteps::begin()
{
    // The form is made, shown and hidden at once: it lays itself out and
    // reads its settings as for the user, but stays out of sight.
    form_ = makeForm_(host_);
    form_->show();
    form_->hide();
}

void BulkEntrySteps::showPlugin(const LookupPlugin& plugin, int, int)
{
    view_.showPlugin(plugin.showName);
}

bool BulkEntrySteps::takeResults()
{
    if (!form_)
        return false;
    RecordTable found;
    if (!LoadExchangeRecords(exchangeFile_, found, messages_))
        return false;
    if (!found.empty())
        form_->ItemDLShow(found.front());
    return true;
}

bool BulkEntrySteps::nothingLeftToFill()
{
    return form_ && form_->fetchableFieldsFilled();
}

void BulkEntrySteps::endCode(const QString& code, const QList<PluginAttempt>& attempts)
{
    if (!form_)
        return;
    // A code read with the book's second bar code: its classification and
    // price fill the form as in the entry form's own lookup.
    form_->applyTwoRowBarcode(code);
    const bool found = !form_->fieldText(Item::Title).trimmed().isEmpty();
    if (found)
        form_->btnBaseSaveClick();
    form_->btnBaseNewClick();
    tally_.add(code, judgeCode(found, attempts));
}

void BulkEntrySteps::end()
{
    const QString result = bulkResultPath(exchangeFile_);
    // The rename replaces the exchange file in one step; with nothing saved
    // there is no result file, and an empty exchange file says so.
    if (!QFile::exists(result)) {
        if (const WriteResult written = writeFileAtomically(result, QByteArrayView()); !written)
            error_ = fileFailureMessage(QStringLiteral("一括登録の結果を保存できませんでした。"), result, written.error);
    }
    if (error_.isEmpty()
        && std::rename(QFile::encodeName(result).constData(), QFile::encodeName(exchangeFile_).constData()) != 0)
        error_ = fileFailureMessage(QStringLiteral("一括登録の結果を保存できませんでした。"), exchangeFile_,
                                    fileErrorReason(errno));
    if (error_.isEmpty())
        syncFolder(QFileInfo(exchangeFile_).absolutePath());
    if (form_)
        form_->discardAndClose();
    view_.showPlugin(QString());
}

}  // namespace quillery::gui
