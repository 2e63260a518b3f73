/*
 * Pages through the comments others made on the user's posts, using the paging base's numbered and
 * max-id requests. page decides what to ask for, requestPage sends it, and takeAnswer takes the
 * answer back. Rows leaving the window are written to the comments-to-me table and read back after
 * a given row id. A refresh answer asks to clear the unread count of comments, and requests and
 * answers are logged to file.
 */
#include "kelocommenttomemodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"
#include "qfilelogger.h"

namespace {
// Ten comments per request and per cache read, parked and dropped ten at a time past 50.
constexpr KeloPagingModel::Window commentsWindow{10, 10, 10, 50};
// The kind passed to clearUnread for comments.
constexpr int commentsUnread = 1;
}

// Rows are keyed by comment id; the table is created before any request can park rows.
KeloCommentToMeModel::KeloCommentToMeModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : KeloTuvoPagingModel<CommentsItem>(commentsWindow, &CommentsItem::commentsId, parent)
    , m_Model(model)
    , m_store(store)
{
    m_store->createCommentToMeTable();
    connect(m_Model, &KeloTuvoModel::finishedComments,
            this, &KeloCommentToMeModel::getCommentToMeFinished);
}

QHash<int, QByteArray> KeloCommentToMeModel::roleNames() const
{
    return {{ImageRole, "image"},
            {UserNickNameRole, "userNickName"},
            {UserIdRole, "userId"},
            {HasPicRole, "hasPic"},
            {IsVipRole, "isVip"},
            {UntilTimeRole, "untilTime"},
            {TuvoContentRole, "tuvocontent"},
            {ForwardContentRole, "forwardcontent"},
            {FromPlatRole, "fromPlat"},
            {ForwardCountRole, "forwardCount"},
            {CommentCountRole, "commentCount"},
            {StatusOrilPicRole, "statusOrilPic"},
            {StatusThumbnailPicRole, "statusThumbnailPic"},
            {ForwardOrilPicRole, "forwardOrilPic"},
            {ForwardThumbnailPicRole, "forwardThumbnailPic"},
            {HasMapRole, "hasMap"},
            {ServiceTimeRole, "serviceTime"}};
}

QVariant KeloCommentToMeModel::data(const QModelIndex &index, int role) const
{
    const CommentsItem *item = itemAt(index);
    if (!item)
        return QVariant();
    // Fields a comment lacks get fixed values: false for pictures and map, 0 for counts, an empty
    // string for texts and picture links.
    switch (role) {
    case ImageRole: return item->profile_image_url;
    case UserNickNameRole: return item->name;
    case UserIdRole: return item->commentUserId;
    case IsVipRole: return item->isVerified;
    // The service time turned into display text; ServiceTimeRole gives it unchanged.
    case UntilTimeRole: return changeToKeloTime(item->created_at);
    case ServiceTimeRole: return item->created_at;
    case TuvoContentRole: return item->commentsText;
    case ForwardContentRole: return item->text; // the post commented on
    case HasPicRole:
    case HasMapRole:
        return false;
    case ForwardCountRole:
    case CommentCountRole:
        return 0;
    case FromPlatRole:
    case StatusOrilPicRole:
    case StatusThumbnailPicRole:
    case ForwardOrilPicRole:
    case ForwardThumbnailPicRole:
        return QString("");
    }
    return QVariant();
}

// field picks the text, for example &CommentsItem::commentsText; a row outside the list gives an
// empty string.
QString KeloCommentToMeModel::textAt(int row, QString CommentsItem::*field) const
{
    if (row < 0 || row >= m_itemList->size())
        return QString();
    return m_itemList->at(row)->*field;
}

void KeloCommentToMeModel::getKeloCommentToMeFromModel(int type)
{
    QFileLogger().OutputLogInfo(__FILE__, __LINE__, __func__, "start, type %d", type);
    page(type);
}

void KeloCommentToMeModel::getCommentToMeFinished(QList<CommentsItem *> *list, int errorCode)
{
    // The log shows -1 as the count when the list is null.
    QFileLogger().OutputLogInfo(__FILE__, __LINE__, __func__, "code %d, %d comments", errorCode,
                                list ? int(list->size()) : -1);
    takeAnswer(list, errorCode);
}

void KeloCommentToMeModel::requestPage(int page, qint64 maxId)
{
    // The page size comes from the window; page and maxId come from the base.
    m_Model->keloTuvoModelGetComment(m_window.pageSize, page, 0, maxId);
}

void KeloCommentToMeModel::refreshAnswered(const QList<CommentsItem *> &)
{
    // Ignores the rows and only asks for the comments unread count to be cleared.
    emit clearUnread(commentsUnread);
}

void KeloCommentToMeModel::parkRows(int from, int to)
{
    // The store writes the rows of the current list from from to to.
    m_store->writeCommentToMeList(*m_itemList, from, to);
}

void KeloCommentToMeModel::readParked(QList<CommentsItem *> &list, const QString &afterId, int count)
{
    // Reads up to count parked comments that follow the row with id afterId.
    m_store->readCommentToMeList(list, afterId, count);
}

void KeloCommentToMeModel::clearParked() { m_store->deleteCommentToMeTable(); }
// Whether the store holds any parked comment.
bool KeloCommentToMeModel::hasParked() { return m_store->hasCommentToMeRows(); }
