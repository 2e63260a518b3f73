/*
 * Builds the followed-people list from the shared people list, giving it the facade's friend
 * request and the friend cache-table operations.
 */
#include "kelotuvofriendlistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

KeloTuvoFriendListModel::KeloTuvoFriendListModel(QObject *parent)
    : KeloTuvoPeopleListModel({&KeloTuvoModel::keloTuvoModelGetFriendList,
                               &ListStore::createFriendListTable, &ListStore::deleteFriendListTable,
                               &ListStore::writeFriendList, &ListStore::readFriendList,
                               &ListStore::getFriendPageCount},
                              parent)
{
    connectModel();
}

void KeloTuvoFriendListModel::connectModel()
{
    // UniqueConnection keeps a second connectModel(), after the one in the constructor, from
    // delivering each answer twice.
    connect(m_Model, &KeloTuvoModel::finishedGetFriendList,
            this, &KeloTuvoFriendListModel::getFriendList, Qt::UniqueConnection);
}

void KeloTuvoFriendListModel::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::finishedGetFriendList,
               this, &KeloTuvoFriendListModel::getFriendList);
    // Also drops this list's request in flight and clears busy, which disconnecting alone would
    // not do.
    stopListening();
}
