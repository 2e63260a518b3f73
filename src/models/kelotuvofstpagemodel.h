#ifndef KELOTUVOFSTPAGEMODEL_H
#define KELOTUVOFSTPAGEMODEL_H

#include <QAbstractListModel>
#include <QList>
#include <QString>

class FriendsTimelineItem;
class KeloTuvoModel;
class ListStore;

// The home timeline: a window of at most 50 posts, newest first. A refresh fetches the newest
// 20 posts; paging down appends 20 older ones from the service and, beyond 50 rows, parks the
// newest 20 in the cache; paging up brings parked posts back without a request, and refreshes
// once none are parked. A failed answer changes no rows and parks nothing; only the service
// ends the list (40018, or an empty page that came with 200).
class KeloTuvoFstPageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QString reflashTime READ reflashTime NOTIFY reflashTimeChanged)
    Q_PROPERTY(bool isReadingDB READ isReadingDB NOTIFY readingDBChanged)
    // True from sending a request (or reading parked posts) until its result was announced.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    enum ERequireType { ERefresh = 0, EScrollUp = 1, EScrollDown = 2 };
    Q_ENUM(ERequireType)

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

    QString reflashTime() const { return m_reflashTime; }
    bool isReadingDB() const { return m_isReadingDB; }
    bool busy() const { return m_busy; }
    qint64 getFirstItemId() const { return m_firstItemId; }

    // "Tue Nov 30 15:49:25 +0800 2010" -> "2010 Nov 30 15:49:25"; "" for fewer than six parts.
    static QString changeToKeloTime(const QString &created_at);

public slots:
    void getFriendsTimeLineFinished(QList<FriendsTimelineItem *> *aListFirstPage, int errorCode);
    // The request in flight was dropped: no answer will come.
    void requestCancelled();

signals:
    void reflashTimeChanged();
    void readingDBChanged();
    void getFriendsTimeLineResult(int errCode);
    void clearUnread(int type);
    void busyChanged();

private:
    void startRefresh();
    void setBusy(bool busy);
    void applyPage(const QList<FriendsTimelineItem *> *page);
    void removeRows(int first, int last);

    QList<FriendsTimelineItem *> *m_itemList;
    KeloTuvoModel *m_Model;
    QString m_reflashTime;
    bool m_isReachBottom = false;
    bool m_isReachTop = false;
    ERequireType m_requireType = ERefresh;
    ListStore *m_store;
    qint64 m_firstItemId = -1;
    bool m_isReadingDB = false;
    bool m_busy = false;
};

#endif
