#ifndef KELOTUVOSEARCHCONTACTSPAGEMODEL_H
#define KELOTUVOSEARCHCONTACTSPAGEMODEL_H

#include "kelotuvopickermodel.h"

#include <QString>

class KeloTuvoModel;
class ListStore;

// The frequent contacts whose names contain a typed text, ending in a row with the tail text
// under "$". For a mention (type 0) the typed text comes first when something matched, and
// otherwise is offered on its own under "@".
class KeloTuvoSearchContactsPageModel : public KeloTuvoPickerModel<_contactItem>
{
    Q_OBJECT
    Q_PROPERTY(int reflashCount READ getCount NOTIFY reflashCountChanged)
public:
    KeloTuvoSearchContactsPageModel(KeloTuvoModel *model, ListStore *store,
                                    QObject *parent = nullptr);

    // True when a mention search found stored contacts.
    Q_INVOKABLE bool searchContactFromModel(QString contactText, int type,
                                            QString defaultText = QString());
    Q_INVOKABLE QString getContactByIndex(int index);
    Q_INVOKABLE QString getContactIDByIndex(int index);
    Q_INVOKABLE QString getContactGroupByIndex(int index);
    Q_INVOKABLE void selectContactItemFinished();
    Q_INVOKABLE void setListTailText(QString tail);
    Q_INVOKABLE int getCount();
    Q_INVOKABLE void removeAllItemList();

signals:
    void selectContactItem();
    void reflashCountChanged();

private:
    KeloTuvoModel *m_Model; // sends nothing; kept for the pages' common construction
    ListStore *m_store;
    QString m_tail;
};

#endif
