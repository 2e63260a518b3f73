/*
 * Fills the topic picker from the list store behind a first row for the typed topic, records
 * topics as they are used, and counts them.
 */
#include "kelotuvoinserttopicpagemodel.h"

#include "kelotuvolog.h"
#include "liststore.h"

void KeloTuvoInsertTopicPageModel::getRecentTopicFromModel()
{
    QList<_topicItem *> rows;
    // The first row offers the topic being typed, under the list's heading.
    rows.append(new _topicItem{m_recentTopic, m_header});
    m_store->readTopicFromDB(rows);
    replaceRows(rows);
}

void KeloTuvoInsertTopicPageModel::setRecentTopicToModel(QString topic)
{
    // An empty topic is logged and not stored.
    if (topic.isEmpty()) {
        qCDebug(lcKelo) << "topis is empty!";
        return;
    }
    m_store->writeTopicToDB(_topicItem{topic, groupOf(topic)});
}

void KeloTuvoInsertTopicPageModel::setRecentTopic(QString recentTopic)
{
    // Takes effect at the next getRecentTopicFromModel; rows already shown keep the old first row.
    m_recentTopic = recentTopic;
}

int KeloTuvoInsertTopicPageModel::getRecentTopicCount()
{
    // Counts only the stored topics; the shown list has one row more, for the typed topic.
    return m_store->getTopicCount();
}
