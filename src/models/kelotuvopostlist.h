#ifndef KELOTUVOPOSTLIST_H
#define KELOTUVOPOSTLIST_H

#include "kelopagingmodel.h"

#include <QHash>
#include <QList>
#include <QVariant>

// The rows of a list model: records of one type, owned, row 0 at the top. Item is a post or a
// comment record; the picture and role helpers need a post.
template <typename Item>
class KeloTuvoPostList : public KeloPagingModel
{
public:
    // The roles of a post, as the pages were written against them ("set A"). "untilTime" is
    // the time without its offset; "serviceTime" is the time whole, as the service wrote it,
    // for the reader's clock (TimeText).
    enum PostRoles {
        ImageRole = 33, UserNickNameRole, HasPicRole, IsVipRole, StatusIdRole, UntilTimeRole,
        TuvoContentRole, ForwardContentRole, FromPlatRole, ForwardCountRole, CommentCountRole,
        StatusOrilPicRole, StatusThumbnailPicRole, ForwardOrilPicRole, ForwardThumbnailPicRole,
        HasMapRole, ServiceTimeRole
    };
    // The same with "userId" after "userNickName" ("set B"), which has no value.
    enum { UserIdRoleB = 35 };

    explicit KeloTuvoPostList(const Window &window, QObject *parent = nullptr)
        : KeloPagingModel(window, parent)
        , m_itemList(new QList<Item *>)
    {
    }
    ~KeloTuvoPostList() override
    {
        qDeleteAll(*m_itemList);
        delete m_itemList;
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_itemList->size();
    }

    static QHash<int, QByteArray> postRoleNames();
    static QHash<int, QByteArray> postRoleNamesWithUserId();
    static QVariant postValue(const Item &item, int role);
    static QVariant postValueWithUserId(const Item &item, int role);

protected:
    // The record of a valid index, or null.
    const Item *itemAt(const QModelIndex &index) const
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_itemList->size())
            return nullptr;
        return m_itemList->at(index.row());
    }
    // An id field of a row, as the decimal text the service gave; "" for a row that does not
    // exist. Ids reach the pages as text (see kelotuvoid.h).
    QString idAt(int row, QString Item::*field) const
    {
        if (row < 0 || row >= m_itemList->size())
            return QString();
        return m_itemList->at(row)->*field;
    }
    // The picture of a row by category: 0 thumbnail, 1 full size, 2 and 3 the same of the
    // forwarded post; "" for any other category or a missing row.
    QString imageAt(int cata, int row) const;

    // Takes the records as rows from pos on, in their order.
    void insertItems(int pos, const QList<Item *> &items)
    {
        if (items.isEmpty())
            return;
        beginInsertRows(QModelIndex(), pos, pos + items.size() - 1);
        for (int i = 0; i < items.size(); ++i)
            m_itemList->insert(pos + i, items.at(i));
        endInsertRows();
    }
    void removeItems(int first, int last) { dropRows(*m_itemList, first, last); }
    void removeAllItems()
    {
        if (!m_itemList->isEmpty())
            removeItems(0, m_itemList->size() - 1);
    }
    // Removes every row whose id field is the text id.
    void removeItemsWithId(const QString &id, QString Item::*field)
    {
        for (int row = m_itemList->size() - 1; row >= 0; --row) {
            if (m_itemList->at(row)->*field == id)
                removeItems(row, row);
        }
    }

    QList<Item *> *m_itemList;
};

template <typename Item>
QHash<int, QByteArray> KeloTuvoPostList<Item>::postRoleNames()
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
            {HasMapRole, "hasMap"},
            {ServiceTimeRole, "serviceTime"}};
}

template <typename Item>
QHash<int, QByteArray> KeloTuvoPostList<Item>::postRoleNamesWithUserId()
{
    QHash<int, QByteArray> names;
    const QHash<int, QByteArray> plain = postRoleNames();
    for (auto it = plain.cbegin(); it != plain.cend(); ++it)
        names.insert(it.key() < UserIdRoleB ? it.key() : it.key() + 1, it.value());
    names.insert(UserIdRoleB, "userId");
    return names;
}

template <typename Item>
QVariant KeloTuvoPostList<Item>::postValue(const Item &item, int role)
{
    switch (role) {
    case ImageRole: return item.profile_image_url;
    case UserNickNameRole: return item.name;
    case HasPicRole: return item.hasPic;
    case IsVipRole: return item.isVerified;
    case StatusIdRole: return item.statusId;
    case UntilTimeRole: return changeToKeloTime(item.created_at);
    case TuvoContentRole: return item.text;
    case ForwardContentRole:
        return item.retweeted_text.isEmpty()
                ? QString()
                : QLatin1Char('@') + item.retweeted_name + QLatin1Char(':') + item.retweeted_text;
    case FromPlatRole: return item.source;
    case ForwardCountRole: return item.transmitCount;
    case CommentCountRole: return item.commentCount;
    case StatusOrilPicRole: return item.original_pic;
    case StatusThumbnailPicRole: return item.thumbnail_pic;
    case ForwardOrilPicRole: return item.retweeted_original_pic;
    case ForwardThumbnailPicRole: return item.retweeted_thumbnail_pic;
    case HasMapRole: return item.hasMap;
    case ServiceTimeRole: return item.created_at;
    }
    return QVariant();
}

template <typename Item>
QVariant KeloTuvoPostList<Item>::postValueWithUserId(const Item &item, int role)
{
    if (role < UserIdRoleB)
        return postValue(item, role);
    if (role == UserIdRoleB)
        return QVariant();
    return postValue(item, role - 1);
}

template <typename Item>
QString KeloTuvoPostList<Item>::imageAt(int cata, int row) const
{
    if (row < 0 || row >= m_itemList->size())
        return QString("");
    const Item *item = m_itemList->at(row);
    switch (cata) {
    case 0: return item->thumbnail_pic;
    case 1: return item->original_pic;
    case 2: return item->retweeted_thumbnail_pic;
    case 3: return item->retweeted_original_pic;
    }
    return QString("");
}

#endif
