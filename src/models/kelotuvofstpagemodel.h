#ifndef KELOTUVOFSTPAGEMODEL_H
#define KELOTUVOFSTPAGEMODEL_H

#include "kelopagingmodel.h"

#include <QList>
#include <QString>

class FriendsTimelineItem;
class KeloTuvoModel;
class ListStore;

// The home timeline: a window of at most 50 posts, newest first. A refresh fetches the newest
// 20 posts; paging down appends 20 older ones from the service and, beyond 50 rows, parks the
// newest 20 in the cache; paging up brings parked posts back without a request, and refreshes
// once none are parked. The failure rules and busy are those of KeloPagingModel.
class KeloTuvoFstPageModel : public KeloPagingModel
{
    Q_OBJECT
public:
    // Role numbers the pages were written against.
    enum Roles {
        ImageRole = 33, UserNickNameRole, HasPicRole, IsVipRole, StatusIdRole, UntilTimeRole,
        TuvoContentRole, ForwardContentRole, FromPlatRole, ForwardCountRole, CommentCountRole,
        StatusOrilPicRole, StatusThumbnailPicRole, ForwardOrilPicRole, ForwardThumbnailPicRole,
        HasMapRole
    };

    KeloTuvoFstPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);
    ~KeloTuvoFstPageModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void getKeloContentFromModel(int type);
    Q_INVOKABLE qint64 getKeloStudusId(int aListIndex);
    Q_INVOKABLE void deleteItemByStatusId(qint64 aStatusId);
    Q_INVOKABLE QString getImageAddress(int cata, int index);
    Q_INVOKABLE void clearData();
    Q_INVOKABLE void removeAllItemList();

    qint64 getFirstItemId() const { return m_firstItemId; }

    // "Tue Nov 30 15:49:25 +0800 2010" -> "2010 Nov 30 15:49:25"; "" for fewer than six parts.
    static QString changeToKeloTime(const QString &created_at);

public slots:
    void getFriendsTimeLineFinished(QList<FriendsTimelineItem *> *aListFirstPage, int errorCode);

signals:
    void getFriendsTimeLineResult(int errCode);
    void clearUnread(int type);

private:
    QList<FriendsTimelineItem *> *m_itemList;
    KeloTuvoModel *m_Model;
    ListStore *m_store;
    qint64 m_firstItemId = -1;
};

#endif
