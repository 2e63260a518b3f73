#ifndef KELOTUVOMESSAGELISTMODEL_H
#define KELOTUVOMESSAGELISTMODEL_H

#include "kelotuvopagingmodel.h"
#include "userrecords.h"

class KeloTuvoModel;
class ListStore;

// The direct messages sent to the user, newest first: the home timeline's window in blocks of
// ten, parked in the direct-message table. It also sends a message and deletes one; the row of
// a deleted message stays until the page removes it, once the service has confirmed.
class KeloTuvoMessageListModel : public KeloTuvoPagingModel<MessageItem>
{
    Q_OBJECT
public:
    // "dateInfo" is the short time (month, day, hours, minutes); "serviceTime" the time whole,
    // as the service wrote it, or the short time for a message parked before the cache kept
    // the whole one.
    enum Roles {
        ImageAddressRole = 33, SenderIdRole, ShortTextRole, DateInfoRole, IsVipRole,
        ServiceTimeRole
    };

    KeloTuvoMessageListModel(KeloTuvoModel *model, ListStore *store, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE void getMessageInfo(int type) { page(type); }
    // aDesId names the recipient (an id or a screen name); -1 when sending starts.
    Q_INVOKABLE void sendMessageContent(QString aDesId, QString aContent);
    Q_INVOKABLE void deleteTheMessage(int index);
    Q_INVOKABLE void removeTheMessage(int index);
    Q_INVOKABLE void removeAllItemList() { removeAllItems(); }
    Q_INVOKABLE QString getSenderIdbyIndex(int index) { return field(index, &MessageItem::m_senderId); }
    Q_INVOKABLE QString getSenderNamebyIndex(int index) { return field(index, &MessageItem::m_senderScreenName); }
    Q_INVOKABLE QString getSenderImagebyIndex(int index);
    Q_INVOKABLE QString getSendTimebyIndex(int index) { return field(index, &MessageItem::m_createAt); }
    Q_INVOKABLE QString getContentbyIndex(int index) { return field(index, &MessageItem::m_text); }
    // True for a row that does not exist.
    Q_INVOKABLE bool getVipbyIndex(int index);

public slots:
    void getMessageList(QList<MessageItem *> *messageList, int errorCode) { takeAnswer(messageList, errorCode); }
    // An unreadable reply (-1) is reported as 400: -1 on these signals means "started".
    void sendMessageFeedBack(int errorCode);
    void deleteMessageFeedBack(int errorCode);

signals:
    void getMessageFinished(int errCode);
    void sendMessageFinished(int errCode);
    void deleteMessageFinished(int errCode);
    void clearUnread(int type);

private:
    void requestPage(int page, qint64 maxId) override;
    void announce(int code) override { emit getMessageFinished(code); }
    void refreshAnswered(const QList<MessageItem *> &) override;
    void parkRows(int from, int to) override;
    void readParked(QList<MessageItem *> &list, const QString &afterId, int count) override;
    void clearParked() override;
    bool hasParked() override;

    // A text field of a row; an empty text for a row that does not exist.
    QString field(int row, QString MessageItem::*member) const;
    bool isRow(int row) const { return row >= 0 && row < m_itemList->size(); }

    KeloTuvoModel *m_Model;
    ListStore *m_store;
};

#endif
