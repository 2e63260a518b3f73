#ifndef KELOTUVOINSERTTOPICPAGEMODEL_H
#define KELOTUVOINSERTTOPICPAGEMODEL_H

#include "kelotuvopickermodel.h"

// The topics the user put into posts lately, grouped by index letter, under a first row that
// offers the topic being typed.
class KeloTuvoInsertTopicPageModel : public KeloTuvoTopicPickerModel
{
    Q_OBJECT
public:
    using KeloTuvoTopicPickerModel::KeloTuvoTopicPickerModel;

    Q_INVOKABLE void getRecentTopicFromModel();
    Q_INVOKABLE void setRecentTopicToModel(QString topic);
    Q_INVOKABLE void setRecentTopic(QString recentTopic);
    Q_INVOKABLE int getRecentTopicCount();

private:
    QString m_recentTopic;
};

#endif
