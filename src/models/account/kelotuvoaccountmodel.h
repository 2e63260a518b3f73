#ifndef KELOTUVOACCOUNTMODEL_H
#define KELOTUVOACCOUNTMODEL_H

#include <QAbstractListModel>
#include <QList>

namespace Accounts {
class Account;
}
class KeloTuvoModel;
class KeloTuvoModelLogin;

// The accounts that have logged in, one row each, for switching and adding accounts.
class KeloTuvoAccountModel : public QAbstractListModel
{
    Q_OBJECT
    // True from sending a login or an account addition until its result was announced.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    // Role numbers the pages were written against; the avatar came later.
    enum AccountRoles { UserNameRole = 33, IsCurrentRole = 34, ProfileImageUrlRole = 35 };

    KeloTuvoAccountModel(KeloTuvoModel *model, KeloTuvoModelLogin *loginModel,
                         QObject *parent = nullptr);
    ~KeloTuvoAccountModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE int getAccountCount();
    Q_INVOKABLE void getAccountList();
    // With a token pair, logs in as that account; with neither, as the current account. Without
    // a current account nothing is sent and the -1 is followed at once by 204: log in first.
    Q_INVOKABLE void login(QString userName = QString(""), QString password = QString(""));
    Q_INVOKABLE void addAccount(QString userName, QString password);
    Q_INVOKABLE void updateAccountName(QString userID, QString userName);
    Q_INVOKABLE void deleteAccount(QString userID);
    Q_INVOKABLE bool checkExist(QString userLoginID);
    Q_INVOKABLE QString getAccountId(int index);
    Q_INVOKABLE QString getAccountToken(int index);
    Q_INVOKABLE QString getAccountSecret(int index);

    bool busy() const { return m_busy; }

public slots:
    void finishedUserLoginWithXOuth(int errCode, QString userId, QString nickName, QString gender,
                                    QString profileImageUrl);
    void finishedUserLogin_ForAddAccount(int errCode, QString userId, QString nickName,
                                         QString gender, QString profileImageUrl);
    // The request in flight was dropped: no answer will come.
    void requestCancelled();

signals:
    void loginFinish(int errCode);
    void loginFinish_ForAddAccount(int errCode);
    void busyChanged();

private:
    void setBusy(bool busy);
    void sendLogin(const QString &token, const QString &secret);
    // Keeps the avatar address of a user who logged in with the user's stored account, so that
    // the account list can show it.
    void rememberAvatar(int errCode, const QString &userId, const QString &nickName,
                        const QString &gender, const QString &profileImageUrl);
    QString accountValue(int index, const char *key) const;
    void clearAccounts();

    QList<Accounts::Account *> *m_itemList;
    KeloTuvoModel *m_Model;
    KeloTuvoModelLogin *m_LoginModel;
    bool m_busy = false;
};

#endif
