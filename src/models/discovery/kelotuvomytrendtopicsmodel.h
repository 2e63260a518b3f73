#ifndef KELOTUVOMYTRENDTOPICSMODEL_H
#define KELOTUVOMYTRENDTOPICSMODEL_H

#include "kelotuvonumberedpagingmodel.h"
#include "userrecords.h"

class KeloTuvoModel;
class ListStore;

// The topics a user follows, one instance per page, paged 10 at a time over a window of 50
// rows; rows that scroll out at the top are parked in the followed-topics table of the
// instance's number.
class KeloTuvoMyTrendTopicsModel : public KeloTuvoNumberedPagingModel<MyTrendTopicItem>
{
    Q_OBJECT
public:
    enum Roles { TopicNameRole = 33 };

    explicit KeloTuvoMyTrendTopicsModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return {{TopicNameRole, "topicName"}}; }

    // The first call fixes the instance's number, pagenum, which names its cache table.
    Q_INVOKABLE void getKeloMyTrendTopicFromModel(int type, QString user_id, int pagenum);
    Q_INVOKABLE QString getTrendName(int aListIndex) const;
    Q_INVOKABLE bool hasData() const { return !m_itemList->isEmpty(); }
    Q_INVOKABLE void clearData() { removeAllItems(); }
    Q_INVOKABLE void selectTopicItemFinished() { emit selectTopicItem(); }
    Q_INVOKABLE void deleteTableRecord(int pagenum);
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();

    // The last answer was empty (or ended the list): paging down asks nothing until rows come.
    bool isDataCheckExisted() const { return dataCheckExisted; }
    // The last page down brought fewer than a page: the next one is not announced with -1.
    bool isCheckFlagMax() const { return checkFlagMax; }

public slots:
    void getMyTrendTopicsFinished(QList<MyTrendTopicItem *> *aListHotTrend, int errorCode);

signals:
    void getMyTrendTopicResult(int errCode);
    void selectTopicItem();

private:
    void requestPage(int page) override;
    void announce(int code) override { emit getMyTrendTopicResult(code); }
    bool announcesStart() const override { return !checkFlagMax; }
    bool mayPageDown() const override { return !dataCheckExisted; }
    void answered(const QList<MyTrendTopicItem *> &list, int errorCode) override;
    void parkRow(const MyTrendTopicItem &item) override;
    void readParked(QList<MyTrendTopicItem *> &list, int count) override;
    int parkedCount() override;
    void clearParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
    QString m_userId;
    bool dataCheckExisted = false;
    bool checkFlagMax = false;
    int m_pageNum = -1;
};

#endif
