#ifndef KELOTUVOFRIENDLISTMODEL_H
#define KELOTUVOFRIENDLISTMODEL_H

#include "kelotuvopeoplelistmodel.h"

// The people a user follows, for a page that creates its own list.
class KeloTuvoFriendListModel : public KeloTuvoPeopleListModel
{
    Q_OBJECT
public:
    explicit KeloTuvoFriendListModel(QObject *parent = nullptr);

    // type is ERefresh, EScrollUp or EScrollDown; pagenum names the list's cache table on the
    // first call.
    Q_INVOKABLE void getFriendInfo(int type, QString userId, int pagenum) { page(type, userId, pagenum); }
    Q_INVOKABLE QString getFriendIdbyIndex(int index) { return userField(index, &UserProfile::id); }
    Q_INVOKABLE QString getFriendNamebyIndex(int index) { return userField(index, &UserProfile::screen_name); }
    Q_INVOKABLE QString getFriendImagebyIndex(int index) { return userField(index, &UserProfile::profile_image_url); }
    Q_INVOKABLE bool getFriendVipbyIndex(int index) { return userVerified(index); }
    Q_INVOKABLE void setCursorBack() { resetCursors(); }
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();

public slots:
    void getFriendList(QList<MessageItem *> *friendList, int cursor, int errorCode)
    {
        takeServiceAnswer(friendList, cursor, errorCode);
    }

signals:
    void getFriendFinished(int errCode);

private:
    void announce(int code) override { emit getFriendFinished(code); }
};

#endif
