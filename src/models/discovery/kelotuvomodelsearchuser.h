#ifndef KELOTUVOMODELSEARCHUSER_H
#define KELOTUVOMODELSEARCHUSER_H

#include "kelotuvonumberedpagingmodel.h"
#include "userrecords.h"

class KeloTuvoModel;
class ListStore;

// The people found by a search, paged 10 at a time over a window of 50 rows; rows that scroll
// out at the top are parked in the people-search table.
class KeloTuvoModelSearchUser : public KeloTuvoNumberedPagingModel<UserProfile>
{
    Q_OBJECT
public:
    enum Roles { ImageRole = 33, UserNickNameRole, IsVipRole, FollowNumRole };

    KeloTuvoModelSearchUser(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A refresh starts a new search for searchContent; paging asks for more of the last one.
    Q_INVOKABLE void searchUserFromModel(int type, QString searchContent);
    Q_INVOKABLE QString getUserId(int aListIndex) { return idAt(aListIndex, &UserProfile::id); }
    Q_INVOKABLE QString getUserName(int aListIndex) const;
    Q_INVOKABLE QString getUserImage(int aListIndex) const;
    Q_INVOKABLE bool getUserIsVip(int aListIndex) const;
    // The text of the last new search, which paging follows.
    Q_INVOKABLE QString lastSearch() const { return m_searchContent; }
    Q_INVOKABLE bool hasData() const { return !m_itemList->isEmpty(); }
    Q_INVOKABLE void clearData() { removeAllItems(); }

public slots:
    void searchUserFinished(QList<UserProfile *> *aListFirstPage, int errorCode);

signals:
    void searchUserResult(int errCode);

private:
    void requestPage(int page) override;
    void announce(int code) override { emit searchUserResult(code); }
    void parkRow(const UserProfile &item) override;
    void readParked(QList<UserProfile *> &list, int count) override;
    int parkedCount() override;
    void clearParked() override;
    const UserProfile *rowAt(int row) const;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
    QString m_searchContent;        // the text of the last refresh
};

#endif
