#ifndef KELOTUVOINSERTTOPICPAGEMODEL_H
#define KELOTUVOINSERTTOPICPAGEMODEL_H

#include "kelotuvopickermodel.h"

#include <QString>

class ChineseCode;
class KeloTuvoModel;
class ListStore;

// The topics the user put into posts lately, grouped by index letter, under a first row that
// offers the topic being typed.
class KeloTuvoInsertTopicPageModel : public KeloTuvoPickerModel<_topicItem>
{
    Q_OBJECT
public:
    KeloTuvoInsertTopicPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    Q_INVOKABLE void getRecentTopicFromModel();
    Q_INVOKABLE void setRecentTopicToModel(QString topic);
    Q_INVOKABLE QString getTopicByIndex(int index);
    Q_INVOKABLE void selectTopicItemFinished();
    Q_INVOKABLE void setListHeaderText(QString header);
    Q_INVOKABLE void setListTailText(QString tail);
    Q_INVOKABLE void setRecentTopic(QString recentTopic);
    Q_INVOKABLE int getRecentTopicCount();
    Q_INVOKABLE void removeAllItemList();

signals:
    void selectTopicItem();

private:
    QString getInitialLetter(const QString &name);

    KeloTuvoModel *m_Model; // sends nothing; kept for the pages' common construction
    ListStore *m_store;
    QString m_header;
    QString m_tail;
    QString m_recentTopic;
    ChineseCode *m_chinesecode;
};

#endif
