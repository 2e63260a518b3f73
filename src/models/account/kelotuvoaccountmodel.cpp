/*
 * Presents the stored login accounts as a list model for the pages and runs the logins and account
 * additions made from it. Rows come from KeloTuvoModel's login info and are owned here:
 * clearAccounts deletes them, and getAccountList reloads them wholesale. A login or an addition
 * sets busy, announces -1 and asks KeloTuvoModel. Its finished signal copies the user into
 * KeloTuvoModelLogin, clears busy and forwards the code. Every login answer also passes through
 * rememberAvatar, which on code 200 writes a changed avatar address back to the stored account.
 */
#include "kelotuvoaccountmodel.h"

#include "kelotuvomodel.h"
#include "kelotuvomodellogin.h"

#include "kelotuvolog.h"

#include <Accounts/Account>

KeloTuvoAccountModel::KeloTuvoAccountModel(KeloTuvoModel *model, KeloTuvoModelLogin *loginModel,
                                           QObject *parent)
    : QAbstractListModel(parent)
    , m_itemList(new QList<Accounts::Account *>)
    , m_Model(model)
    , m_LoginModel(loginModel)
{
    // Both handlers fill the login model and clear busy; finishedUserLogin itself is handled by
    // KeloTuvoModelLogin, not here.
    connect(m_Model, &KeloTuvoModel::finishedUserLoginWithXOuth,
            this, &KeloTuvoAccountModel::finishedUserLoginWithXOuth);
    connect(m_Model, &KeloTuvoModel::finishedUserLogin_ForAddAccount,
            this, &KeloTuvoAccountModel::finishedUserLogin_ForAddAccount);
    for (auto signal : {&KeloTuvoModel::finishedUserLogin, &KeloTuvoModel::finishedUserLoginWithXOuth,
                        &KeloTuvoModel::finishedUserLogin_ForAddAccount})
        connect(m_Model, signal, this, &KeloTuvoAccountModel::rememberAvatar);
    // Fills the rows without beginInsertRows, because no view can be attached while the object is
    // still being built.
    m_Model->keloTuvoModelGetLoginInfo(m_itemList);
}

KeloTuvoAccountModel::~KeloTuvoAccountModel()
{
    clearAccounts();
    // clearAccounts first deletes the Account objects the list points to; deleting only the list
    // would leave them behind.
    delete m_itemList;
}

void KeloTuvoAccountModel::clearAccounts()
{
    // The store hands out one shared object per account and forgets it when it is deleted.
    qDeleteAll(*m_itemList);
    m_itemList->clear();
}

QHash<int, QByteArray> KeloTuvoAccountModel::roleNames() const
{
    return {{UserNameRole, "userName"}, {IsCurrentRole, "isCurrent"},
            {ProfileImageUrlRole, "profileImageUrl"}};
}

int KeloTuvoAccountModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : m_itemList->size();
}

QVariant KeloTuvoAccountModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_itemList->size())
        return QVariant();
    const Accounts::Account *account = m_itemList->at(index.row());
    if (role == UserNameRole)
        return account->valueAsString(QStringLiteral("userName"));
    if (role == IsCurrentRole)
        return account->valueAsBool(QStringLiteral("isCurrent"), false);
    if (role == ProfileImageUrlRole)
        return account->valueAsString(QStringLiteral("profileImageUrl"));
    return QVariant();
}

Qt::ItemFlags KeloTuvoAccountModel::flags(const QModelIndex &index) const
{
    // The root of a list has no flags of its own.
    if (!index.isValid())
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

int KeloTuvoAccountModel::getAccountCount()
{
    // Counts in the store, not in the rows, so it can differ from rowCount until getAccountList
    // reloads.
    return m_Model->keloTuvoModelGetLoginInfoCount();
}

void KeloTuvoAccountModel::getAccountList()
{
    // beginRemoveRows needs a last row of at least 0, so an empty list is not removed; for the
    // same reason an empty reload inserts nothing.
    if (!m_itemList->isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, m_itemList->size() - 1);
        clearAccounts();
        endRemoveRows();
    }
    QList<Accounts::Account *> accounts;
    m_Model->keloTuvoModelGetLoginInfo(&accounts);
    if (accounts.isEmpty())
        return;
    beginInsertRows(QModelIndex(), 0, accounts.size() - 1);
    m_itemList->append(accounts);
    endInsertRows();
}

void KeloTuvoAccountModel::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void KeloTuvoAccountModel::requestCancelled()
{
    setBusy(false);
}

void KeloTuvoAccountModel::sendLogin(const QString &token, const QString &secret)
{
    setBusy(true);
    // -1 tells the page the request has started; the real code follows in loginFinish from
    // finishedUserLoginWithXOuth.
    emit loginFinish(-1);
    m_Model->keloTuvoModelLoginWithXOuth(token.toLatin1(), secret.toLatin1());
}

void KeloTuvoAccountModel::login(QString userName, QString password)
{
    // One non-empty argument is enough, and both are sent as token and secret: login("abc", "")
    // sends "abc" with an empty secret.
    if (!userName.isEmpty() || !password.isEmpty()) {
        sendLogin(userName, password);
        return;
    }
    // Only the first account whose isCurrent is true is used.
    for (const Accounts::Account *account : qAsConst(*m_itemList)) {
        if (account->valueAsBool(QStringLiteral("isCurrent"), false)) {
            sendLogin(account->valueAsString(QStringLiteral("token")),
                      account->valueAsString(QStringLiteral("secret")));
            return;
        }
    }
    // No current account: nothing to send, and the page must not wait for an answer.
    qCDebug(lcKelo) << "login(): no current account";
    emit loginFinish(-1);
    emit loginFinish(KeloAuthenticationRequiredError);
}

void KeloTuvoAccountModel::addAccount(QString userName, QString password)
{
    setBusy(true);
    // The code arrives later through loginFinish_ForAddAccount.
    emit loginFinish_ForAddAccount(-1);
    m_Model->keloTuvoModelAddAccount(userName, password);
}

void KeloTuvoAccountModel::updateAccountName(QString userID, QString userName)
{
    m_Model->keloTuvoModelUpdateName(userID, userName);
}

void KeloTuvoAccountModel::deleteAccount(QString userID)
{
    m_Model->keloTuvoModelRemoveLoginInfo(userID);
}

bool KeloTuvoAccountModel::checkExist(QString userLoginID)
{
    return m_Model->keloTuvoModelCheckExist(userLoginID);
}

QString KeloTuvoAccountModel::accountValue(int index, const char *key) const
{
    // An index outside the rows gives an empty string; the rows are those last loaded, not the
    // store's current ones.
    if (index < 0 || index >= m_itemList->size())
        return QString();
    return m_itemList->at(index)->valueAsString(QString::fromLatin1(key));
}

QString KeloTuvoAccountModel::getAccountId(int index) { return accountValue(index, "userID"); }
QString KeloTuvoAccountModel::getAccountToken(int index) { return accountValue(index, "token"); }
QString KeloTuvoAccountModel::getAccountSecret(int index) { return accountValue(index, "secret"); }

void KeloTuvoAccountModel::finishedUserLoginWithXOuth(int errCode, QString userId, QString nickName,
                                                      QString gender, QString profileImageUrl)
{
    m_LoginModel->setUser(userId, nickName, gender, profileImageUrl);
    // busy is cleared before the code goes out, so a handler of loginFinish already sees the model
    // idle.
    setBusy(false);
    emit loginFinish(errCode);
}

void KeloTuvoAccountModel::finishedUserLogin_ForAddAccount(int errCode, QString userId,
                                                           QString nickName, QString gender,
                                                           QString profileImageUrl)
{
    m_LoginModel->setUser(userId, nickName, gender, profileImageUrl);
    setBusy(false);
    emit loginFinish_ForAddAccount(errCode);
}

void KeloTuvoAccountModel::rememberAvatar(int errCode, const QString &userId, const QString &,
                                          const QString &, const QString &profileImageUrl)
{
    // Runs for all three login signals; only code 200 with a non-empty address changes anything.
    if (errCode != 200 || profileImageUrl.isEmpty())
        return;
    QList<Accounts::Account *> accounts;
    // Reads the accounts fresh from the store instead of the rows, and syncs only those whose
    // stored address differs. No dataChanged is emitted for the rows.
    m_Model->keloTuvoModelGetLoginInfo(&accounts);
    for (Accounts::Account *account : qAsConst(accounts)) {
        if (account->valueAsString(QStringLiteral("userID")) == userId
                && account->valueAsString(QStringLiteral("profileImageUrl")) != profileImageUrl) {
            account->setValue(QStringLiteral("profileImageUrl"), profileImageUrl);
            account->sync();
        }
    }
}
