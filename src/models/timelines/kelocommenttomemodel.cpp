/*
 * Feeds the comments-to-me list from the facade's finishedComments signal into the shared paging
 * base, which decides what to request, park and read back. This class supplies the request, the
 * parking calls on the comments-to-me table of the list store, and the row values looked up
 * through the role table.
 */
#include "kelocommenttomemodel.h"

#include "kelotuvomodel.h"
#include "liststore.h"
#include "qfilelogger.h"
#include "rowroles.h"

namespace {
// Ten comments per request and per cache read, parked and dropped ten at a time past 50.
constexpr KeloPagingModel::Window commentsWindow{10, 10, 10, 50};
// Sent with clearUnread once a refresh is answered.
constexpr int commentsUnread = 1;

// The numbers the comments-to-me page was written against; "serviceTime" is the comment's time
// whole.
const RoleTable &roles()
{
    static const RoleTable table{
        RowField::Image, RowField::UserNickName, RowField::UserId, RowField::HasPic,
        RowField::IsVip, RowField::UntilTime, RowField::TuvoContent, RowField::ForwardContent,
        RowField::FromPlat, RowField::ForwardCount, RowField::CommentCount,
        RowField::StatusOrilPic, RowField::StatusThumbnailPic, RowField::ForwardOrilPic,
        RowField::ForwardThumbnailPic, RowField::HasMap, RowField::ServiceTime};
    return table;
}
}

KeloCommentToMeModel::KeloCommentToMeModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : KeloTuvoPagingModel<CommentsItem>(commentsWindow, &CommentsItem::commentsId, parent)
    , m_Model(model)
    , m_store(store)
{
    // The table exists before the base can park rows into it.
    m_store->createCommentToMeTable();
    connect(m_Model, &KeloTuvoModel::finishedComments,
            this, &KeloCommentToMeModel::getCommentToMeFinished);
}

QHash<int, QByteArray> KeloCommentToMeModel::roleNames() const
{
    return roles().names();
}

QVariant KeloCommentToMeModel::data(const QModelIndex &index, int role) const
{
    // When itemAt gives no item, the role has no value and an empty QVariant is returned.
    const CommentsItem *item = itemAt(index);
    return item ? commentValue(*item, roles().field(role)) : QVariant();
}

QString KeloCommentToMeModel::textAt(int row, QString CommentsItem::*field) const
{
    // Out-of-range rows give an empty string instead of reading past the list.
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
    // list may be null; -1 is logged as its size then.
    QFileLogger().OutputLogInfo(__FILE__, __LINE__, __func__, "code %d, %d comments", errorCode,
                                list ? int(list->size()) : -1);
    takeAnswer(list, errorCode);
}

void KeloCommentToMeModel::requestPage(int page, qint64 maxId)
{
    // Asks for m_window.pageSize comments, 10 here, of the given page with the maxId the base
    // passes; the third argument is always 0.
    m_Model->keloTuvoModelGetComment(m_window.pageSize, page, 0, maxId);
}

void KeloCommentToMeModel::refreshAnswered(const QList<CommentsItem *> &)
{
    emit clearUnread(commentsUnread);
}

void KeloCommentToMeModel::parkRows(int from, int to)
{
    // Copies rows from..to of the current list into the table; which rows is the base's choice.
    m_store->writeCommentToMeList(*m_itemList, from, to);
}

void KeloCommentToMeModel::readParked(QList<CommentsItem *> &list, const QString &afterId, int count)
{
    // Reads up to count parked comments following afterId into list.
    m_store->readCommentToMeList(list, afterId, count);
}

void KeloCommentToMeModel::clearParked() { m_store->deleteCommentToMeTable(); }
bool KeloCommentToMeModel::hasParked() { return m_store->hasCommentToMeRows(); }
