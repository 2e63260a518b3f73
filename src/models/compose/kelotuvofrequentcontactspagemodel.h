#ifndef KELOTUVOFREQUENTCONTACTSPAGEMODEL_H
#define KELOTUVOFREQUENTCONTACTSPAGEMODEL_H

#include "kelotuvopickermodel.h"

// The contacts the user mentioned lately, grouped by index letter.
class KeloTuvoFrequentContactsPageModel : public KeloTuvoContactPickerModel
{
    Q_OBJECT
public:
    using KeloTuvoContactPickerModel::KeloTuvoContactPickerModel;

    Q_INVOKABLE void getFrequentContactsFromModel();
    Q_INVOKABLE void setFrequentContactToModel(QString userNickName, QString imageUrl, bool isVip,
                                               QString id);
    // The contacts get no row for the typed name; the pages may still name it.
    Q_INVOKABLE void setRecentContact(QString) {}
    Q_INVOKABLE int getFrequentContactsCount();
};

#endif
