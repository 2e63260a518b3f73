/*
 * Shows the comments of one post in whole numbered pages of ten. pageNumForScrollUp and
 * pageNumForScrollDown hold the pages just above and just below a window of up to five pages. A
 * request asks for one of them, and takePage moves both once the answer's rows are in. The page
 * that leaves the window is dropped.
 */
#include "kelotuvocontentcomment.h"

#include "kelotuvoid.h"
#include "kelotuvomodel.h"

namespace {
// Whole service pages of ten comments, at most five of them. Comments are not cached: the page
// that leaves the window is dropped, not parked.
constexpr KeloPagingModel::Window commentWindow{10, 10, 10, 50};
}

// Comments are not cached, so no store is passed in.
KeloTuvoContentComment::KeloTuvoContentComment(KeloTuvoModel *model, QObject *parent)
    : KeloTuvoPostList<CommentsItem>(commentWindow, parent)
    , m_Model(model)
{
    connect(m_Model, &KeloTuvoModel::finishedCommentsById,
            this, &KeloTuvoContentComment::getCommentsByIdFinished);
}

QHash<int, QByteArray> KeloTuvoContentComment::roleNames() const
{
    return {{ImageRole, "image"},
            {UserNickNameRole, "userNickName"},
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

QVariant KeloTuvoContentComment::data(const QModelIndex &index, int role) const
{
    const CommentsItem *item = itemAt(index);
    if (!item)
        return QVariant();
    switch (role) {
    case ImageRole: return item->profile_image_url;
    case UserNickNameRole: return item->name;
    case IsVipRole: return item->isVerified;
    case UntilTimeRole: return changeToKeloTime(item->created_at);
    case ServiceTimeRole: return item->created_at;
    case TuvoContentRole: return item->commentsText;
    case HasPicRole:
    case HasMapRole:
        return false;
    case ForwardCountRole:
    case CommentCountRole:
        return 0;
    case ForwardContentRole:
    case FromPlatRole:
    case StatusOrilPicRole:
    case StatusThumbnailPicRole:
    case ForwardOrilPicRole:
    case ForwardThumbnailPicRole:
        return QString("");
    }
    return QVariant();
}

void KeloTuvoContentComment::getContentCommentFromModel(const QString &commentId, int type)
{
    qint64 postId = 0;
    // Text that is not a number gives 40031 at once, before takeRequestType, so no request type or
    // busy state is set.
    if (!KeloTuvoId::fromText(commentId, &postId)) {
        emit getContentCommentResult(KeloError40031);
        return;
    }
    // When takeRequestType refuses the type, nothing is sent and nothing is announced.
    if (!takeRequestType(type))
        return;
    int page = 0;
    switch (m_requireType) {
    case ERefresh:
        startRefresh();
        page = 1;
        break;
    case EScrollUp:
        // The page above the window, or 0 while the window starts at page 1.
        if (!m_isReachTop && !m_itemList->isEmpty())
            page = pageNumForScrollUp;
        break;
    case EScrollDown:
        // The page below the window; it is 2 after a refresh.
        if (!m_isReachBottom && !m_itemList->isEmpty())
            page = pageNumForScrollDown;
        break;
    }
    // Paging up while the window starts at page 1 sends nothing.
    if (page <= 0)
        return;
    setBusy(true);
    emit getContentCommentResult(-1);
    // The id sent is the number parsed from commentId.
    m_Model->keloTuvoModelGetCommentById(postId, m_window.pageSize, page);
}

void KeloTuvoContentComment::getCommentsByIdFinished(QList<CommentsItem *> *list, int errorCode)
{
    // A null or refused list leaves the rows and both counters as they were.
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
    // Measured before applyPage changes the list size. Example: 50 rows plus ten new ones pass the
    // window of 50; 20 plus ten do not. A refresh never counts as passing.
    const bool passesWindow = m_requireType != ERefresh
            && m_itemList->size() + list.size() > m_window.maxRows;
    // The park hook does nothing, so rows that leave the window are dropped, not stored.
    applyPage(*m_itemList, list, [](int, int) {});
    if (passesWindow && m_requireType == EScrollDown)
        ++pageNumForScrollUp;   // the first page left at the top
    else if (passesWindow && m_requireType == EScrollUp)
        --pageNumForScrollDown; // the last page left at the bottom

    // An empty answer adds no page, so the counters stay where they are.
    if (list.isEmpty())
        return;
    // Example: with pages 1 to 5 shown, up is 0 and down is 6. A page down to 6 passes the window,
    // so up becomes 1 and then down becomes 7. Paging up then asks for page 1 and passes again, so
    // down goes back to 6 and up back to 0.
    if (m_requireType == EScrollUp)
        --pageNumForScrollUp;
    else if (m_requireType == EScrollDown)
        ++pageNumForScrollDown;
}
