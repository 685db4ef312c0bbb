/*
 * Loads a collection file once through a store that keeps its first error message instead of
 * showing it, then indexes each row's code without hyphens: codes of digits only as sorted packed
 * numbers, any other code in a hash. volumesWithCode packs a query the same way, so both sides
 * must go through numericCode.
 */
#include "pocket/pocket_catalogue.h"

#include "app/app_host.h"
#include "app/user_messages.h"
#include "collection/collection_store.h"
#include "search/search_index.h"

#include <algorithm>
#include <optional>

namespace quillery {
namespace {

// Keeps the loader's error text instead of showing it.
class KeptMessages : public UserMessages {
public:
    // Every question gets affirmativeAnswer for its buttons, with no user asked.
    MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons) override
    {
        if (kind == MessageKind::Error && error.isEmpty())
            error = text;
        return affirmativeAnswer(buttons);
    }
    QString error;
};

// A code of up to 17 ASCII digits as one number; the length is kept in the
// low bits so that leading zeros still tell codes apart.
std::optional<quint64> numericCode(QStringView code)
{
    if (code.isEmpty() || code.size() > 17)
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : code) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + quint64(c.unicode() - u'0');
    }
    // Example: "0123" gives 123 × 32 + 4 = 3940, while "123" gives 3939. Seventeen nines times 32
    // plus 17 still fits in 64 bits.
    return value * 32 + quint64(code.size());
}

}  // namespace

struct PocketCatalogue::Loaded {
    KeptMessages messages;
    NullAppHost host;
    CollectionStore store{messages, host};
};

PocketCatalogue::PocketCatalogue() : m_loaded(std::make_unique<Loaded>()) {}
PocketCatalogue::~PocketCatalogue() = default;

std::shared_ptr<const PocketCatalogue> PocketCatalogue::load(const QString& collectionPath, QString* error)
{
    std::shared_ptr<PocketCatalogue> catalogue(new PocketCatalogue);
    catalogue->m_identity = FileIdentity::of(collectionPath);
    CollectionStore& store = catalogue->m_loaded->store;
    store.setCollectionPath(collectionPath);
    if (!store.LoadCollection()) {
        if (error)
            *error = catalogue->m_loaded->messages.error;
        return nullptr;
    }
    catalogue->indexCodes();
    catalogue->m_searchText = PocketSearchText(catalogue->table());
    return catalogue;
}

const RecordTable& PocketCatalogue::table() const
{
    return m_loaded->store.table();
}

void PocketCatalogue::indexCodes()
{
    const RecordTable& records = table();
    m_numericCodes.reserve(records.size());
    // Rows whose code is empty are in neither index.
    for (size_t r = 0; r < records.size(); ++r) {
        const QString code = codeWithoutHyphens(records[r].text(Item::ISBN));
        if (const auto number = numericCode(code))
            m_numericCodes.emplace_back(*number, int(r));
        else if (!code.isEmpty())
            m_otherCodes[code].append(int(r));
    }
    // Sorting the pairs orders them by number, then by row, so equal codes come out in collection
    // order.
    std::sort(m_numericCodes.begin(), m_numericCodes.end());
}

QList<int> PocketCatalogue::volumesWithCode(const QString& code) const
{
    QList<int> found;
    if (const auto number = numericCode(code)) {
        // Row -1 is below every row, so the search lands on the first pair with this number.
        auto it = std::lower_bound(m_numericCodes.begin(), m_numericCodes.end(), std::pair<quint64, int>(*number, -1));
        for (; it != m_numericCodes.end() && it->first == *number; ++it)
            found.append(it->second);
        return found;
    }
    // A code in neither index gives an empty list.
    return m_otherCodes.value(code);
}

}  // namespace quillery
