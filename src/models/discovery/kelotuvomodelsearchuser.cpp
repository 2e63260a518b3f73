/*
 * Binds the people search to the numbered paging base, rows keyed by user id. The base picks the
 * page and calls requestPage, and the answer returns through searchUserFinished into takeAnswer.
 * Rows that leave the window go through the park hooks to the store's people-search table. The
 * view reads image, name, verified flag and follower count for each row, either through roles or
 * through getters by index.
 */
#include "kelotuvomodelsearchuser.h"

#include "kelotuvomodel.h"
#include "liststore.h"

KeloTuvoModelSearchUser::KeloTuvoModelSearchUser(KeloTuvoModel *model, ListStore *store,
                                                 QObject *parent)
    : KeloTuvoNumberedPagingModel<UserProfile>(discoveryWindow, &UserProfile::id, parent)
    , m_Model(model)
    , m_store(store)
{
    // The table exists before any request, so the park, read and count hooks find it.
    m_store->createSearchUserTable();
    connect(m_Model, &KeloTuvoModel::finshedSearchUser,
            this, &KeloTuvoModelSearchUser::searchUserFinished);
}

QHash<int, QByteArray> KeloTuvoModelSearchUser::roleNames() const
{
    // The names QML uses for the four roles that data answers.
    return {{ImageRole, "image"},
            {UserNickNameRole, "userNickName"},
            {IsVipRole, "isVip"},
            {FollowNumRole, "followNum"}};
}

QVariant KeloTuvoModelSearchUser::data(const QModelIndex &index, int role) const
{
    const UserProfile *item = itemAt(index);
    if (!item)
        return QVariant();
    // Any role not listed here gives an empty variant.
    switch (role) {
    case ImageRole: return item->profile_image_url;
    case UserNickNameRole: return item->screen_name;
    case IsVipRole: return item->verified;
    case FollowNumRole: return item->followers_count;
    }
    return QVariant();
}

void KeloTuvoModelSearchUser::searchUserFromModel(int type, QString searchContent)
{
    // Other request types ignore searchContent, so paging keeps to the text of the last refresh.
    if (type == ERefresh)
        m_searchContent = searchContent;
    page(type);
}

void KeloTuvoModelSearchUser::requestPage(int page)
{
    // The page size comes from the window, the page number from the base.
    m_Model->keloTuvoSearchUser(m_searchContent, m_window.pageSize, page);
}

void KeloTuvoModelSearchUser::searchUserFinished(QList<UserProfile *> *aListFirstPage, int errorCode)
{
    takeAnswer(aListFirstPage, errorCode);
}

// The bounds check the getters share. A row outside the list gives null, so getUserName and
// getUserImage return empty strings and getUserIsVip returns false.
const UserProfile *KeloTuvoModelSearchUser::rowAt(int row) const
{
    return row >= 0 && row < m_itemList->size() ? m_itemList->at(row) : nullptr;
}

QString KeloTuvoModelSearchUser::getUserName(int aListIndex) const
{
    const UserProfile *item = rowAt(aListIndex);
    return item ? item->screen_name : QString();
}

QString KeloTuvoModelSearchUser::getUserImage(int aListIndex) const
{
    const UserProfile *item = rowAt(aListIndex);
    return item ? item->profile_image_url : QString();
}

bool KeloTuvoModelSearchUser::getUserIsVip(int aListIndex) const
{
    const UserProfile *item = rowAt(aListIndex);
    return item && item->verified;
}

void KeloTuvoModelSearchUser::parkRow(const UserProfile &item)
{
    // The base calls this for each row it parks; readParked reads them back from the same table.
    m_store->addSearchUserTable(item);
}

void KeloTuvoModelSearchUser::readParked(QList<UserProfile *> &list, int count)
{
    m_store->readSearchUserTable(list, count);
}

int KeloTuvoModelSearchUser::parkedCount()
{
    // The number of rows the store reports in the people-search table.
    return m_store->getUserCount();
}

void KeloTuvoModelSearchUser::clearParked()
{
    m_store->deleteSearchUserTable();
}
