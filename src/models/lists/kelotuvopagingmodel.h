#ifndef KELOTUVOPAGINGMODEL_H
#define KELOTUVOPAGINGMODEL_H

#include "kelotuvopostlist.h"

// A list that the service pages by id, newest first, with the window of KeloPagingModel: a
// refresh fetches the newest page; paging down fetches the page older than the last row;
// paging up brings parked rows back without a request and refreshes once none are parked.
//
// A model gives its numbers, the id its paging follows, and what is its own: the request, the
// cache table, its result signal and what a refresh's answer announces.
template <typename Item>
class KeloTuvoPagingModel : public KeloTuvoPostList<Item>
{
protected:
    KeloTuvoPagingModel(const KeloPagingModel::Window &window, QString Item::*id,
                        QObject *parent = nullptr)
        : KeloTuvoPostList<Item>(window, parent)
        , m_id(id)
    {
    }

    // Asks the service for a page: page 1 and max id 0 for the newest, page 0 and a max id
    // for the rows at or below it.
    virtual void requestPage(int page, qint64 maxId) = 0;
    // The model's result signal: -1 when a fetch starts, then the answer's code.
    virtual void announce(int code) = 0;
    // A refresh was answered with 200; the rows are about to be replaced by these.
    virtual void refreshAnswered(const QList<Item *> &) {}
    // The model's cache table.
    virtual void parkRows(int from, int to) = 0;
    virtual void readParked(QList<Item *> &list, const QString &afterId, int count) = 0;
    virtual void clearParked() = 0;
    virtual bool hasParked() = 0;

    // A paging call of the page: ERefresh, EScrollUp or EScrollDown; anything else is ignored.
    void page(int type);
    // The answer to the last request, or parked rows read back: takes the list container and
    // keeps or deletes the records.
    void takeAnswer(QList<Item *> *list, int errorCode);

private:
    QString Item::*m_id;
};

template <typename Item>
void KeloTuvoPagingModel<Item>::page(int type)
{
    if (!this->takeRequestType(type))
        return;
    const QList<Item *> &rows = *this->m_itemList;
    int page = 1;
    qint64 maxId = 0;
    switch (this->m_requireType) {
    case KeloPagingModel::ERefresh:
        this->startRefresh();
        break;
    case KeloPagingModel::EScrollDown:
        if (this->m_isReachBottom || rows.isEmpty() || !this->olderThan(rows.last()->*m_id, &maxId))
            return;
        page = 0;
        break;
    case KeloPagingModel::EScrollUp: {
        if (this->m_isReachTop || rows.isEmpty()) {
            this->startRefresh();
            break;
        }
        auto *parked = new QList<Item *>;
        readParked(*parked, rows.first()->*m_id, this->m_window.pageSize);
        if (!parked->isEmpty()) {
            this->setBusy(true);
            announce(-1);
            takeAnswer(parked, KeloNoError);
            return;
        }
        delete parked;
        this->startRefresh();
        break;
    }
    }
    this->setBusy(true);
    announce(-1);
    requestPage(page, maxId);
}

template <typename Item>
void KeloTuvoPagingModel<Item>::takeAnswer(QList<Item *> *list, int errorCode)
{
    if (list && this->takeResult(*list, errorCode)) {
        if (this->m_requireType == KeloPagingModel::ERefresh) {
            clearParked();
            refreshAnswered(*list);
        }
        this->applyPage(*this->m_itemList, *list, [this](int first, int last) { parkRows(first, last); });
    }
    delete list;
    this->finishResult(hasParked());
    announce(errorCode);
}

#endif
