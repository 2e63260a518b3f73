/*
 * Backs a contact picker. Each load clears the shown rows and refills them from the store's
 * contact table. Each contact written back gets a group label, computed from its nickname and the
 * tail text by pickerGroup with a ChineseCode helper. Index lookups return the name or id of a
 * shown row through fieldAt.
 */
#include "kelotuvofrequentcontactspagemodel.h"

#include "chinesecode.h"
#include "liststore.h"

KeloTuvoFrequentContactsPageModel::KeloTuvoFrequentContactsPageModel(KeloTuvoModel *model,
                                                                     ListStore *store,
                                                                     QObject *parent)
    : KeloTuvoPickerModel<_contactItem>(parent)
    , m_Model(model)
    , m_store(store)
    , m_chinesecode(new ChineseCode(this))
{
}

void KeloTuvoFrequentContactsPageModel::getFrequentContactsFromModel()
{
    // Cleared first, so that a reload does not add the stored contacts a second time.
    removeAllRows();
    QList<_contactItem *> rows;
    m_store->readContactFromDB(rows);
    showRows(rows);
}

void KeloTuvoFrequentContactsPageModel::setFrequentContactToModel(QString userNickName,
                                                                  QString imageUrl, bool isVip,
                                                                  QString id)
{
    // The group label is worked out now, from the tail text set at this moment; a later
    // setListTailText does not relabel contacts already stored.
    m_store->writeContactToDB(
            _contactItem{userNickName, getInitialLetter(userNickName), imageUrl, isVip, id});
}

QString KeloTuvoFrequentContactsPageModel::getContactByIndex(int index)
{
    // Reads from the rows shown by the last load, not from the store.
    return fieldAt(index, &_contactItem::name);
}

QString KeloTuvoFrequentContactsPageModel::getContactIDByIndex(int index)
{
    return fieldAt(index, &_contactItem::id);
}

void KeloTuvoFrequentContactsPageModel::selectContactItemFinished()
{
    emit selectContactItem();
}

void KeloTuvoFrequentContactsPageModel::setListHeaderText(QString header)
{
    m_header = header;
}

void KeloTuvoFrequentContactsPageModel::setListTailText(QString tail)
{
    m_tail = tail;
}

void KeloTuvoFrequentContactsPageModel::setRecentContact(QString recentContact)
{
    m_recentContact = recentContact;
}

int KeloTuvoFrequentContactsPageModel::getFrequentContactsCount()
{
    // Counts the stored contacts, so it can differ from the shown rows, e.g. after
    // removeAllItemList or before the first load.
    return m_store->getContactCount();
}

void KeloTuvoFrequentContactsPageModel::removeAllItemList()
{
    removeAllRows();
}

QString KeloTuvoFrequentContactsPageModel::getInitialLetter(const QString &name)
{
    return pickerGroup(m_chinesecode, name, m_tail);
}
