#ifndef KELOTUVOFSTPAGEMODEL_H
#define KELOTUVOFSTPAGEMODEL_H

#include "kelotuvopagingmodel.h"
#include "statusrecords.h"

class KeloTuvoModel;
class ListStore;

// The home timeline: a window of at most 50 posts, newest first. A refresh fetches the newest
// 20 posts; paging down appends 20 older ones from the service and, beyond 50 rows, parks the
// newest 20 in the cache; paging up brings parked posts back without a request, and refreshes
// once none are parked. The failure rules and busy are those of KeloPagingModel.
class KeloTuvoFstPageModel : public KeloTuvoPagingModel<FriendsTimelineItem>
{
    Q_OBJECT
public:
    KeloTuvoFstPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return postRoleNames(); }

    Q_INVOKABLE void getKeloContentFromModel(int type) { page(type); }
    Q_INVOKABLE QString getKeloStudusId(int aListIndex);
    Q_INVOKABLE void deleteItemByStatusId(const QString &aStatusId) { removeItemsWithId(aStatusId, &FriendsTimelineItem::statusId); }
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }
    Q_INVOKABLE void clearData();
    Q_INVOKABLE void removeAllItemList() { removeAllItems(); }

    // The newest post of the last refresh; -1 when unknown.
    qint64 getFirstItemId() const { return m_firstItemId; }

public slots:
    void getFriendsTimeLineFinished(QList<FriendsTimelineItem *> *aListFirstPage, int errorCode)
    {
        takeAnswer(aListFirstPage, errorCode);
    }

signals:
    void getFriendsTimeLineResult(int errCode);
    void clearUnread(int type);

private:
    void requestPage(int page, qint64 maxId) override;
    void announce(int code) override { emit getFriendsTimeLineResult(code); }
    void refreshAnswered(const QList<FriendsTimelineItem *> &page) override;
    void parkRows(int from, int to) override;
    void readParked(QList<FriendsTimelineItem *> &list, const QString &afterId, int count) override;
    void clearParked() override;
    bool hasParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
    qint64 m_firstItemId = -1;
};

#endif
