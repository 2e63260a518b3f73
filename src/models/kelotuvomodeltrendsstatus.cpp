/*
 * Shows the posts of one trend. getKeloTrendBlogFromModel marks the list busy, emits -1 and asks
 * the shared model for the trend. getTrendBlogFinished takes the answer, clears busy and emits its
 * code. The link to the shared model's finishedGetTrendsStatus is made on construction and can be
 * dropped and remade with disConnectModel and connectModel.
 */
#include "kelotuvomodeltrendsstatus.h"

#include "kelotuvomodel.h"

KeloTuvoModelTrendsStatus::KeloTuvoModelTrendsStatus(QObject *parent)
    : KeloTuvoPostList<StatusShowItem>(parent)
    , m_Model(KeloTuvoModel::GetInstance())
{
    connectModel();
}

QVariant KeloTuvoModelTrendsStatus::data(const QModelIndex &index, int role) const
{
    const StatusShowItem *item = itemAt(index);
    return item ? postValue(*item, role) : QVariant();
}

void KeloTuvoModelTrendsStatus::connectModel()
{
    // UniqueConnection makes a repeated connectModel a no-op, so each answer is taken once.
    connect(m_Model, &KeloTuvoModel::finishedGetTrendsStatus, this, &KeloTuvoModelTrendsStatus::getTrendBlogFinished,
            Qt::UniqueConnection);
}

void KeloTuvoModelTrendsStatus::disConnectModel()
{
    disconnect(m_Model, &KeloTuvoModel::finishedGetTrendsStatus,
               this, &KeloTuvoModelTrendsStatus::getTrendBlogFinished);
    // An answer no longer reaches this instance: it waits for nothing.
    setBusy(false);
}

void KeloTuvoModelTrendsStatus::getKeloTrendBlogFromModel(QString trendName)
{
    setBusy(true);
    // -1 tells the page that a fetch has started, before the real code arrives.
    emit getTrendBlogResult(-1);
    m_Model->keloTuvoGetTrendsStatuses(trendName);
}

void KeloTuvoModelTrendsStatus::getTrendBlogFinished(QList<StatusShowItem *> *list, int errorCode)
{
    if (list) {
        if (errorCode == KeloNoError) {
            // Replaces the rows, also with an empty answer.
            removeAllItems();
            insertItems(0, *list);
        } else {
            qDeleteAll(*list); // a failure keeps the rows
        }
        // Only the container is deleted here; its records have become rows or were deleted above.
        delete list;
    }
    setBusy(false);
    emit getTrendBlogResult(errorCode);
}
