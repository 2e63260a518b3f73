#ifndef KELOTUVOSEARCHTOPICPAGEMODEL_H
#define KELOTUVOSEARCHTOPICPAGEMODEL_H

#include "kelotuvopickermodel.h"

#include <QString>

class KeloTuvoModel;
class ListStore;

// The recent topics that contain a typed text: the typed text itself first, then the matches,
// then a last row with the tail text under "$".
class KeloTuvoSearchTopicPageModel : public KeloTuvoPickerModel<_topicItem>
{
    Q_OBJECT
    Q_PROPERTY(int reflashCount READ getCount NOTIFY reflashCountChanged)
public:
    KeloTuvoSearchTopicPageModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    // True when the typed text or a match gave a row.
    Q_INVOKABLE bool searchTopicFromModel(QString topicText);
    Q_INVOKABLE QString getTopicByIndex(int index);
    Q_INVOKABLE void selectTopicItemFinished();
    Q_INVOKABLE void setListTailText(QString tail);
    Q_INVOKABLE int getCount();
    Q_INVOKABLE void removeAllItemList();

signals:
    void selectTopicItem();
    void reflashCountChanged();

private:
    KeloTuvoModel *m_Model; // sends nothing; kept for the pages' common construction
    ListStore *m_store;
    QString m_tail;
};

#endif
