#ifndef KELOTUVOMYTUVOLISTMODEL_H
#define KELOTUVOMYTUVOLISTMODEL_H

#include "kelotuvopagingmodel.h"
#include "statusrecords.h"

class KeloTuvoModel;
class ListStore;

// The posts of one user: ten per page, the newest ten rows parked in a cache table of that
// user and instance number when the window passes 50. A page sets an instance up with
// setUser, setPageNum and createDBTable, and connects only the instance that waits.
class KeloTuvoMyTuvoListModel : public KeloTuvoPagingModel<UserTimelineItem>
{
    Q_OBJECT
public:
    explicit KeloTuvoMyTuvoListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return postRoleNamesWithUserId(); }

    Q_INVOKABLE void createDBTable();
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();
    Q_INVOKABLE void setUser(QString id, QString name);
    Q_INVOKABLE void setPageNum(int pageNum);
    Q_INVOKABLE void getMyTuvoFromModel(int type) { page(type); }
    // Removes every row and empties the cache table of this user and instance.
    Q_INVOKABLE void clearMyTuvoModel();
    Q_INVOKABLE QString getMyTuvoStudusId(int index) { return idAt(index, &UserTimelineItem::statusId); }
    Q_INVOKABLE void deleteItemByStatusId(const QString &aStatusId) { removeItemsWithId(aStatusId, &UserTimelineItem::statusId); }
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }

public slots:
    void getUserTimelineFinished(QList<UserTimelineItem *> *list, int errorCode) { takeAnswer(list, errorCode); }

signals:
    void getUserTimelineItemResult(int errCode);

private:
    QString cacheKey() const { return m_userId + m_pageNum; }
    void requestPage(int page, qint64 maxId) override;
    void announce(int code) override { emit getUserTimelineItemResult(code); }
    void parkRows(int from, int to) override;
    void readParked(QList<UserTimelineItem *> &list, const QString &afterId, int count) override;
    void clearParked() override;
    bool hasParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
    QString m_userId;
    QString m_userName;
    QString m_pageNum;
};

#endif
