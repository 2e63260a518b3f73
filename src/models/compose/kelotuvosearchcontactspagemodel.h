#ifndef KELOTUVOSEARCHCONTACTSPAGEMODEL_H
#define KELOTUVOSEARCHCONTACTSPAGEMODEL_H

#include "kelotuvopickermodel.h"

// The frequent contacts whose names contain a typed text, ending in a row with the tail text
// under "$". For a mention (type 0) the typed text comes first when something matched, and
// otherwise is offered on its own under "@".
class KeloTuvoSearchContactsPageModel : public KeloTuvoContactPickerModel
{
    Q_OBJECT
public:
    using KeloTuvoContactPickerModel::KeloTuvoContactPickerModel;

    // True when a mention search found stored contacts.
    Q_INVOKABLE bool searchContactFromModel(QString contactText, int type,
                                            QString defaultText = QString());
    Q_INVOKABLE QString getContactGroupByIndex(int index);
};

#endif
