/*
 * Fills a list of public timeline items from the shared KeloTuvoModel, whose
 * publicTimelinefinished signal the constructor connects to the result slot. A request marks the
 * list busy, announces -1 and asks for getTweetNum items. The answer replaces the rows after a
 * refresh and is appended otherwise, and busy is cleared before its code is emitted.
 */
#include "kelotuvosuibiankanmodel.h"

#include "kelotuvomodel.h"

KeloTuvoSuiBianKanModel::KeloTuvoSuiBianKanModel(KeloTuvoModel *model, QObject *parent)
    : KeloTuvoPostList<PublicTimelineItem>(parent)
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
    if (type == EScrollDown)
        return; // the public timeline has no older pages
    // Scroll up works like a refresh: setting the counter to 1 makes the next answer replace the
    // rows.
    if (type == ERefresh || type == EScrollUp) {
        getTweetPage = 1;
        stampReflashTime();
    }
    setBusy(true);
    emit getPublicTimelineItemResult(-1);
    m_Model->getPublicMessageList(getTweetNum);
}

void KeloTuvoSuiBianKanModel::getUserTimelineFinished(QList<PublicTimelineItem *> *list,
                                                      int errorCode)
{
    if (list) {
        if (errorCode == KeloNoError) {
            // The first answer after a refresh replaces the rows; later ones are appended.
            if (getTweetPage == 1)
                removeAllItems();
            insertItems(m_itemList->size(), *list);
            // A non-empty first answer moves the counter from 1 to 2, so later answers append; an
            // empty one leaves it at 1.
            if (!list->isEmpty())
                ++getTweetPage;
        } else {
            qDeleteAll(*list); // a failure keeps the rows
        }
        delete list;
    }
    setBusy(false);
    emit getPublicTimelineItemResult(errorCode);
}
