/*
 * Fills the topic picker. Each search drops all rows, puts the typed text first, lets ListStore
 * add its matches after it, and closes with the tail row under "$". The rows are shown in one
 * insertion, then reflashCountChanged is emitted.
 */
#include "kelotuvosearchtopicpagemodel.h"

#include "liststore.h"

KeloTuvoSearchTopicPageModel::KeloTuvoSearchTopicPageModel(KeloTuvoModel *model, ListStore *store,
                                                           QObject *parent)
    : KeloTuvoPickerModel<_topicItem>(parent)
    , m_Model(model)
    , m_store(store)
{
}

bool KeloTuvoSearchTopicPageModel::searchTopicFromModel(QString topicText)
{
    removeAllRows();
    QList<_topicItem *> rows;
    if (!topicText.isEmpty()) {
        // The typed text can be chosen as it is.
        rows.append(new _topicItem{topicText, QString()});
        m_store->searchTopicFromDB(rows, topicText);
    }
    // Any non-empty text makes this true, since the typed text is a row itself; empty text gives
    // false and only the tail row.
    const bool found = !rows.isEmpty();
    rows.append(new _topicItem{m_tail, QStringLiteral("$")});
    showRows(rows);
    emit reflashCountChanged();
    return found;
}

// An index past the rows gives empty text.
QString KeloTuvoSearchTopicPageModel::getTopicByIndex(int index)
{
    return fieldAt(index, &_topicItem::name);
}

void KeloTuvoSearchTopicPageModel::selectTopicItemFinished()
{
    emit selectTopicItem();
}

void KeloTuvoSearchTopicPageModel::setListTailText(QString tail)
{
    m_tail = tail;
}

int KeloTuvoSearchTopicPageModel::getCount()
{
    return rowCount();
}

void KeloTuvoSearchTopicPageModel::removeAllItemList()
{
    removeAllRows();
    emit reflashCountChanged();
}
