/*
 * Backs the topic picker. Each load shows a first row holding the topic being typed, under the
 * header text, followed by the topics the store holds. Each topic saved gets a group label from
 * pickerGroup, using the tail text.
 */
#include "kelotuvoinserttopicpagemodel.h"

#include "chinesecode.h"
#include "kelotuvolog.h"
#include "liststore.h"

KeloTuvoInsertTopicPageModel::KeloTuvoInsertTopicPageModel(KeloTuvoModel *model, ListStore *store,
                                                           QObject *parent)
    : KeloTuvoPickerModel<_topicItem>(parent)
    , m_Model(model)
    , m_store(store)
    , m_chinesecode(new ChineseCode(this))
{
}

void KeloTuvoInsertTopicPageModel::getRecentTopicFromModel()
{
    // Cleared first, so that a reload does not repeat rows.
    removeAllRows();
    QList<_topicItem *> rows;
    // The first row offers the topic being typed, under the list's heading.
    rows.append(new _topicItem{m_recentTopic, m_header});
    m_store->readTopicFromDB(rows);
    showRows(rows);
}

void KeloTuvoInsertTopicPageModel::setRecentTopicToModel(QString topic)
{
    // Empty topics are never stored.
    if (topic.isEmpty()) {
        qCDebug(lcKelo) << "topis is empty!";
        return;
    }
    // The label comes from the tail text set at this moment.
    m_store->writeTopicToDB(_topicItem{topic, getInitialLetter(topic)});
}

QString KeloTuvoInsertTopicPageModel::getTopicByIndex(int index)
{
    return fieldAt(index, &_topicItem::name);
}

void KeloTuvoInsertTopicPageModel::selectTopicItemFinished()
{
    emit selectTopicItem();
}

void KeloTuvoInsertTopicPageModel::setListHeaderText(QString header)
{
    m_header = header;
}

void KeloTuvoInsertTopicPageModel::setListTailText(QString tail)
{
    m_tail = tail;
}

void KeloTuvoInsertTopicPageModel::setRecentTopic(QString recentTopic)
{
    // Read only at the next getRecentTopicFromModel, so it must be set before that call.
    m_recentTopic = recentTopic;
}

int KeloTuvoInsertTopicPageModel::getRecentTopicCount()
{
    // Counts stored topics only. The typed-topic row is made at load and never written, so it is
    // not in this count.
    return m_store->getTopicCount();
}

void KeloTuvoInsertTopicPageModel::removeAllItemList()
{
    removeAllRows();
}

QString KeloTuvoInsertTopicPageModel::getInitialLetter(const QString &name)
{
    return pickerGroup(m_chinesecode, name, m_tail);
}
