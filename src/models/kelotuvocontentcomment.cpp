#include "kelotuvocontentcomment.h"

#include "kelotuvomodel.h"

namespace {
constexpr int pageSize = 10;
constexpr int windowSize = 50;
}

KeloTuvoContentComment::KeloTuvoContentComment(KeloTuvoModel *model, QObject *parent)
    : KeloTuvoPostList<CommentsItem>(parent)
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
            {HasMapRole, "hasMap"}};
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

void KeloTuvoContentComment::getContentCommentFromModel(qint64 commentId, int type)
{
    int page = 0;
    switch (type) {
    case ERefresh:
        stampReflashTime();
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
    default:
        return;
    }
    // Paging up while the window starts at page 1 sends nothing.
    if (page <= 0)
        return;
    // The answer is read as the kind of the request that was sent last.
    m_requireType = ERequireType(type);
    setBusy(true);
    emit getContentCommentResult(-1);
    m_Model->keloTuvoModelGetCommentById(commentId, pageSize, page);
}

void KeloTuvoContentComment::getCommentsByIdFinished(QList<CommentsItem *> *list, int errorCode)
{
    if (list) {
        if (errorCode == KeloNoError) {
            takePage(*list);
        } else {
            // A failure changes no rows; only the service saying so ends the list.
            if (errorCode == KeloError40018)
                reachEnd();
            qDeleteAll(*list);
        }
        delete list;
    }
    setReadingDB(false);
    setBusy(false);
    emit getContentCommentResult(errorCode);
}

void KeloTuvoContentComment::takePage(const QList<CommentsItem *> &list)
{
    if (m_requireType == ERefresh) {
        // The window starts again at page 1. Done on the answer, so that a failed refresh
        // leaves the window and its counters as they were.
        removeAllItems();
        pageNumForScrollUp = 0;
        pageNumForScrollDown = 2;
        m_isReachTop = false;
        m_isReachBottom = false;
    }

    insertItems(m_requireType == EScrollDown ? m_itemList->size() : 0, list);

    if (m_itemList->size() > windowSize) {
        if (m_requireType == EScrollDown) {
            removeItems(0, pageSize - 1);
            ++pageNumForScrollUp;
            m_isReachTop = false;
        } else if (m_requireType == EScrollUp) {
            removeItems(m_itemList->size() - pageSize, m_itemList->size() - 1);
            --pageNumForScrollDown;
            m_isReachBottom = false;
        }
    }

    if (list.isEmpty())
        reachEnd();
    else if (m_requireType == EScrollUp)
        --pageNumForScrollUp;
    else if (m_requireType == EScrollDown)
        ++pageNumForScrollDown;
}

void KeloTuvoContentComment::reachEnd()
{
    if (m_requireType != EScrollDown)
        m_isReachTop = true;
    if (m_requireType != EScrollUp)
        m_isReachBottom = true;
}
