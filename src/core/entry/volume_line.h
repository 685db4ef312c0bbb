#pragma once
// The one way a volume typed by hand becomes a collection line: the entry
// form and quillery-cli's add and edit both build their lines here.

#include "app/user_messages.h"
#include "browse/title_rows.h"
#include "entry/entry_items.h"

#include <QString>

namespace quillery {

// The line of the form's fields: CR LF in multi-line fields as "$$", quotes
// and commas replaced by "”" and "，", every value trimmed.
QString FormLineGet(const VolumeFields& fields);

// The 13 title identity items of the form, quotes and commas replaced, not
// trimmed, as comma text: what tells whether a save changed the title.
QString TitleKeyGet(const VolumeFields& fields);

// The line of a stored sibling volume with every grouped item taken from
// the form.
QString SiblingLineGet(const TBase& sibling, const VolumeFields& form, const TitleIdentity& identity);

// Brings typed fields into their stored form as a save does: the title
// trimmed, the author names and readings in their one form
// (normaliseNamesAndReadings), an empty volume designation replaced by the single-volume marker,
// the ten dates normalised (warnings through `messages`; a rejected date is
// cleared). Returns FormLineGet of the result; `fields` holds it too so the
// form's controls can show what was stored.
// `formNamesAndReadings` false leaves the names and readings as they are
// (the command line's edit forms only the items it was given).
QString prepareVolumeForSave(VolumeFields& fields, const QString& singleVolumeMarker, UserMessages& messages,
                             bool bulkRegistrationPageShown = false, bool formNamesAndReadings = true);

// `text` without characters up to U+0020 at either end.
QString trimmedOfControls(const QString& text);

// The single-volume marker of a data folder (ItemName.ini "BaseSub" 5).
QString singleVolumeMarker(const QString& itemNamesPath);

}  // namespace quillery
