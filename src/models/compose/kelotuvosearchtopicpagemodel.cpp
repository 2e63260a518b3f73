/*
 * Fills the topic picker: the typed text, then the store's matching topics, then the tail row.
 */
#include "kelotuvosearchtopicpagemodel.h"

#include "liststore.h"

bool KeloTuvoSearchTopicPageModel::searchTopicFromModel(QString topicText)
{
    QList<_topicItem *> rows;
    if (!topicText.isEmpty()) {
        // The typed text can be chosen as it is.
        rows.append(new _topicItem{topicText, QString()});
        m_store->searchTopicFromDB(rows, topicText);
    }
    // Taken before the tail row is added; a non-empty text alone makes it true.
    const bool found = !rows.isEmpty();
    rows.append(new _topicItem{m_tail, QStringLiteral("$")});
    replaceRows(rows);
    return found;
}
