#ifndef KELOTUVOPEOPLELISTMODEL_H
#define KELOTUVOPEOPLELISTMODEL_H

#include "kelotuvopostlist.h"
#include "userrecords.h"

class KeloTuvoModel;
class ListStore;

// A list of users that the service pages by cursor, 20 at a time: the people somebody follows
// or the people who follow somebody. Each row is a user (m_senderInfo) with the user's latest
// post (m_text).
//
// A window of at most 50 rows: paging down fetches the page at the last cursor and, beyond 50
// rows, parks the top 20 rows in the model's own cache table (the list key given by the first
// call); paging up brings parked rows back without a request, the most recently parked first,
// and refreshes once none are parked. The cursors of the pages fetched are kept so that a page
// dropped at the bottom is fetched again with its own cursor. A cursor of 0 means the service
// has no further page.
//
// The rules of KeloPagingModel hold (busy, failures keep what is shown, only the service ends a
// list); the window is the model's own, because the bottom moves by cursor: rows leave it only
// as whole pages, with their cursors. A page that comes without a cursor is the last one.
//
// Several lists of one kind can exist at once (a page each): each asks as itself and takes only
// its own answers.
class KeloTuvoPeopleListModel : public KeloTuvoPostList<MessageItem>
{
public:
    enum Roles { ImageAddressRole = 33, SenderIdRole, SenderNameRole, IsVipRole, BlogTextRole };

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    // What differs between the friends and the followers list: the facade's request and the
    // cache table's operations.
    struct Operations
    {
        void (KeloTuvoModel::*fetch)(int cursor, QString userId, int count, const QObject *asker);
        void (ListStore::*createTable)(int listKey);
        bool (ListStore::*clearTable)(int listKey);
        void (ListStore::*park)(const QList<MessageItem *> &list, int from, int to, int listKey);
        void (ListStore::*readParked)(QList<MessageItem *> &list, int count, int listKey);
        int (ListStore::*parkedCount)(int listKey);
    };

    KeloTuvoPeopleListModel(const Operations &operations, QObject *parent);
    ~KeloTuvoPeopleListModel() override;

    // The model's result signal: -1 when a fetch starts, then the answer's code.
    virtual void announce(int code) = 0;

    // A paging call of the page (ERefresh, EScrollUp or EScrollDown) for the list of userId;
    // listKey names the cache table on the first call.
    void page(int type, const QString &userId, int listKey);
    // A page from the service, or parked rows read back; deletes the list container and takes
    // or deletes the records.
    void takeAnswer(QList<MessageItem *> *list, int cursor, int errorCode);
    // The facade's answer signal: another list's answer is left to that list.
    void takeServiceAnswer(QList<MessageItem *> *list, int cursor, int errorCode);
    // The page no longer listens: the request under way is dropped and the list is not busy.
    void stopListening();
    // Removes every row and forgets the cursors.
    void resetCursors();

    // A text field of a row's user; an empty text for a row that does not exist.
    QString userField(int row, QString UserProfile::*field) const;
    // Whether a row's user is verified; true for a row that does not exist.
    bool userVerified(int row) const;

    KeloTuvoModel *m_Model;
    ListStore *m_store;

private:
    void fetch(int cursor, const QString &userId);
    void takePage(const QList<MessageItem *> &list, int cursor);

    Operations m_operations;
    // The cursor of each page fetched, after the -1 that asks for the first; the last one asks
    // for the next page.
    QList<int> m_cursorList{-1};
    // The rows of each page fetched, in the order of m_cursorList: a page dropped at the bottom
    // is dropped whole, whatever its size, so that its cursor fetches exactly those rows again.
    QList<int> m_pageRows;
    int m_pageNum = -1;
};

#endif
