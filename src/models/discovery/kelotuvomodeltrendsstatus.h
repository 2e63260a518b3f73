/*
 * Declares the topic-post model: a flat post list with the shared post roles, a request by topic
 * name, getters by row for ids and images, and two calls that attach it to the model's answers and
 * detach it.
 */
#ifndef KELOTUVOMODELTRENDSSTATUS_H
#define KELOTUVOMODELTRENDSSTATUS_H

#include "kelotuvopostlist.h"
#include "statusrecords.h"

class KeloTuvoModel;

// The posts of one topic. Each answer replaces all rows; there is no paging and no cache.
class KeloTuvoModelTrendsStatus : public KeloTuvoPostList<StatusShowItem>
{
    Q_OBJECT
public:
    // Uses the shared KeloTuvoModel instance; no model is passed in.
    explicit KeloTuvoModelTrendsStatus(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return postRoleNames(); }

    Q_INVOKABLE void getKeloTrendBlogFromModel(QString trendName);
    Q_INVOKABLE QString getStudusId(int index) { return idAt(index, &StatusShowItem::statusId); }
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }
    Q_INVOKABLE void clearData() { removeAllItems(); }
    // Repeated calls add no second connection.
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();

public slots:
    void getTrendBlogFinished(QList<StatusShowItem *> *list, int errorCode);

signals:
    void getTrendBlogResult(int errCode);

private:
    // The shared instance from KeloTuvoModel::GetInstance.
    KeloTuvoModel *m_Model;
};

#endif
