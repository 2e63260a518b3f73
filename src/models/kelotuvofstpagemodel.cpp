#include "kelotuvofstpagemodel.h"

#include "kelotuvolog.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "statusrecords.h"

#include <QRegularExpression>
#include <QTime>

#include <limits>

namespace {
constexpr int pageSize = 20;
constexpr int windowSize = 50;
constexpr int homeTimelineUnread = 0;
}

KeloTuvoFstPageModel::KeloTuvoFstPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent)
    : QAbstractListModel(parent)
    , m_itemList(new QList<FriendsTimelineItem *>)
    , m_Model(model)
    , m_store(store)
{
    m_store->createFirstPageTable();
    connect(m_Model, &KeloTuvoModel::friendsTimelinefinished,
            this, &KeloTuvoFstPageModel::getFriendsTimeLineFinished);
}

KeloTuvoFstPageModel::~KeloTuvoFstPageModel()
{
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
    case UntilTimeRole: return changeToKeloTime(item->created_at);
    case TuvoContentRole: return item->text;
    case ForwardContentRole:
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
    const QStringList parts = created_at.split(QRegularExpression(QStringLiteral("\\s+")));
    if (parts.size() < 6)
        return QString();
    return QStringList{parts[5], parts[1], parts[2], parts[3]}.join(QLatin1Char(' '));
}

void KeloTuvoFstPageModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void KeloTuvoFstPageModel::requestCancelled()
{
    setBusy(false);
}

// The parked posts stay until the service answers the refresh: a failed refresh keeps them.
void KeloTuvoFstPageModel::startRefresh()
{
    m_requireType = ERefresh;
    m_isReachTop = false;
    m_isReachBottom = false;
    m_reflashTime = QTime::currentTime().toString();
    emit reflashTimeChanged();
}

void KeloTuvoFstPageModel::getKeloContentFromModel(int type)
{
    if (type != ERefresh && type != EScrollUp && type != EScrollDown)
        return;
    m_requireType = ERequireType(type);
    int page = 1;
    qint64 maxId = 0;
    switch (m_requireType) {
    case ERefresh:
        startRefresh();
        break;
    case EScrollDown: {
        if (m_isReachBottom || m_itemList->isEmpty())
            return;
        const qint64 lastId = m_itemList->last()->statusId.toLongLong();
        if (lastId == std::numeric_limits<qint64>::min())
            return; // nothing can be older than the smallest id
        page = 0;
        maxId = lastId - 1;
        break;
    }
    case EScrollUp: {
        if (m_isReachTop || m_itemList->isEmpty()) {
            startRefresh();
            break;
        }
        setBusy(true);
        emit getFriendsTimeLineResult(-1);
        auto *parked = new QList<FriendsTimelineItem *>;
        m_store->readFirstPageList(*parked, m_itemList->first()->statusId, pageSize);
        if (!parked->isEmpty()) {
            getFriendsTimeLineFinished(parked, KeloNoError);
            return;
        }
        delete parked;
        startRefresh();
        break;
    }
    }
    setBusy(true);
    emit getFriendsTimeLineResult(-1);
    m_Model->keloTuvoModelGetTweet(pageSize, page, 0, maxId);
}

void KeloTuvoFstPageModel::getFriendsTimeLineFinished(QList<FriendsTimelineItem *> *aListFirstPage,
                                                      int errorCode)
{
    if (aListFirstPage) {
        if (errorCode == KeloNoError) {
            applyPage(aListFirstPage);
        } else {
            // A failure keeps what is shown; the records that came with it are not used.
            qDeleteAll(*aListFirstPage);
        }
        // Only the service ends the list: 40018, or an empty page with 200.
        if (errorCode == KeloError40018 || (errorCode == KeloNoError && aListFirstPage->isEmpty())) {
            if (m_requireType == ERefresh || m_requireType == EScrollUp)
                m_isReachTop = true;
            if (m_requireType == ERefresh || m_requireType == EScrollDown)
                m_isReachBottom = true;
        }
        delete aListFirstPage;
    }

    m_isReadingDB = m_store->getFstPageCount() != 0;
    emit readingDBChanged();
    // Not busy any more before the code goes out, so that a page may ask again at once.
    setBusy(false);
    emit getFriendsTimeLineResult(errorCode);
}

// Takes a page the service (or the cache) answered with 200 into the window.
void KeloTuvoFstPageModel::applyPage(const QList<FriendsTimelineItem *> *page)
{
    if (m_requireType == ERefresh) {
        m_store->deleteFirstPageTable();
        m_firstItemId = page->isEmpty() ? -1 : page->first()->statusId.toLongLong();
        removeAllItemList();
        emit clearUnread(homeTimelineUnread);
    }

    const int insertPos = m_requireType == EScrollDown ? m_itemList->size() : 0;
    if (!page->isEmpty()) {
        beginInsertRows(QModelIndex(), insertPos, insertPos + page->size() - 1);
        for (int i = 0; i < page->size(); ++i)
            m_itemList->insert(insertPos + i, page->at(i));
        endInsertRows();
    }

    if (m_itemList->size() > windowSize) {
        if (m_requireType == EScrollUp) {
            removeRows(m_itemList->size() - pageSize, m_itemList->size() - 1);
            m_isReachBottom = false;
        } else if (m_requireType == EScrollDown) {
            m_store->writeFirstPageList(*m_itemList, 0, pageSize - 1);
            removeRows(0, pageSize - 1);
            m_isReachTop = false;
        }
    }
}

void KeloTuvoFstPageModel::removeRows(int first, int last)
{
    beginRemoveRows(QModelIndex(), first, last);
    for (int row = last; row >= first; --row)
        delete m_itemList->takeAt(row);
    endRemoveRows();
}

qint64 KeloTuvoFstPageModel::getKeloStudusId(int aListIndex)
{
    if (aListIndex < 0 || aListIndex >= m_itemList->size())
        return -1;
    const qint64 id = m_itemList->at(aListIndex)->statusId.toLongLong();
    qCDebug(lcKelo) << "getKeloStudusId:" << id;
    return id;
}

void KeloTuvoFstPageModel::deleteItemByStatusId(qint64 aStatusId)
{
    const QString id = QString::number(aStatusId);
    for (int row = m_itemList->size() - 1; row >= 0; --row) {
        if (m_itemList->at(row)->statusId == id)
            removeRows(row, row);
    }
}

QString KeloTuvoFstPageModel::getImageAddress(int cata, int index)
{
    if (index < 0 || index >= m_itemList->size())
        return QString("");
    const FriendsTimelineItem *item = m_itemList->at(index);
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
    m_firstItemId = -1;
    removeAllItemList();
}

void KeloTuvoFstPageModel::removeAllItemList()
{
    if (!m_itemList->isEmpty())
        removeRows(0, m_itemList->size() - 1);
}
