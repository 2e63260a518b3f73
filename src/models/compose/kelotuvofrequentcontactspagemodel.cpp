/*
 * Loads the recently mentioned contacts from the shared list store into the rows, records one
 * contact together with its index group, and counts the stored contacts.
 */
#include "kelotuvofrequentcontactspagemodel.h"

#include "liststore.h"

void KeloTuvoFrequentContactsPageModel::getFrequentContactsFromModel()
{
    QList<_contactItem *> rows;
    m_store->readContactFromDB(rows);
    replaceRows(rows);
}

void KeloTuvoFrequentContactsPageModel::setFrequentContactToModel(QString userNickName,
                                                                  QString imageUrl, bool isVip,
                                                                  QString id)
{
    m_store->writeContactToDB(
            _contactItem{userNickName, groupOf(userNickName), imageUrl, isVip, id});
}

// Counts the contacts in the store, not the rows shown.
int KeloTuvoFrequentContactsPageModel::getFrequentContactsCount()
{
    return m_store->getContactCount();
}
