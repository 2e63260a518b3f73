/*
 * Declares the hot-topic model: one name per row under a single role, a getter by index for QML,
 * and a signal that relays a topic picked in the view.
 */
#ifndef KELOTUVOHOTTRENDSMODEL_H
#define KELOTUVOHOTTRENDSMODEL_H

#include "kelopagingmodel.h"

#include <QStringList>

class KeloTuvoModel;

// The hot topics of the moment: the texts of the last answer, unchanged. No paging, no cache.
class KeloTuvoHotTrendsModel : public KeloPagingModel
{
    Q_OBJECT
public:
    // The only role; QML reads it as "trendName".
    enum Roles { TrendNameRole = 33 };

    explicit KeloTuvoHotTrendsModel(KeloTuvoModel *model, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override { return {{TrendNameRole, "trendName"}}; }

    Q_INVOKABLE void getKeloHotTrendFromModel();
    // QStringList::value gives an empty string for an index outside the list.
    Q_INVOKABLE QString getTrendName(int aListIndex) const { return m_itemList.value(aListIndex); }
    Q_INVOKABLE bool hasData() const { return !m_itemList.isEmpty(); }
    Q_INVOKABLE void clearData();
    // Only re-emits selectTopicItem; it changes no rows.
    Q_INVOKABLE void selectTopicItemFinished() { emit selectTopicItem(); }

public slots:
    void getHotTrendFinished(QStringList *aListHotTrend, int errorCode);

signals:
    void getHotTrendResult(int errCode);
    void selectTopicItem();

private:
    // Where requests go and answers come from; set once by the constructor.
    KeloTuvoModel *m_Model;
    QStringList m_itemList;
};

#endif
