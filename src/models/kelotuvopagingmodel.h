#ifndef KELOTUVOPAGINGMODEL_H
#define KELOTUVOPAGINGMODEL_H

#include "kelotuvomodelcommon.h"
#include "kelotuvopostlist.h"

// A window of at most 50 rows over a list that the service pages by id, newest first. A
// refresh fetches the newest page; paging down fetches the page older than the last row and,
// beyond 50 rows, parks the newest page of rows in the model's cache table; paging up brings
// parked rows back without a request and refreshes once none are parked.
//
// A model gives its numbers (rows per page, the id its paging follows) and what is its own:
// the request, the cache table, its result signal and what a refresh announces.
//
// Failures keep what is shown: an answer whose code is not 200 changes no rows, a refresh
// empties the cache table only when its answer arrives, and only the service ends a list
// (40018, or an empty page that came with 200).
template <typename Item>
class KeloTuvoPagingModel : public KeloTuvoPostList<Item>
{
public:
    struct Rules
    {
        int pageSize;               // rows per request, per cache read and per parked block
        QString Item::*id;          // the id that max id and the cache read follow
    };

protected:
    static constexpr int windowSize = 50;

    explicit KeloTuvoPagingModel(Rules rules, QObject *parent = nullptr)
        : KeloTuvoPostList<Item>(parent)
        , m_rules(rules)
    {
    }

    // Asks the service for a page: page 1 and max id 0 for the newest, page 0 and a max id
    // for the rows at or below it.
    virtual void requestPage(int page, qint64 maxId) = 0;
    // The model's result signal: -1 when a fetch starts, then the answer's code.
    virtual void announce(int code) = 0;
    // A refresh was answered; the rows are about to be replaced by these.
    virtual void refreshed(const QList<Item *> &) {}
    // The model's cache table.
    virtual void parkRows(int from, int to) = 0;
    virtual void readParked(QList<Item *> &list, const QString &afterId, int count) = 0;
    virtual void clearParked() = 0;
    virtual bool hasParked() = 0;

    // A paging call of the page: ERefresh, EScrollUp or EScrollDown; anything else is ignored.
    void page(int type);
    // The answer to the last request, or parked rows read back; deletes the list container and
    // takes or deletes the records.
    void takeResult(QList<Item *> *list, int errorCode);

    bool m_isReachBottom = false;
    bool m_isReachTop = false;
    KeloTuvoListModel::ERequireType m_requireType = KeloTuvoListModel::ERefresh;

private:
    void refresh();
    void send(KeloTuvoListModel::ERequireType type, int page, qint64 maxId);
    void takePage(const QList<Item *> &list);
    void reachEnd();

    Rules m_rules;
};

template <typename Item>
void KeloTuvoPagingModel<Item>::page(int type)
{
    QList<Item *> &rows = *this->m_itemList;
    switch (type) {
    case KeloTuvoListModel::ERefresh:
        refresh();
        return;
    case KeloTuvoListModel::EScrollDown: {
        if (m_isReachBottom || rows.isEmpty())
            return;
        // Ids are positive: nothing is older than id 1, and a max id of 0 would mean none.
        const qint64 lastId = (rows.last()->*m_rules.id).toLongLong();
        if (lastId <= 1)
            return;
        send(KeloTuvoListModel::EScrollDown, 0, lastId - 1);
        return;
    }
    case KeloTuvoListModel::EScrollUp: {
        if (m_isReachTop || rows.isEmpty()) {
            refresh();
            return;
        }
        auto *parked = new QList<Item *>;
        readParked(*parked, rows.first()->*m_rules.id, m_rules.pageSize);
        if (parked->isEmpty()) {
            delete parked;
            refresh();
            return;
        }
        m_requireType = KeloTuvoListModel::EScrollUp;
        this->setBusy(true);
        announce(-1);
        takeResult(parked, KeloNoError);
        return;
    }
    }
}

template <typename Item>
void KeloTuvoPagingModel<Item>::refresh()
{
    this->stampReflashTime();
    send(KeloTuvoListModel::ERefresh, 1, 0);
}

template <typename Item>
void KeloTuvoPagingModel<Item>::send(KeloTuvoListModel::ERequireType type, int page, qint64 maxId)
{
    // The answer is read as the kind of the request that was sent last.
    m_requireType = type;
    this->setBusy(true);
    announce(-1);
    requestPage(page, maxId);
}

template <typename Item>
void KeloTuvoPagingModel<Item>::takeResult(QList<Item *> *list, int errorCode)
{
    if (list) {
        if (errorCode == KeloNoError) {
            takePage(*list);
        } else {
            if (errorCode == KeloError40018)
                reachEnd();
            qDeleteAll(*list);
        }
        delete list;
    }
    this->setReadingDB(hasParked());
    this->setBusy(false);
    announce(errorCode);
}

template <typename Item>
void KeloTuvoPagingModel<Item>::takePage(const QList<Item *> &list)
{
    QList<Item *> &rows = *this->m_itemList;
    if (m_requireType == KeloTuvoListModel::ERefresh) {
        refreshed(list);
        this->removeAllItems();
        clearParked();
        m_isReachTop = false;
        m_isReachBottom = false;
    }

    this->insertItems(m_requireType == KeloTuvoListModel::EScrollDown ? rows.size() : 0, list);

    if (rows.size() > windowSize) {
        if (m_requireType == KeloTuvoListModel::EScrollUp) {
            this->removeItems(rows.size() - m_rules.pageSize, rows.size() - 1);
            m_isReachBottom = false; // they can be fetched again by paging down
        } else if (m_requireType == KeloTuvoListModel::EScrollDown) {
            parkRows(0, m_rules.pageSize - 1);
            this->removeItems(0, m_rules.pageSize - 1);
            m_isReachTop = false; // they can be brought back by paging up
        }
    }

    if (list.isEmpty())
        reachEnd();
}

template <typename Item>
void KeloTuvoPagingModel<Item>::reachEnd()
{
    if (m_requireType != KeloTuvoListModel::EScrollDown)
        m_isReachTop = true;
    if (m_requireType != KeloTuvoListModel::EScrollUp)
        m_isReachBottom = true;
}

#endif
