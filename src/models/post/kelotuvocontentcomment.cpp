#include "kelotuvocontentcomment.h"

#include "kelotuvoid.h"
#include "kelotuvomodel.h"
#include "rowroles.h"

namespace {
// Whole service pages of ten comments, at most five of them. Comments are not cached: the page
// that leaves the window is dropped, not parked.
constexpr KeloPagingModel::Window commentWindow{10, 10, 10, 50};

// The numbers the post page's comments were written against; 37 is not used.
const RoleTable &roles()
{
    static const RoleTable table{
        RowField::Image, RowField::UserNickName, RowField::HasPic, RowField::IsVip,
        RowField::Unused, RowField::UntilTime, RowField::TuvoContent, RowField::ForwardContent,
        RowField::FromPlat, RowField::ForwardCount, RowField::CommentCount,
        RowField::StatusOrilPic, RowField::StatusThumbnailPic, RowField::ForwardOrilPic,
        RowField::ForwardThumbnailPic, RowField::HasMap, RowField::ServiceTime};
    return table;
}
}

KeloTuvoContentComment::KeloTuvoContentComment(KeloTuvoModel *model, QObject *parent)
    : KeloTuvoPostList<CommentsItem>(commentWindow, parent)
    , m_Model(model)
{
    connect(m_Model, &KeloTuvoModel::finishedCommentsById,
            this, &KeloTuvoContentComment::getCommentsByIdFinished);
}

QHash<int, QByteArray> KeloTuvoContentComment::roleNames() const
{
    return roles().names();
}

QVariant KeloTuvoContentComment::data(const QModelIndex &index, int role) const
{
    const CommentsItem *item = itemAt(index);
    if (!item)
        return QVariant();
    const RowField field = roles().field(role);
    // A comment of the post shown forwards nothing of its own.
    return field == RowField::ForwardContent ? QVariant(QString("")) : commentValue(*item, field);
}

void KeloTuvoContentComment::getContentCommentFromModel(const QString &commentId, int type)
{
    qint64 postId = 0;
    if (!KeloTuvoId::fromText(commentId, &postId)) {
        emit getContentCommentResult(KeloError40031);
        return;
    }
    if (!takeRequestType(type))
        return;
    int page = 0;
    switch (m_requireType) {
    case ERefresh:
        startRefresh();
        page = 1;
        break;
    case EScrollUp:
        if (!m_isReachTop && !m_itemList->isEmpty())
            page = pageNumForScrollUp;
        break;
    case EScrollDown:
        if (!m_isReachBottom && !m_itemList->isEmpty())
            page = pageNumForScrollDown;
        break;
    }
    // Paging up while the window starts at page 1 sends nothing.
    if (page <= 0)
        return;
    setBusy(true);
    emit getContentCommentResult(-1);
    m_Model->keloTuvoModelGetCommentById(postId, m_window.pageSize, page);
}

void KeloTuvoContentComment::getCommentsByIdFinished(QList<CommentsItem *> *list, int errorCode)
{
    if (list && takeResult(*list, errorCode))
        takePage(*list);
    delete list;
    finishResult(false);
    emit getContentCommentResult(errorCode);
}

void KeloTuvoContentComment::takePage(const QList<CommentsItem *> &list)
{
    if (m_requireType == ERefresh) {
        // The window starts again at page 1. Done on the answer, so that a failed refresh
        // leaves the window and its counters as they were.
        pageNumForScrollUp = 0;
        pageNumForScrollDown = 2;
    }
    const bool passesWindow = m_requireType != ERefresh
            && m_itemList->size() + list.size() > m_window.maxRows;
    applyPage(*m_itemList, list, [](int, int) {});
    if (passesWindow && m_requireType == EScrollDown)
        ++pageNumForScrollUp;   // the first page left at the top
    else if (passesWindow && m_requireType == EScrollUp)
        --pageNumForScrollDown; // the last page left at the bottom

    if (list.isEmpty())
        return;
    if (m_requireType == EScrollUp)
        --pageNumForScrollUp;
    else if (m_requireType == EScrollDown)
        ++pageNumForScrollDown;
}
