/*
 * Pages the user's favourites by page number through the shared facade and parks rows one at a
 * time in the favourites table of the shared list store. Unlike the mentions and comments lists it
 * can be disconnected from favoritesListFinished, which also clears busy.
 */
#include "kelotuvofavoriteslistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
// A page up reads back at most 20 parked rows; past 50 rows a page down parks the surplus.
constexpr KeloPagingModel::Window favoritesWindow{20, 0, 0, 50};
}

KeloTuvoFavoritesListModel::KeloTuvoFavoritesListModel(QObject *parent)
    : KeloTuvoNumberedPagingModel<UserTimelineItem>(favoritesWindow, &UserTimelineItem::statusId,
                                                    parent)
    , m_Model(KeloTuvoModel::GetInstance())
    , m_store(ListStore::GetInstance())
{
    // Table created before any row is parked.
    m_store->createMyFavoritesTable();
    connectModel();
}

QVariant KeloTuvoFavoritesListModel::data(const QModelIndex &index, int role) const
{
    const UserTimelineItem *item = itemAt(index);
    return item ? postValueWithUserId(*item, role) : QVariant();
}

void KeloTuvoFavoritesListModel::connectModel()
{
    // UniqueConnection keeps repeated connectModel calls from delivering an answer twice.
    connect(m_Model, &KeloTuvoModel::favoritesListFinished, this, &KeloTuvoFavoritesListModel::getUserTimelineFinished,
            Qt::UniqueConnection);
}

void KeloTuvoFavoritesListModel::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::favoritesListFinished,
               this, &KeloTuvoFavoritesListModel::getUserTimelineFinished);
    // An answer no longer reaches this instance: it waits for nothing.
    setBusy(false);
}

void KeloTuvoFavoritesListModel::getMyFavoritesFromModel(int type)
{
    page(type);
}

void KeloTuvoFavoritesListModel::requestPage(int page)
{
    // Only the page number goes to the facade.
    m_Model->keloTuvoModelGetMyFavorites(page);
}

void KeloTuvoFavoritesListModel::getUserTimelineFinished(QList<UserTimelineItem *> *list,
                                                         int errorCode)
{
    takeAnswer(list, errorCode);
}

void KeloTuvoFavoritesListModel::parkRow(const UserTimelineItem &item)
{
    // Parks a single row, where the id-paged lists park a range.
    m_store->writeMyFavoritesList(item);
}

void KeloTuvoFavoritesListModel::readParked(QList<UserTimelineItem *> &list, int count)
{
    m_store->readMyFavoritesList(list, count);
}

int KeloTuvoFavoritesListModel::parkedCount()
{
    return m_store->getFavoritesCount();
}

bool KeloTuvoFavoritesListModel::hasParked()
{
    return m_store->hasFavoritesRows();
}

void KeloTuvoFavoritesListModel::clearParked()
{
    m_store->deleteMyFavoritesTable();
}

void KeloTuvoFavoritesListModel::clearMyFavorites()
{
    // Drops the rows and then the table, so nothing parked is read back after the list is cleared.
    removeAllItems();
    m_store->deleteMyFavoritesTable();
}
