/*
 * Declares the frequent contacts picker, a KeloTuvoPickerModel over _contactItem rows. Its
 * invokable methods let the page load the stored contacts, record a contact just used, read a
 * row's name or id by index, and report a selection through selectContactItem.
 */
#ifndef KELOTUVOFREQUENTCONTACTSPAGEMODEL_H
#define KELOTUVOFREQUENTCONTACTSPAGEMODEL_H

#include "kelotuvopickermodel.h"

#include <QString>

class ChineseCode;
class KeloTuvoModel;
class ListStore;

// The contacts the user mentioned lately, grouped by index letter.
class KeloTuvoFrequentContactsPageModel : public KeloTuvoPickerModel<_contactItem>
{
    Q_OBJECT
public:
    KeloTuvoFrequentContactsPageModel(KeloTuvoModel *model, ListStore *store,
                                      QObject *parent = nullptr);

    // Replaces the shown rows with the contacts the store holds.
    Q_INVOKABLE void getFrequentContactsFromModel();
    // Stores a contact with a group label taken from its nickname.
    Q_INVOKABLE void setFrequentContactToModel(QString userNickName, QString imageUrl, bool isVip,
                                               QString id);
    Q_INVOKABLE QString getContactByIndex(int index);
    Q_INVOKABLE QString getContactIDByIndex(int index);
    Q_INVOKABLE void selectContactItemFinished();
    Q_INVOKABLE void setListHeaderText(QString header);
    Q_INVOKABLE void setListTailText(QString tail);
    Q_INVOKABLE void setRecentContact(QString recentContact);
    Q_INVOKABLE int getFrequentContactsCount();
    Q_INVOKABLE void removeAllItemList();

signals:
    void selectContactItem();

private:
    // The label depends on m_tail at the moment of the call.
    QString getInitialLetter(const QString &name);

    KeloTuvoModel *m_Model; // sends nothing; kept for the pages' common construction
    ListStore *m_store;
    QString m_header;
    // Passed to the grouping helper with each name, so it must be set before contacts are written.
    QString m_tail;
    QString m_recentContact;
    // Created in the constructor with this model as its parent.
    ChineseCode *m_chinesecode;
};

#endif
