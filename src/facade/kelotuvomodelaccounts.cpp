#include "kelotuvomodel.h"

#include <Accounts/Account>

namespace {
const QString appNameKey = QStringLiteral("appName");
const QString appName = QStringLiteral("KeloBlog");
const QString userIdKey = QStringLiteral("userID");
const QString isCurrentKey = QStringLiteral("isCurrent");
}

QList<Accounts::Account *> KeloTuvoModel::storedAccounts()
{
    QList<Accounts::Account *> accounts;
    for (const Accounts::AccountId id : manager.accountList(QString())) {
        Accounts::Account *account = manager.account(id);
        if (account && account->valueAsString(appNameKey) == appName)
            accounts.append(account);
    }
    return accounts;
}

void KeloTuvoModel::keloTuvoModelSaveLoginInfo(QString userId, QString screenName)
{
    bool exists = false;
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(userIdKey) == userId) {
            account->setValue(isCurrentKey, true);
            account->setValue(QStringLiteral("userName"), screenName);
            exists = true;
        } else {
            account->setValue(isCurrentKey, false);
        }
        account->sync();
    }
    if (!exists) {
        Accounts::Account *account = manager.createAccount(userId);
        account->setValue(appNameKey, appName);
        account->setValue(QStringLiteral("loginID"), m_currentLoginID);
        account->setValue(userIdKey, userId);
        account->setValue(QStringLiteral("userName"), screenName);
        account->setValue(QStringLiteral("token"), QString::fromLatin1(m_oauthToken));
        account->setValue(QStringLiteral("secret"), QString::fromLatin1(m_oauthTokenSecret));
        account->setValue(isCurrentKey, true);
        account->sync();
    }
    emit changedUser(userId);
}

void KeloTuvoModel::keloTuvoModelGetLoginInfo(QList<Accounts::Account *> *accountList)
{
    accountList->append(storedAccounts());
}

int KeloTuvoModel::keloTuvoModelGetLoginInfoCount()
{
    return storedAccounts().size();
}

void KeloTuvoModel::keloTuvoModelRemoveLoginInfo(QString userId)
{
    bool currentRemoved = false;
    QList<Accounts::Account *> remaining;
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(userIdKey) == userId) {
            currentRemoved = currentRemoved || account->valueAsBool(isCurrentKey);
            account->remove();
            account->sync();
        } else {
            remaining.append(account);
        }
    }
    if (currentRemoved && !remaining.isEmpty()) {
        remaining.first()->setValue(isCurrentKey, true);
        remaining.first()->sync();
    }
}

void KeloTuvoModel::keloTuvoModelUpdateName(QString userId, QString userName)
{
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(userIdKey) == userId) {
            account->setValue(QStringLiteral("userName"), userName);
            account->sync();
        }
    }
}

bool KeloTuvoModel::keloTuvoModelCheckExist(QString loginID)
{
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(QStringLiteral("loginID")) == loginID)
            return true;
    }
    return false;
}
