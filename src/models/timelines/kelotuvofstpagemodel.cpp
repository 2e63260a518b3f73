#include "kelotuvofstpagemodel.h"

#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
// Twenty posts per request and per cache read; beyond 50 rows the newest 20 are parked when
// paging down and the oldest 20 dropped when paging up.
constexpr KeloPagingModel::Window homeWindow{20, 20, 20, 50};
constexpr int homeTimelineUnread = 0;
}

KeloTuvoFstPageModel::KeloTuvoFstPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : KeloTuvoPagingModel<FriendsTimelineItem>(homeWindow, &FriendsTimelineItem::statusId, parent)
    , m_Model(model)
    , m_store(store)
{
    m_store->createFirstPageTable();
    connect(m_Model, &KeloTuvoModel::friendsTimelinefinished,
            this, &KeloTuvoFstPageModel::getFriendsTimeLineFinished);
}

QVariant KeloTuvoFstPageModel::data(const QModelIndex &index, int role) const
{
    const FriendsTimelineItem *item = itemAt(index);
    return item ? postValue(*item, role) : QVariant();
}

void KeloTuvoFstPageModel::requestPage(int page, qint64 maxId)
{
    m_Model->keloTuvoModelGetTweet(m_window.pageSize, page, 0, maxId);
}

void KeloTuvoFstPageModel::refreshAnswered(const QList<FriendsTimelineItem *> &page)
{
    m_firstItemId = page.isEmpty() ? -1 : page.first()->statusId.toLongLong();
    emit clearUnread(homeTimelineUnread);
}

void KeloTuvoFstPageModel::parkRows(int from, int to)
{
    m_store->writeFirstPageList(*m_itemList, from, to);
}

void KeloTuvoFstPageModel::readParked(QList<FriendsTimelineItem *> &list, const QString &afterId,
                                      int count)
{
    m_store->readFirstPageList(list, afterId, count);
}

void KeloTuvoFstPageModel::clearParked() { m_store->deleteFirstPageTable(); }
bool KeloTuvoFstPageModel::hasParked() { return m_store->hasFstPageRows(); }

QString KeloTuvoFstPageModel::getKeloStudusId(int aListIndex)
{
    const QString id = idAt(aListIndex, &FriendsTimelineItem::statusId);
    qCDebug(lcKelo) << "getKeloStudusId:" << id;
    return id;
}

void KeloTuvoFstPageModel::clearData()
{
    m_firstItemId = -1;
    removeAllItems();
}
