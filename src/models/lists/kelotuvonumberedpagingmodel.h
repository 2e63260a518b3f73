#ifndef KELOTUVONUMBEREDPAGINGMODEL_H
#define KELOTUVONUMBEREDPAGINGMODEL_H

#include "kelotuvomodelcommon.h"
#include "kelotuvopostlist.h"

// A window of rows over a list that the service pages by page number. A refresh fetches page
// 1; paging down fetches the next page and, beyond the window's size, parks the surplus rows at
// the top in the model's cache table, one row at a time; paging up reads parked rows back to
// the top (a page's worth at most), drops as many at the bottom, and the next page down asks
// for the page it dropped; rows shown already are not shown twice. Paging up with nothing
// parked does nothing.
//
// A model gives its numbers (window's pageSize: rows read back at most; maxRows), the field
// that tells its rows apart, and what is its own: the request, the cache table, its result
// signal and the flags it keeps about the answers.
//
// Every request is answered on the result signal, also when it failed or found nothing. A
// failure keeps the rows, the parked rows and the next page (the shared rules of
// KeloPagingModel); a refresh that finds nothing empties the list, so that rows of an earlier
// search never stand under a new one; an empty page down changes nothing.
// The numbers of the search and followed-topics lists: ten rows a page and per read back, at
// most 50 shown.
inline constexpr KeloPagingModel::Window discoveryWindow{10, 0, 0, 50};

template <typename Item>
class KeloTuvoNumberedPagingModel : public KeloTuvoPostList<Item>
{
public:
    // The service page the next page down asks for.
    int scrollDownPage() const { return pageNumForScrollDown; }

protected:
    KeloTuvoNumberedPagingModel(const KeloPagingModel::Window &window, QString Item::*key,
                                QObject *parent)
        : KeloTuvoPostList<Item>(window, parent)
        , m_key(key)
    {
    }

    // Asks the service for a page.
    virtual void requestPage(int page) = 0;
    // The model's result signal: -1 when a fetch starts, then the answer's code.
    virtual void announce(int code) = 0;
    // Whether the start of a request is announced with -1.
    virtual bool announcesStart() const { return true; }
    // Whether paging down may ask the service, besides having rows.
    virtual bool mayPageDown() const { return true; }
    // An answer with a list arrived, before its rows are taken or dropped.
    virtual void answered(const QList<Item *> &, int) {}
    // The model's cache table.
    virtual void parkRow(const Item &item) = 0;
    virtual void readParked(QList<Item *> &list, int count) = 0;
    virtual int parkedCount() = 0;
    virtual bool hasParked() { return parkedCount() != 0; }
    virtual void clearParked() = 0;

    // A paging call of the page: ERefresh, EScrollUp or EScrollDown; anything else is ignored.
    void page(int type);
    // The answer to the last request, or parked rows read back; deletes the list container and
    // takes or deletes the records.
    void takeAnswer(QList<Item *> *list, int errorCode);

    int readCount = 0;              // rows read back by the last page up
    int pageNumForScrollDown = 2;

private:
    void send(int page);
    void takePage(const QList<Item *> &list);
    bool isShown(const Item &item) const;

    QString Item::*m_key;
};

template <typename Item>
void KeloTuvoNumberedPagingModel<Item>::page(int type)
{
    const QList<Item *> &rows = *this->m_itemList;
    // Paging calls that send nothing leave the kind of the request under way as it is.
    switch (type) {
    case KeloPagingModel::ERefresh:
        this->takeRequestType(type);
        send(1);
        return;
    case KeloPagingModel::EScrollDown:
        if (!rows.isEmpty() && pageNumForScrollDown >= 1 && mayPageDown()) {
            this->takeRequestType(type);
            send(pageNumForScrollDown);
        }
        return;
    case KeloPagingModel::EScrollUp: {
        if (rows.isEmpty())
            return;
        const int parked = parkedCount();
        if (parked == 0)
            return;
        this->takeRequestType(type);
        this->setBusy(true);
        announce(-1);
        readCount = qMin(parked, this->m_window.pageSize);
        auto *list = new QList<Item *>;
        readParked(*list, readCount);
        takeAnswer(list, KeloNoError);
        return;
    }
    }
}

template <typename Item>
void KeloTuvoNumberedPagingModel<Item>::send(int page)
{
    this->setBusy(true);
    if (announcesStart())
        announce(-1);
    requestPage(page);
}

template <typename Item>
void KeloTuvoNumberedPagingModel<Item>::takeAnswer(QList<Item *> *list, int errorCode)
{
    if (list) {
        answered(*list, errorCode);
        if (this->takeResult(*list, errorCode))
            takePage(*list);
        delete list;
    }
    this->finishResult(hasParked());
    announce(errorCode);
}

template <typename Item>
void KeloTuvoNumberedPagingModel<Item>::takePage(const QList<Item *> &list)
{
    QList<Item *> &rows = *this->m_itemList;
    switch (this->m_requireType) {
    case KeloPagingModel::ERefresh:
        // Done on the answer, so that a failed refresh leaves the rows, the parked rows and
        // the next page as they were.
        this->removeAllItems();
        clearParked();
        this->refreshed();
        pageNumForScrollDown = 2;
        this->insertItems(0, list);
        break;
    case KeloPagingModel::EScrollUp: {
        if (list.isEmpty())
            break;
        this->insertItems(0, list);
        // As many rows leave at the bottom as came back at the top; that page is asked for
        // again by the next page down.
        const int dropped = qMin(readCount, int(rows.size() - list.size()));
        if (dropped > 0)
            this->removeItems(rows.size() - dropped, rows.size() - 1);
        --pageNumForScrollDown;
        break;
    }
    case KeloPagingModel::EScrollDown: {
        if (list.isEmpty())
            break;
        // A page up that brought back less than a page makes the next page down ask for a
        // page that is partly shown.
        QList<Item *> fresh;
        for (Item *item : list) {
            if (isShown(*item))
                delete item;
            else
                fresh.append(item);
        }
        this->insertItems(rows.size(), fresh);
        const int maxRows = this->m_window.maxRows;
        if (rows.size() > maxRows) {
            const int surplus = rows.size() - maxRows;
            for (int row = 0; row < surplus; ++row)
                parkRow(*rows.at(row));
            this->removeItems(0, surplus - 1);
        }
        ++pageNumForScrollDown;
        break;
    }
    }
}

template <typename Item>
bool KeloTuvoNumberedPagingModel<Item>::isShown(const Item &item) const
{
    for (const Item *row : qAsConst(*this->m_itemList)) {
        if (row->*m_key == item.*m_key)
            return true;
    }
    return false;
}

#endif
