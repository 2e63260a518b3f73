/*
 * Declares the mentions list: the page calls getAtMeFromModel, the facade's answers arrive at
 * getAtMeFinished and go to the base's takeAnswer, and announce emits getAtMeResult with the code
 * it is given.
 */
#ifndef KELOTUVOATMEMODEL_H
#define KELOTUVOATMEMODEL_H

#include "kelotuvopagingmodel.h"
#include "statusrecords.h"

class KeloTuvoModel;
class ListStore;

// The posts that mention the user: ten per page, the newest ten rows parked in the mentions
// table when the window passes 50.
class KeloTuvoAtMeModel : public KeloTuvoPagingModel<MentionItem>
{
    Q_OBJECT
public:
    KeloTuvoAtMeModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Uses the shared post role names, matching data's postValue.
    QHash<int, QByteArray> roleNames() const override { return postRoleNames(); }

    // type is handed to the base's page unchanged.
    Q_INVOKABLE void getAtMeFromModel(int type) { page(type); }
    Q_INVOKABLE QString getAtMeId(int aListIndex) { return idAt(aListIndex, &MentionItem::statusId); }
    // cata and index pass straight to the base's imageAt.
    Q_INVOKABLE QString getImageAddress(int cata, int index) { return imageAt(cata, index); }
    Q_INVOKABLE void removeAllItemList() { removeAllItems(); }

public slots:
    // Every mentions answer from the facade comes here, list and code both going to takeAnswer.
    void getAtMeFinished(QList<MentionItem *> *list, int errorCode) { takeAnswer(list, errorCode); }

signals:
    void getAtMeResult(int errCode);
    void clearUnread(int type);

private:
    void requestPage(int page, qint64 maxId) override;
    void announce(int code) override { emit getAtMeResult(code); }
    void refreshAnswered(const QList<MentionItem *> &) override;
    void parkRows(int from, int to) override;
    void readParked(QList<MentionItem *> &list, const QString &afterId, int count) override;
    void clearParked() override;
    bool hasParked() override;

    KeloTuvoModel *m_Model;
    ListStore *m_store;
};

#endif
