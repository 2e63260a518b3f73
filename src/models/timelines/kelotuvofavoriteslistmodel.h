#ifndef KELOTUVOFAVORITESLISTMODEL_H
#define KELOTUVOFAVORITESLISTMODEL_H

#include "kelotuvonumberedpagingmodel.h"
#include "statusrecords.h"

class KeloTuvoModel;
class ListStore;

// The user's favourites, paged by service page number. Paging down past 50 rows parks the
// surplus rows at the top in the favourites table, one at a time; paging up reads up to 20 of
// them back and drops as many rows at the bottom, and the next page down asks for one page
// less.
class KeloTuvoFavoritesListModel : public KeloTuvoNumberedPagingModel<UserTimelineItem>
{
    Q_OBJECT
public:
    explicit KeloTuvoFavoritesListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return postRoleNamesWithUserId(); }

    Q_INVOKABLE void setFavoritesCount(int count) { m_favoritesTotalCount = count; }
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();
    Q_INVOKABLE void getMyFavoritesFromModel(int type);
    Q_INVOKABLE QString getMyFavoritesStudusId(int index) { return idAt(index, &UserTimelineItem::statusId); }
    Q_INVOKABLE void deleteItemByStatusId(const QString &aStatusId) { removeItemsWithId(aStatusId, &UserTimelineItem::statusId); }
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }
    Q_INVOKABLE void clearMyFavorites();

public slots:
    void getUserTimelineFinished(QList<UserTimelineItem *> *list, int errorCode);

signals:
    void getUserTimelineItemResult(int errCode);

private:
    void requestPage(int page) override;
    void announce(int code) override { emit getUserTimelineItemResult(code); }
    void parkRow(const UserTimelineItem &item) override;
    void readParked(QList<UserTimelineItem *> &list, int count) override;
    int parkedCount() override;
    bool hasParked() override;
    void clearParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
    int m_favoritesTotalCount = 0;
};

#endif
