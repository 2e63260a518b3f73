#include "kelotuvofavoriteslistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
// A page up reads back at most 20 parked rows; past 50 rows a page down parks the surplus.
constexpr KeloPagingModel::Window favoritesWindow{20, 0, 0, 50};
}

KeloTuvoFavoritesListModel::KeloTuvoFavoritesListModel(QObject *parent)
    : KeloTuvoPostList<UserTimelineItem>(favoritesWindow, parent)
    , m_Model(KeloTuvoModel::GetInstance())
    , m_store(ListStore::GetInstance())
{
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
    if (!takeRequestType(type))
        return;
    switch (m_requireType) {
    case ERefresh:
        send(1);
        break;
    case EScrollDown:
        if (!m_itemList->isEmpty() && pageNumForScrollDown >= 1)
            send(pageNumForScrollDown);
        break;
    case EScrollUp: {
        if (m_itemList->isEmpty())
            return;
        const int parked = m_store->getFavoritesCount();
        if (parked == 0)
            return;
        setBusy(true);
        emit getUserTimelineItemResult(-1);
        readCount = qMin(parked, m_window.pageSize);
        auto *list = new QList<UserTimelineItem *>;
        m_store->readMyFavoritesList(*list, readCount);
        getUserTimelineFinished(list, KeloNoError);
        break;
    }
    }
}

void KeloTuvoFavoritesListModel::send(int page)
{
    setBusy(true);
    emit getUserTimelineItemResult(-1);
    m_Model->keloTuvoModelGetMyFavorites(page);
}

void KeloTuvoFavoritesListModel::getUserTimelineFinished(QList<UserTimelineItem *> *list,
                                                         int errorCode)
{
    if (list && takeResult(*list, errorCode))
        takePage(*list);
    delete list;
    finishResult(m_store->hasFavoritesRows());
    emit getUserTimelineItemResult(errorCode);
}

void KeloTuvoFavoritesListModel::takePage(const QList<UserTimelineItem *> &list)
{
    switch (m_requireType) {
    case ERefresh:
        // The window starts again at page 1. Done on the answer, so that a failed refresh
        // leaves the rows, the parked rows and the next page as they were.
        removeAllItems();
        m_store->deleteMyFavoritesTable();
        refreshed();
        pageNumForScrollDown = 2;
        insertItems(0, list);
        break;
    case EScrollUp: {
        insertItems(0, list);
        // As many rows leave at the bottom as came back at the top.
        const int dropped = qMin(readCount, int(list.size()));
        if (dropped > 0)
            removeItems(m_itemList->size() - dropped, m_itemList->size() - 1);
        --pageNumForScrollDown;
        break;
    }
    case EScrollDown: {
        if (list.isEmpty())
            break;
        // A page up drops fewer rows than a page but makes the next page down ask for the
        // page again: rows shown already are not shown twice.
        QList<UserTimelineItem *> fresh;
        for (UserTimelineItem *item : list) {
            if (isShown(item->statusId))
                delete item;
            else
                fresh.append(item);
        }
        insertItems(m_itemList->size(), fresh);
        if (m_itemList->size() > m_window.maxRows) {
            const int surplus = m_itemList->size() - m_window.maxRows;
            for (int row = 0; row < surplus; ++row)
                m_store->writeMyFavoritesList(*m_itemList->at(row));
            removeItems(0, surplus - 1);
        }
        ++pageNumForScrollDown;
        break;
    }
    }
}

bool KeloTuvoFavoritesListModel::isShown(const QString &statusId) const
{
    for (const UserTimelineItem *item : qAsConst(*m_itemList)) {
        if (item->statusId == statusId)
            return true;
    }
    return false;
}

void KeloTuvoFavoritesListModel::clearMyFavorites()
{
    removeAllItems();
    m_store->deleteMyFavoritesTable();
}
