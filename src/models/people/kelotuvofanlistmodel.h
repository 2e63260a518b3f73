#ifndef KELOTUVOFANLISTMODEL_H
#define KELOTUVOFANLISTMODEL_H

#include "kelotuvopeoplelistmodel.h"

// The people who follow a user, for a page that creates its own list.
class KeloTuvoFanListModel : public KeloTuvoPeopleListModel
{
    Q_OBJECT
public:
    explicit KeloTuvoFanListModel(QObject *parent = nullptr);

    // type is ERefresh, EScrollUp or EScrollDown; pagenum names the list's cache table on the
    // first call.
    Q_INVOKABLE void getFanInfo(int type, QString userId, int pagenum) { page(type, userId, pagenum); }
    Q_INVOKABLE QString getFanIdbyIndex(int index) { return userField(index, &UserProfile::id); }
    Q_INVOKABLE QString getFanNamebyIndex(int index) { return userField(index, &UserProfile::screen_name); }
    Q_INVOKABLE QString getFanImagebyIndex(int index) { return userField(index, &UserProfile::profile_image_url); }
    Q_INVOKABLE bool getFanVipbyIndex(int index) { return userVerified(index); }
    Q_INVOKABLE void setCursorBack() { resetCursors(); }
    Q_INVOKABLE void connectModel();
    Q_INVOKABLE void disConnectModel();

public slots:
    void getFanList(QList<MessageItem *> *fanList, int cursor, int errorCode)
    {
        takeServiceAnswer(fanList, cursor, errorCode);
    }

signals:
    void getFanFinished(int errCode);

private:
    void announce(int code) override { emit getFanFinished(code); }
};

#endif
