/*
 * Keeps the names of the current hot topics for a view. A request goes out through the model given
 * to the constructor, and the model's finished signal brings back a heap list of names. On success
 * that list replaces the rows. A request is announced with -1, and the answer with its code.
 */
#include "kelotuvohottrendsmodel.h"

#include "kelotuvomodel.h"

namespace {
// One answer, shown whole: no paging, no cache.
constexpr KeloPagingModel::Window hotTopicsWindow{0, 0, 0, 0};
}

KeloTuvoHotTrendsModel::KeloTuvoHotTrendsModel(KeloTuvoModel *model, QObject *parent)
    : KeloPagingModel(hotTopicsWindow, parent)
    , m_Model(model)
{
    // Every hot-trends answer the model emits reaches this slot, whoever asked for it.
    connect(m_Model, &KeloTuvoModel::finshedGetHotTrends,
            this, &KeloTuvoHotTrendsModel::getHotTrendFinished);
}

int KeloTuvoHotTrendsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invalid root index has rows.
    return parent.isValid() ? 0 : m_itemList.size();
}

QVariant KeloTuvoHotTrendsModel::data(const QModelIndex &index, int role) const
{
    // Only the trend-name role carries a value; a row outside the list gives an empty variant.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_itemList.size()
        || role != TrendNameRole)
        return QVariant();
    return m_itemList.at(index.row());
}

void KeloTuvoHotTrendsModel::getKeloHotTrendFromModel()
{
    setBusy(true);
    // -1 tells the view a request has started; the slot later emits the service's code.
    emit getHotTrendResult(-1);
    m_Model->keloTuvoModelGetHotTrends();
}

void KeloTuvoHotTrendsModel::getHotTrendFinished(QStringList *aListHotTrend, int errorCode)
{
    // A failure keeps the topics shown; an answer replaces them, also when it is empty.
    if (aListHotTrend && errorCode == KeloNoError) {
        beginResetModel();
        m_itemList = *aListHotTrend;
        endResetModel();
        refreshed();
    }
    // The list is deleted whether or not it was used; deleting a null pointer does nothing.
    delete aListHotTrend;
    finishResult(false);
    emit getHotTrendResult(errorCode);
}

void KeloTuvoHotTrendsModel::clearData()
{
    // With no rows, beginRemoveRows would get the range 0 to -1, so it is skipped.
    if (m_itemList.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, m_itemList.size() - 1);
    m_itemList.clear();
    endRemoveRows();
}
