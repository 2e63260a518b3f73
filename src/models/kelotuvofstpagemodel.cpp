/*
 * Drives the home timeline list. getKeloContentFromModel turns a paging request either into a
 * fetch through KeloTuvoModel or into a read of parked posts from the store's first-page table.
 * getFriendsTimeLineFinished takes every answer, from either source, into the row list through
 * takeResult and applyPage. A successful refresh answer empties the cache table, records the
 * newest post id and clears the unread count. The model owns its FriendsTimelineItem list and
 * every item in it, and data shows each post under the role names the page binds to.
 */
#include "kelotuvofstpagemodel.h"

#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "statusrecords.h"

#include <QRegularExpression>

namespace {
// Twenty posts per request and per cache read; beyond 50 rows the newest 20 are parked when
// paging down and the oldest 20 dropped when paging up.
constexpr KeloPagingModel::Window homeWindow{20, 20, 20, 50};
// The unread kind passed with clearUnread after a refresh.
constexpr int homeTimelineUnread = 0;
}

KeloTuvoFstPageModel::KeloTuvoFstPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : KeloPagingModel(homeWindow, parent)
    , m_itemList(new QList<FriendsTimelineItem *>)
    , m_Model(model)
    , m_store(store)
{
    // Made before any read or write of parked posts can happen.
    m_store->createFirstPageTable();
    // Service answers arrive here. Cache reads call the same slot directly, so both paths share
    // one finish step.
    connect(m_Model, &KeloTuvoModel::friendsTimelinefinished,
            this, &KeloTuvoFstPageModel::getFriendsTimeLineFinished);
}

KeloTuvoFstPageModel::~KeloTuvoFstPageModel()
{
    // The model owns every item, so the items are freed along with the list.
    qDeleteAll(*m_itemList);
    delete m_itemList;
}

QHash<int, QByteArray> KeloTuvoFstPageModel::roleNames() const
{
    return {{ImageRole, "image"},
            {UserNickNameRole, "userNickName"},
            {HasPicRole, "hasPic"},
            {IsVipRole, "isVip"},
            {StatusIdRole, "statusId"},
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

int KeloTuvoFstPageModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : m_itemList->size();
}

QVariant KeloTuvoFstPageModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_itemList->size())
        return QVariant();
    const FriendsTimelineItem *item = m_itemList->at(index.row());
    switch (role) {
    case ImageRole: return item->profile_image_url;
    case UserNickNameRole: return item->name;
    case HasPicRole: return item->hasPic;
    case IsVipRole: return item->isVerified;
    case StatusIdRole: return item->statusId;
    // Reformatted on every read, so the stored created_at text keeps its service form.
    case UntilTimeRole: return changeToKeloTime(item->created_at);
    case TuvoContentRole: return item->text;
    case ForwardContentRole:
        // A post with forwarded text shows as "@name:text"; with no forwarded text it is empty,
        // even when a forwarded name is set.
        return item->retweeted_text.isEmpty()
                ? QString()
                : QLatin1Char('@') + item->retweeted_name + QLatin1Char(':') + item->retweeted_text;
    case FromPlatRole: return item->source;
    case ForwardCountRole: return item->transmitCount;
    case CommentCountRole: return item->commentCount;
    case StatusOrilPicRole: return item->original_pic;
    case StatusThumbnailPicRole: return item->thumbnail_pic;
    case ForwardOrilPicRole: return item->retweeted_original_pic;
    case ForwardThumbnailPicRole: return item->retweeted_thumbnail_pic;
    case HasMapRole: return item->hasMap;
    }
    return QVariant();
}

Qt::ItemFlags KeloTuvoFstPageModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractListModel::flags(index);
    if (index.isValid())
        result |= Qt::ItemIsEditable;
    return result;
}

QString KeloTuvoFstPageModel::changeToKeloTime(const QString &created_at)
{
    // Splits on runs of whitespace. The weekday (part 0) and the zone offset (part 4) are dropped,
    // and the year moves to the front.
    const QStringList parts = created_at.split(QRegularExpression(QStringLiteral("\\s+")));
    if (parts.size() < 6)
        return QString();
    return QStringList{parts[5], parts[1], parts[2], parts[3]}.join(QLatin1Char(' '));
}

void KeloTuvoFstPageModel::getKeloContentFromModel(int type)
{
    // When takeRequestType refuses the type, nothing is sent and busy does not change.
    if (!takeRequestType(type))
        return;
    // The defaults serve a refresh: page 1 and no upper id.
    int page = 1;
    qint64 maxId = 0;
    switch (m_requireType) {
    case ERefresh:
        startRefresh();
        break;
    case EScrollDown:
        // Paging down stops at the bottom or on an empty list. olderThan must also yield maxId
        // from the oldest shown post's id; when it cannot, nothing is sent.
        if (m_isReachBottom || m_itemList->isEmpty()
            || !olderThan(m_itemList->last()->statusId, &maxId))
            return;
        // Older posts are asked for by maxId, with page 0.
        page = 0;
        break;
    case EScrollUp: {
        // At the top, or with nothing shown, paging up becomes a refresh.
        if (m_isReachTop || m_itemList->isEmpty()) {
            startRefresh();
            break;
        }
        // Busy and -1 are announced before the read, because the finish slot runs at once and ends
        // them.
        setBusy(true);
        emit getFriendsTimeLineResult(-1);
        auto *parked = new QList<FriendsTimelineItem *>;
        // Reads up to pageSize (20) parked posts, relative to the first shown post's id.
        m_store->readFirstPageList(*parked, m_itemList->first()->statusId, m_window.pageSize);
        if (!parked->isEmpty()) {
            // Returns so that a cache hit sends no request as well.
            getFriendsTimeLineFinished(parked, KeloNoError);
            return;
        }
        // Nothing parked: the empty list is freed and a refresh is sent instead.
        delete parked;
        startRefresh();
        break;
    }
    }
    setBusy(true);
    emit getFriendsTimeLineResult(-1);
    // Asks for pageSize posts, with the page and maxId chosen above.
    m_Model->keloTuvoModelGetTweet(m_window.pageSize, page, 0, maxId);
}

void KeloTuvoFstPageModel::getFriendsTimeLineFinished(QList<FriendsTimelineItem *> *aListFirstPage,
                                                      int errorCode)
{
    // A null list, or an answer takeResult refuses, changes no rows.
    if (aListFirstPage && takeResult(*aListFirstPage, errorCode)) {
        if (m_requireType == ERefresh) {
            // The cache is emptied only on an accepted refresh answer, so a failed refresh keeps
            // the parked posts.
            m_store->deleteFirstPageTable();
            // An empty refresh leaves -1, the same value clearData sets.
            m_firstItemId = aListFirstPage->isEmpty() ? -1
                                                      : aListFirstPage->first()->statusId.toLongLong();
            emit clearUnread(homeTimelineUnread);
        }
        // applyPage chooses the rows; the callback writes rows first to last of the shown list
        // into the cache table.
        applyPage(*m_itemList, *aListFirstPage, [this](int first, int last) {
            m_store->writeFirstPageList(*m_itemList, first, last);
        });
    }
    // The list container is freed here on every path, null included.
    delete aListFirstPage;
    // Tells finishResult whether parked rows are still left in the table.
    finishResult(m_store->hasFstPageRows());
    emit getFriendsTimeLineResult(errorCode);
}

qint64 KeloTuvoFstPageModel::getKeloStudusId(int aListIndex)
{
    // -1 for an index out of range. An id text that is not a number gives 0 from toLongLong.
    if (aListIndex < 0 || aListIndex >= m_itemList->size())
        return -1;
    const qint64 id = m_itemList->at(aListIndex)->statusId.toLongLong();
    qCDebug(lcKelo) << "getKeloStudusId:" << id;
    return id;
}

void KeloTuvoFstPageModel::deleteItemByStatusId(qint64 aStatusId)
{
    // Ids are compared as text. QString::number gives no leading zeros, so a stored "007" would
    // not match 7.
    const QString id = QString::number(aStatusId);
    // Walks from the end so that removing a row does not shift rows still to be checked; every row
    // with the id is removed.
    for (int row = m_itemList->size() - 1; row >= 0; --row) {
        if (m_itemList->at(row)->statusId == id)
            dropRows(*m_itemList, row, row);
    }
}

QString KeloTuvoFstPageModel::getImageAddress(int cata, int index)
{
    if (index < 0 || index >= m_itemList->size())
        return QString("");
    const FriendsTimelineItem *item = m_itemList->at(index);
    // cata 0 and 1 give the post's thumbnail and original picture, 2 and 3 the forwarded post's;
    // any other value gives "".
    switch (cata) {
    case 0: return item->thumbnail_pic;
    case 1: return item->original_pic;
    case 2: return item->retweeted_thumbnail_pic;
    case 3: return item->retweeted_original_pic;
    }
    return QString("");
}

void KeloTuvoFstPageModel::clearData()
{
    // Unlike removeAllItemList, clearData also forgets the newest post id.
    m_firstItemId = -1;
    removeAllItemList();
}

void KeloTuvoFstPageModel::removeAllItemList()
{
    // The guard keeps an empty list from passing a last row of -1.
    if (!m_itemList->isEmpty())
        dropRows(*m_itemList, 0, m_itemList->size() - 1);
}
