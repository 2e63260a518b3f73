/*
 * Fills the contact picker from the stored contacts. Each search drops all rows, lets ListStore
 * add the contacts matching the typed text, adds rows of its own, and shows the result in one
 * insertion. It then emits reflashCountChanged so that reflashCount is read again. The index
 * getters return the name, id or alpha of a row, or empty text past the rows.
 */
#include "kelotuvosearchcontactspagemodel.h"

#include "kelotuvolog.h"
#include "liststore.h"

namespace {
constexpr int mentionSearch = 0;
}

KeloTuvoSearchContactsPageModel::KeloTuvoSearchContactsPageModel(KeloTuvoModel *model,
                                                                 ListStore *store, QObject *parent)
    : KeloTuvoPickerModel<_contactItem>(parent)
    , m_Model(model)
    , m_store(store)
{
}

bool KeloTuvoSearchContactsPageModel::searchContactFromModel(QString contactText, int type,
                                                             QString defaultText)
{
    qCDebug(lcKelo) << "contactText:" << contactText << "defaultText:" << defaultText;
    // The old rows go first, since showRows expects a model with no rows.
    removeAllRows();
    QList<_contactItem *> rows;
    // Empty text asks the store for nothing, so only the tail row is shown.
    if (!contactText.isEmpty())
        m_store->searchContactFromDB(rows, contactText);

    bool found = false;
    // Searches of any other type show only the matches and the tail.
    if (type == mentionSearch) {
        if (!rows.isEmpty()) {
            // The typed text can be mentioned as it is, above the matches.
            rows.prepend(new _contactItem{contactText, QString(), QString(), false, QString()});
            found = true;
        } else if (!contactText.isEmpty()) {
            const QString name = defaultText.isEmpty() ? contactText : defaultText;
            rows.append(new _contactItem{name, QStringLiteral("@"), QString(), false, QString()});
        }
    }
    // The tail row ends every result. A mention search for "ab" with two matches gives four rows:
    // "ab", the two matches, then the tail.
    rows.append(new _contactItem{m_tail, QStringLiteral("$"), QString(), false, QString()});
    showRows(rows);
    emit reflashCountChanged();
    return found;
}

QString KeloTuvoSearchContactsPageModel::getContactByIndex(int index)
{
    return fieldAt(index, &_contactItem::name);
}

QString KeloTuvoSearchContactsPageModel::getContactIDByIndex(int index)
{
    return fieldAt(index, &_contactItem::id);
}

QString KeloTuvoSearchContactsPageModel::getContactGroupByIndex(int index)
{
    return fieldAt(index, &_contactItem::alpha);
}

void KeloTuvoSearchContactsPageModel::selectContactItemFinished()
{
    emit selectContactItem();
}

void KeloTuvoSearchContactsPageModel::setListTailText(QString tail)
{
    m_tail = tail;
}

int KeloTuvoSearchContactsPageModel::getCount()
{
    return rowCount();
}

void KeloTuvoSearchContactsPageModel::removeAllItemList()
{
    removeAllRows();
    emit reflashCountChanged();
}
