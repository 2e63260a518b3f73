/*
 * Builds the followers list from the shared people list, giving it the facade's follower request
 * and the follower cache-table operations.
 */
#include "kelotuvofanlistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

KeloTuvoFanListModel::KeloTuvoFanListModel(QObject *parent)
    : KeloTuvoPeopleListModel({&KeloTuvoModel::keloTuvoModelGetFanList,
                               &ListStore::createFanListTable, &ListStore::deleteFanListTable,
                               &ListStore::writeFanList, &ListStore::readFanList,
                               &ListStore::getFanPageCount},
                              parent)
{
    connectModel();
}

void KeloTuvoFanListModel::connectModel()
{
    // UniqueConnection lets connectModel() be called again after the constructor's call without
    // each answer arriving twice.
    connect(m_Model, &KeloTuvoModel::finishedGetFanList,
            this, &KeloTuvoFanListModel::getFanList, Qt::UniqueConnection);
}

void KeloTuvoFanListModel::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::finishedGetFanList,
               this, &KeloTuvoFanListModel::getFanList);
    stopListening();
}
