#ifndef KELOPAGINGMODEL_H
#define KELOPAGINGMODEL_H

#include "kelotuvomodelcommon.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>

// What every paging list model shares: a window of rows, newest first, that a refresh replaces,
// paging down extends with older rows from the service and paging up with newer rows parked in
// the cache. Past the window's size, paging down parks the newest rows and paging up drops the
// oldest. A model gives its numbers, its rows, its cache and its request; the rules are here:
//
// - busy: true from sending a request (or reading parked rows) until its result was announced
//   or the request was cancelled; it is false again before the result code goes out, so a
//   code -1 after it means the reply could not be read;
// - a result that is not 200 changes no rows, and its records are deleted;
// - a refresh empties the cache table and sets the refresh time only when its 200 answer
//   arrives;
// - only the service ends the list: 40018, or an empty page that came with 200.
//
// A model's request: takeRequestType(type) (false for anything but the three types), then for
// a refresh startRefresh(), for paging down olderThan(); before sending or reading, setBusy(true)
// and emit its result signal with -1. Its result slot: takeResult() deletes a failed page and
// sets the end flags; applyPage() moves the window (after the model emptied its cache table for
// a refresh); finishResult() sets isReadingDB and ends busy; then the model emits its code.
class KeloPagingModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString reflashTime READ reflashTime NOTIFY reflashTimeChanged)
    Q_PROPERTY(bool isReadingDB READ isReadingDB NOTIFY readingDBChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    enum ERequireType { ERefresh = 0, EScrollUp = 1, EScrollDown = 2 };
    Q_ENUM(ERequireType)

    // The numbers that differ between models.
    struct Window
    {
        int pageSize;   // rows per request and per cache read
        int parkCount;  // newest rows parked when paging down passes maxRows
        int dropCount;  // oldest rows dropped when paging up passes maxRows
        int maxRows;    // the window's size
    };

    QString reflashTime() const { return m_reflashTime; }
    bool isReadingDB() const { return m_isReadingDB; }
    bool busy() const { return m_busy; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // "Tue Nov 30 15:49:25 +0800 2010" -> "2010 Nov 30 15:49:25"; "" for fewer than six parts.
    static QString changeToKeloTime(const QString &created_at);

public slots:
    // The request in flight was dropped: no answer will come.
    void requestCancelled();

signals:
    void reflashTimeChanged();
    void readingDBChanged();
    void busyChanged();

protected:
    KeloPagingModel(const Window &window, QObject *parent);

    bool takeRequestType(int type);
    // Opens both directions again; the request is a refresh from now.
    void startRefresh();
    // The max id that asks for rows older than lastId; false when nothing can be older.
    static bool olderThan(const QString &lastId, qint64 *maxId);
    void setBusy(bool busy);

    // Deletes the records of a failed result and sets the end flags; true when the page is to
    // be applied (a 200 answer).
    template <typename Item>
    bool takeResult(const QList<Item *> &page, int errorCode);
    // Inserts a 200 page into the rows for the current request type (a refresh replaces them)
    // and keeps the window: park(first, last) writes rows to the cache before they are dropped.
    template <typename Item, typename Park>
    void applyPage(QList<Item *> &rows, const QList<Item *> &page, Park park);
    void finishResult(bool parkedRowsLeft);
    // The rows were replaced by a refresh's answer: the refresh time becomes now.
    void refreshed();

    template <typename Item>
    void dropRows(QList<Item *> &rows, int first, int last);

    const Window m_window;
    QString m_reflashTime;
    bool m_isReachBottom = false;
    bool m_isReachTop = false;
    ERequireType m_requireType = ERefresh;
    bool m_isReadingDB = false;

private:
    void markEnd(int errorCode, bool pageEmpty);

    bool m_busy = false;
};

template <typename Item>
bool KeloPagingModel::takeResult(const QList<Item *> &page, int errorCode)
{
    markEnd(errorCode, page.isEmpty());
    if (errorCode == KeloNoError)
        return true;
    qDeleteAll(page);
    return false;
}

template <typename Item, typename Park>
void KeloPagingModel::applyPage(QList<Item *> &rows, const QList<Item *> &page, Park park)
{
    if (m_requireType == ERefresh) {
        refreshed();
        if (!rows.isEmpty())
            dropRows(rows, 0, rows.size() - 1);
    }

    const int insertPos = m_requireType == EScrollDown ? rows.size() : 0;
    if (!page.isEmpty()) {
        beginInsertRows(QModelIndex(), insertPos, insertPos + page.size() - 1);
        for (int i = 0; i < page.size(); ++i)
            rows.insert(insertPos + i, page.at(i));
        endInsertRows();
    }

    if (rows.size() <= m_window.maxRows)
        return;
    if (m_requireType == EScrollUp) {
        dropRows(rows, rows.size() - m_window.dropCount, rows.size() - 1);
        m_isReachBottom = false;
    } else if (m_requireType == EScrollDown) {
        park(0, m_window.parkCount - 1);
        dropRows(rows, 0, m_window.parkCount - 1);
        m_isReachTop = false;
    }
}

template <typename Item>
void KeloPagingModel::dropRows(QList<Item *> &rows, int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
    for (int row = last; row >= first; --row)
        delete rows.takeAt(row);
    endRemoveRows();
}

#endif
