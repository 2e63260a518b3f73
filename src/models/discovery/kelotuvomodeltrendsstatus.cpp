/*
 * Shows the posts of one topic. A request by topic name goes to the shared model instance. The
 * answer, if takeResult accepts it, replaces every row. The view can detach the instance from
 * answers and attach it again; detaching also clears the busy state.
 */
#include "kelotuvomodeltrendsstatus.h"

#include "kelotuvomodel.h"

namespace {
// One answer, all of it; no paging.
constexpr KeloPagingModel::Window topicWindow{0, 0, 0, 0};
}

KeloTuvoModelTrendsStatus::KeloTuvoModelTrendsStatus(QObject *parent)
    : KeloTuvoPostList<StatusShowItem>(topicWindow, parent)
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
    // UniqueConnection means a second call, from the constructor and then from QML, adds no second
    // connection, which would deliver each answer twice.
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
    // -1 tells the view a request has started; the slot later emits the answer's code.
    emit getTrendBlogResult(-1);
    m_Model->keloTuvoGetTrendsStatuses(trendName);
}

void KeloTuvoModelTrendsStatus::getTrendBlogFinished(QList<StatusShowItem *> *list, int errorCode)
{
    // A null list, or one that takeResult refuses, leaves the rows as they were.
    if (list && takeResult(*list, errorCode)) {
        // Replaces the rows, also with an empty answer.
        removeAllItems();
        insertItems(0, *list);
    }
    // The list is deleted on every path, used or not.
    delete list;
    finishResult(false);
    emit getTrendBlogResult(errorCode);
}
