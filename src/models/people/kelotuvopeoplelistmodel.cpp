/*
 * Runs the shared cursor-paged user list behind the friends and followers models. page() either
 * fetches through the facade with this list as asker or reads parked rows back from the cache
 * table, and both paths end in takeAnswer, which hands the rows to takePage. takePage keeps
 * m_cursorList and m_pageRows in step, parks top rows when paging down past the window, and drops
 * whole bottom pages when paging up. The cache table is created on the first paging call and
 * cleared on refresh and on destruction.
 */
#include "kelotuvopeoplelistmodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"

namespace {
// 20 people a page, read back and parked 20 at a time, at most 50 rows.
const KeloPagingModel::Window peopleWindow{20, 20, 20, 50};
}

KeloTuvoPeopleListModel::KeloTuvoPeopleListModel(const Operations &operations, QObject *parent)
    : KeloTuvoPostList<MessageItem>(peopleWindow, parent)
    , m_Model(KeloTuvoModel::GetInstance())
    , m_store(ListStore::GetInstance())
    , m_operations(operations)
{
}

KeloTuvoPeopleListModel::~KeloTuvoPeopleListModel()
{
    m_Model->dropRequestsOf(this);
    // m_pageNum is -1 until the first page() call creates the table, so a list that never paged
    // clears nothing.
    if (m_pageNum != -1)
        (m_store->*m_operations.clearTable)(m_pageNum);
}

QHash<int, QByteArray> KeloTuvoPeopleListModel::roleNames() const
{
    return {{ImageAddressRole, "imageAddress"},
            {SenderIdRole, "senderId"},
            {SenderNameRole, "senderName"},
            {IsVipRole, "isVip"},
            {BlogTextRole, "blogText"}};
}

QVariant KeloTuvoPeopleListModel::data(const QModelIndex &index, int role) const
{
    const MessageItem *item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case ImageAddressRole: return item->m_senderInfo.profile_image_url;
    case SenderIdRole: return item->m_senderInfo.id;
    case SenderNameRole: return item->m_senderInfo.screen_name;
    case IsVipRole: return item->m_senderInfo.verified;
    case BlogTextRole: return item->m_text;
    }
    return QVariant();
}

QString KeloTuvoPeopleListModel::userField(int row, QString UserProfile::*field) const
{
    // A row out of range gives an empty text instead of touching the list.
    if (row < 0 || row >= m_itemList->size())
        return QString("");
    return m_itemList->at(row)->m_senderInfo.*field;
}

bool KeloTuvoPeopleListModel::userVerified(int row) const
{
    if (row < 0 || row >= m_itemList->size())
        return true;
    return m_itemList->at(row)->m_senderInfo.verified;
}

void KeloTuvoPeopleListModel::page(int type, const QString &userId, int listKey)
{
    // Only the first call's listKey is used; later keys are ignored.
    if (m_pageNum == -1) {
        m_pageNum = listKey;
        (m_store->*m_operations.createTable)(m_pageNum);
    }
    if (!takeRequestType(type))
        return;
    switch (m_requireType) {
    case ERefresh:
        startRefresh();
        fetch(-1, userId);
        return;
    case EScrollDown:
        // Nothing is sent once the bottom is reached or the list is empty; otherwise the last
        // cursor asks for the next page.
        if (m_isReachBottom || m_itemList->isEmpty())
            return;
        fetch(m_cursorList.last(), userId);
        return;
    case EScrollUp: {
        // Allocated on the heap because takeAnswer deletes the container.
        auto *parked = new QList<MessageItem *>;
        (m_store->*m_operations.readParked)(*parked, m_window.pageSize, m_pageNum);
        // With nothing parked, paging up becomes a refresh from the first page.
        if (parked->isEmpty()) {
            delete parked;
            startRefresh();
            fetch(-1, userId);
            return;
        }
        setBusy(true);
        announce(-1);
        // Parked rows go through the same path as a service answer, with no error; the cursor 0 is
        // ignored because takePage leaves the cursors alone when paging up.
        takeAnswer(parked, 0, KeloNoError);
        return;
    }
    }
}

void KeloTuvoPeopleListModel::fetch(int cursor, const QString &userId)
{
    // A cursor of 0 sends nothing, and the list does not become busy.
    if (cursor == 0)
        return; // the service has no further page
    setBusy(true);
    announce(-1);
    (m_Model->*m_operations.fetch)(cursor, userId, m_window.pageSize, this);
}

void KeloTuvoPeopleListModel::takeAnswer(QList<MessageItem *> *list, int cursor, int errorCode)
{
    if (list && takeResult(*list, errorCode))
        takePage(*list, cursor);
    delete list;
    // Tells finishResult whether any rows are still parked in the cache table.
    finishResult((m_store->*m_operations.parkedCount)(m_pageNum) != 0);
    announce(errorCode);
}

void KeloTuvoPeopleListModel::takeServiceAnswer(QList<MessageItem *> *list, int cursor,
                                                int errorCode)
{
    const QObject *asker = m_Model->answering();
    // Answers without an asker are taken as well as this list's own.
    if (asker && asker != this)
        return;
    takeAnswer(list, cursor, errorCode);
}

void KeloTuvoPeopleListModel::stopListening()
{
    m_Model->dropRequestsOf(this);
    requestCancelled();
}

void KeloTuvoPeopleListModel::takePage(const QList<MessageItem *> &list, int cursor)
{
    // A reply without a next cursor has no page after it: 0 is the service's "no more".
    if (cursor == -1)
        cursor = 0;
    switch (m_requireType) {
    case ERefresh:
        removeAllItems();
        (m_store->*m_operations.clearTable)(m_pageNum);
        // For example, a refresh answered with cursor 57 and 20 rows leaves m_cursorList {-1, 57}
        // and m_pageRows {20}.
        m_cursorList = {-1, cursor};
        m_pageRows = {int(list.size())};
        break;
    case EScrollDown:
        // The new cursor fetches the page after this one, and its row count lets the page be
        // dropped whole later.
        m_cursorList.append(cursor);
        m_pageRows.append(list.size());
        break;
    case EScrollUp:
        break;
    }

    // Paging down appends at the bottom; refresh and paging up insert at the top.
    insertItems(m_requireType == EScrollDown ? m_itemList->size() : 0, list);

    if (m_requireType == EScrollUp) {
        // Whole pages leave at the bottom, with their cursors, until the window fits.
        while (m_itemList->size() > m_window.maxRows && m_pageRows.size() > 1) {
            // qMin guards against a recorded page larger than the rows left. For example, 70 rows
            // with m_pageRows {20, 20, 20} drop rows 50–69 and stop at 50.
            const int rows = qMin(m_pageRows.takeLast(), m_itemList->size());
            m_cursorList.removeLast();
            if (rows > 0)
                removeItems(m_itemList->size() - rows, m_itemList->size() - 1);
            m_isReachBottom = false; // they can be fetched again by paging down
        }
    } else if (m_requireType == EScrollDown && m_itemList->size() > m_window.maxRows) {
        (m_store->*m_operations.park)(*m_itemList, 0, m_window.parkCount - 1, m_pageNum);
        removeItems(0, m_window.parkCount - 1);
        m_isReachTop = false; // they can be brought back by paging up
    }
}

void KeloTuvoPeopleListModel::resetCursors()
{
    removeAllItems();
    // Keeps the -1 so that the next fetch asks for the first page.
    m_cursorList = {-1};
    m_pageRows.clear();
}
