/*
 * Pages through the topics a user follows. The base asks for numbered pages through requestPage,
 * and answers come back through takeAnswer. answered then sets two flags the base reads: one stops
 * paging down after an empty or final answer, the other silences the start announcement after a
 * short page. Each instance parks its rows in a table named by its own number, fixed on the first
 * request.
 */
#include "kelotuvomytrendtopicsmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

// Rows are keyed by the topic text itself.
KeloTuvoMyTrendTopicsModel::KeloTuvoMyTrendTopicsModel(QObject *parent)
    : KeloTuvoNumberedPagingModel<MyTrendTopicItem>(discoveryWindow, &MyTrendTopicItem::hotWord, parent)
    , m_Model(KeloTuvoModel::GetInstance())
    , m_store(ListStore::GetInstance())
{
    connectModel();
}

QVariant KeloTuvoMyTrendTopicsModel::data(const QModelIndex &index, int role) const
{
    const MyTrendTopicItem *item = itemAt(index);
    return item && role == TopicNameRole ? QVariant(item->hotWord) : QVariant();
}

void KeloTuvoMyTrendTopicsModel::connectModel()
{
    connect(m_Model, &KeloTuvoModel::finishedMyTrendTopics,
            this, &KeloTuvoMyTrendTopicsModel::getMyTrendTopicsFinished, Qt::UniqueConnection);
}

void KeloTuvoMyTrendTopicsModel::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::finishedMyTrendTopics,
               this, &KeloTuvoMyTrendTopicsModel::getMyTrendTopicsFinished);
    // An answer no longer reaches this instance: it waits for nothing.
    setBusy(false);
}

void KeloTuvoMyTrendTopicsModel::getKeloMyTrendTopicFromModel(int type, QString user_id, int pagenum)
{
    // -1 means there has been no request yet. Example: a first call with pagenum 3 creates and
    // uses table 3; a later call with 5 still uses table 3.
    if (m_pageNum == -1) {
        m_pageNum = pagenum;
        m_store->createTrendTopicTable(m_pageNum);
    }
    // The user id is replaced on every call, so each request asks for the id passed last.
    m_userId = user_id;
    // Clearing the flag lets the next request be announced with -1 again.
    if (type == ERefresh)
        checkFlagMax = false;
    page(type);
}

void KeloTuvoMyTrendTopicsModel::requestPage(int page)
{
    m_Model->keloTuvoModelGetTrendTopicsList(m_userId, m_window.pageSize, page);
}

void KeloTuvoMyTrendTopicsModel::getMyTrendTopicsFinished(QList<MyTrendTopicItem *> *aListHotTrend,
                                                          int errorCode)
{
    takeAnswer(aListHotTrend, errorCode);
}

void KeloTuvoMyTrendTopicsModel::answered(const QList<MyTrendTopicItem *> &list, int errorCode)
{
    // Only the service ends the list: an empty answer that came with 200, or 40018.
    if (errorCode == KeloNoError) {
        // An answer with rows lets paging down go on; an empty one stops it.
        dataCheckExisted = list.isEmpty();
        // Example with a page size of 10: seven rows on a page down set the flag, ten clear it.
        // Other request types leave it as it is.
        if (m_requireType == EScrollDown)
            checkFlagMax = list.size() < m_window.pageSize;
    } else if (errorCode == KeloError40018) {
        // Any other error code changes neither flag.
        dataCheckExisted = true;
    }
}

QString KeloTuvoMyTrendTopicsModel::getTrendName(int aListIndex) const
{
    if (aListIndex < 0 || aListIndex >= m_itemList->size())
        return QString();
    return m_itemList->at(aListIndex)->hotWord;
}

void KeloTuvoMyTrendTopicsModel::deleteTableRecord(int pagenum)
{
    // Deletes the table of the number passed, which need not be this instance's own.
    m_store->deleteTrendTopicTable(pagenum);
}

void KeloTuvoMyTrendTopicsModel::parkRow(const MyTrendTopicItem &item)
{
    // Every park, read, count and clear goes to the table of this instance's number.
    m_store->addTrendTopicTable(item, m_pageNum);
}

void KeloTuvoMyTrendTopicsModel::readParked(QList<MyTrendTopicItem *> &list, int count)
{
    m_store->readTrendTopicTable(list, count, m_pageNum);
}

int KeloTuvoMyTrendTopicsModel::parkedCount()
{
    return m_store->getTrendTopicCount(m_pageNum);
}

void KeloTuvoMyTrendTopicsModel::clearParked()
{
    m_store->deleteTrendTopicTable(m_pageNum);
}
