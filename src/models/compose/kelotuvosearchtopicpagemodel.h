#ifndef KELOTUVOSEARCHTOPICPAGEMODEL_H
#define KELOTUVOSEARCHTOPICPAGEMODEL_H

#include "kelotuvopickermodel.h"

// The recent topics that contain a typed text: the typed text itself first, then the matches,
// then a last row with the tail text under "$".
class KeloTuvoSearchTopicPageModel : public KeloTuvoTopicPickerModel
{
    Q_OBJECT
public:
    using KeloTuvoTopicPickerModel::KeloTuvoTopicPickerModel;

    // True when the typed text or a match gave a row.
    Q_INVOKABLE bool searchTopicFromModel(QString topicText);
};

#endif
