#ifndef KELOTUVOPOSTLIST_H
#define KELOTUVOPOSTLIST_H

#include "kelopagingmodel.h"
#include "rowroles.h"

#include <QHash>
#include <QList>
#include <QVariant>

// The rows of a list model: records of one type, owned, row 0 at the top. Item is a post or a
// comment record; the picture and role helpers need a post.
template <typename Item>
class KeloTuvoPostList : public KeloPagingModel
{
public:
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

    // The roles of a post, in the numbers of set A or set B (see RoleTable).
    static QHash<int, QByteArray> postRoleNames() { return RoleTable::posts().names(); }
    static QHash<int, QByteArray> postRoleNamesWithUserId()
    {
        return RoleTable::postsWithUserId().names();
    }
    static QVariant postValue(const Item &item, int role)
    {
        return fieldValue(item, RoleTable::posts().field(role));
    }
    static QVariant postValueWithUserId(const Item &item, int role)
    {
        return fieldValue(item, RoleTable::postsWithUserId().field(role));
    }
    // A post as a row; its user id has no value.
    static QVariant fieldValue(const Item &item, RowField field);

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
QVariant KeloTuvoPostList<Item>::fieldValue(const Item &item, RowField field)
{
    switch (field) {
    case RowField::Image: return item.profile_image_url;
    case RowField::UserNickName: return item.name;
    case RowField::HasPic: return item.hasPic;
    case RowField::IsVip: return item.isVerified;
    case RowField::StatusId: return item.statusId;
    case RowField::UntilTime: return changeToKeloTime(item.created_at);
    case RowField::TuvoContent: return item.text;
    case RowField::ForwardContent:
        return item.retweeted_text.isEmpty()
                ? QString()
                : QLatin1Char('@') + item.retweeted_name + QLatin1Char(':') + item.retweeted_text;
    case RowField::FromPlat: return item.source;
    case RowField::ForwardCount: return item.transmitCount;
    case RowField::CommentCount: return item.commentCount;
    case RowField::StatusOrilPic: return item.original_pic;
    case RowField::StatusThumbnailPic: return item.thumbnail_pic;
    case RowField::ForwardOrilPic: return item.retweeted_original_pic;
    case RowField::ForwardThumbnailPic: return item.retweeted_thumbnail_pic;
    case RowField::HasMap: return item.hasMap;
    case RowField::ServiceTime: return item.created_at;
    case RowField::UserId:
    case RowField::Unused:
        break;
    }
    return QVariant();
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
