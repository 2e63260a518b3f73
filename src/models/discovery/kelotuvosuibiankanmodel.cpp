/*
 * Shows the public timeline. Each request asks the model for the newest 20 posts, and getTweetPage
 * decides whether the answer replaces the rows or is appended to them. A request is announced with
 * -1, and the answer with its code.
 */
#include "kelotuvosuibiankanmodel.h"

#include "kelotuvomodel.h"

namespace {
// The newest 20 posts; nothing is parked or dropped.
constexpr KeloPagingModel::Window publicWindow{20, 0, 0, 50};
}

KeloTuvoSuiBianKanModel::KeloTuvoSuiBianKanModel(KeloTuvoModel *model, QObject *parent)
    : KeloTuvoPostList<PublicTimelineItem>(publicWindow, parent)
    , m_Model(model)
{
    connect(m_Model, &KeloTuvoModel::publicTimelinefinished,
            this, &KeloTuvoSuiBianKanModel::getUserTimelineFinished);
}

QVariant KeloTuvoSuiBianKanModel::data(const QModelIndex &index, int role) const
{
    const PublicTimelineItem *item = itemAt(index);
    return item ? postValue(*item, role) : QVariant();
}

void KeloTuvoSuiBianKanModel::getSuiBianKanFromModel(int type)
{
    // Returns before setBusy and the -1 signal, so the view sees no request at all.
    if (type == EScrollDown)
        return; // the public timeline has no older pages
    if (type == ERefresh || type == EScrollUp)
        getTweetPage = 1;
    setBusy(true);
    emit getPublicTimelineItemResult(-1);
    // The window's page size, 20.
    m_Model->getPublicMessageList(m_window.pageSize);
}

void KeloTuvoSuiBianKanModel::getUserTimelineFinished(QList<PublicTimelineItem *> *list,
                                                      int errorCode)
{
    if (list && takeResult(*list, errorCode)) {
        // The first answer after a refresh replaces the rows; later ones are appended.
        if (getTweetPage == 1) {
            removeAllItems();
            refreshed();
        }
        // Appends after the last row; right after removeAllItems that is row 0.
        insertItems(m_itemList->size(), *list);
        if (!list->isEmpty())
            ++getTweetPage;
    }
    delete list;
    finishResult(false);
    emit getPublicTimelineItemResult(errorCode);
}
