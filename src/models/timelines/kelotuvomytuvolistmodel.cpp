#include "kelotuvomytuvolistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
// Ten posts per request and per cache read, parked and dropped ten at a time past 50.
constexpr KeloPagingModel::Window postsWindow{10, 10, 10, 50};
}

KeloTuvoMyTuvoListModel::KeloTuvoMyTuvoListModel(QObject *parent)
    : KeloTuvoPagingModel<UserTimelineItem>(postsWindow, &UserTimelineItem::statusId, parent)
    , m_Model(KeloTuvoModel::GetInstance())
    , m_store(ListStore::GetInstance())
{
    connectModel();
}

QVariant KeloTuvoMyTuvoListModel::data(const QModelIndex &index, int role) const
{
    const UserTimelineItem *item = itemAt(index);
    return item ? postValueWithUserId(*item, role) : QVariant();
}

void KeloTuvoMyTuvoListModel::createDBTable()
{
    m_store = ListStore::GetInstance();
    m_store->createMyBlogTable(cacheKey());
}

void KeloTuvoMyTuvoListModel::connectModel()
{
    connect(m_Model, &KeloTuvoModel::userTimelinefinished, this, &KeloTuvoMyTuvoListModel::getUserTimelineFinished,
            Qt::UniqueConnection);
}

void KeloTuvoMyTuvoListModel::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::userTimelinefinished,
               this, &KeloTuvoMyTuvoListModel::getUserTimelineFinished);
    // An answer no longer reaches this instance: it waits for nothing.
    setBusy(false);
}

void KeloTuvoMyTuvoListModel::setUser(QString id, QString name)
{
    m_userId = id;
    m_userName = name;
}

void KeloTuvoMyTuvoListModel::setPageNum(int pageNum)
{
    m_pageNum = QString::number(pageNum);
}

void KeloTuvoMyTuvoListModel::clearMyTuvoModel()
{
    removeAllItems();
    m_store->deleteMyBlogTable(cacheKey());
}

void KeloTuvoMyTuvoListModel::requestPage(int page, qint64 maxId)
{
    m_Model->keloTuvoModelShowMyTuvo(m_userId, m_userName, m_window.pageSize, page, 0, maxId);
}

void KeloTuvoMyTuvoListModel::parkRows(int from, int to)
{
    m_store->writeMyBlogList(cacheKey(), *m_itemList, from, to);
}

void KeloTuvoMyTuvoListModel::readParked(QList<UserTimelineItem *> &list, const QString &afterId,
                                         int count)
{
    m_store->readMyBlogList(cacheKey(), list, afterId, count);
}

void KeloTuvoMyTuvoListModel::clearParked() { m_store->deleteMyBlogTable(cacheKey()); }
bool KeloTuvoMyTuvoListModel::hasParked() { return m_store->hasMyBlogRows(cacheKey()); }
