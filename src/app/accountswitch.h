#ifndef ACCOUNTSWITCH_H
#define ACCOUNTSWITCH_H

#include <QObject>
#include <QString>

class KeloTuvoModel;
class KeloTuvoModelLogin;
class ListStore;
class QQuickView;

// Keeps what one account sees away from the next. When another user logs in, and when the user
// logs out, every model published to the pages forgets its rows and the cache empties the lists
// it parks for the pages (the composer's histories are kept per user already). The window title
// names the account in use.
class AccountSwitch : public QObject
{
    Q_OBJECT
public:
    AccountSwitch(QQuickView *view, KeloTuvoModel *facade, ListStore *store,
                  KeloTuvoModelLogin *login, QObject *parent = nullptr);

    // Forgets the account in use, its token pair included; the next login starts from empty
    // lists.
    void logOut();

    static QString titleFor(const QString &accountName);

private:
    void userChanged(const QString &userId);
    void forgetAccountData();
    void showAccountInTitle();

    QQuickView *m_view;
    KeloTuvoModel *m_facade;
    ListStore *m_store;
    KeloTuvoModelLogin *m_login;
    QString m_userId; // the user whose data the models hold; empty after a log-out
};

#endif
