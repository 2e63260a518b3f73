/*
 * Keeps this facade's logins in the Accounts store and tells its own entries apart from other
 * applications' by their appName value. storedAccounts is the filter that every other method goes
 * through. Saving marks the entry with the given user id as current and clears the mark on all
 * others; when no entry has that id, it creates one holding the pending token pair. Removing
 * deletes the matching entries and drops their token pair from the facade's signing state. If the
 * current entry was removed, the mark moves to the first entry left.
 */
#include "kelotuvomodel.h"

#include "kelotuvolog.h"
#include "oauthtwitter.h"

#include <Accounts/Account>

namespace {
const QString appNameKey = QStringLiteral("appName");
const QString appName = QStringLiteral("KeloBlog");
const QString userIdKey = QStringLiteral("userID");
const QString isCurrentKey = QStringLiteral("isCurrent");
}

// Walks every id the manager lists and keeps only accounts whose appName value matches; an id for
// which the manager returns no account is skipped.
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

bool KeloTuvoModel::keloTuvoModelSaveLoginInfo(QString userId, QString screenName)
{
    bool exists = false;
    bool stored = true;
    // An entry that already exists keeps the token and secret it was created with; only its
    // current mark and user name are rewritten here.
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(userIdKey) == userId) {
            account->setValue(isCurrentKey, true);
            account->setValue(QStringLiteral("userName"), screenName);
            exists = true;
        } else {
            account->setValue(isCurrentKey, false);
        }
        // The sync is evaluated before the accumulated flag, so one failed write does not stop the
        // remaining accounts from being written.
        stored = account->syncAndBlock() && stored;
    }
    if (!exists) {
        // The new entry takes the login id and the pending pair set by the login flow, so it must
        // be saved before that state is replaced.
        Accounts::Account *account = manager.createAccount(userId);
        account->setValue(appNameKey, appName);
        account->setValue(QStringLiteral("loginID"), m_currentLoginID);
        account->setValue(userIdKey, userId);
        account->setValue(QStringLiteral("userName"), screenName);
        account->setValue(QStringLiteral("token"), QString::fromLatin1(m_oauthToken));
        account->setValue(QStringLiteral("secret"), QString::fromLatin1(m_oauthTokenSecret));
        account->setValue(isCurrentKey, true);
        // A store that cannot be written (its folder missing, say) would lose the login at the
        // next start: the caller reports it instead.
        stored = account->syncAndBlock() && stored;
    }
    // On failure the current user id is left unchanged and changedUser is not emitted.
    if (!stored) {
        qCWarning(lcKelo) << "The account store could not keep the account:"
                          << int(manager.lastError().type());
        return false;
    }
    m_currentUserId = userId;
    emit changedUser(userId);
    return true;
}

// Appends to the caller's list without clearing it first.
void KeloTuvoModel::keloTuvoModelGetLoginInfo(QList<Accounts::Account *> *accountList)
{
    accountList->append(storedAccounts());
}

int KeloTuvoModel::keloTuvoModelGetLoginInfoCount()
{
    return storedAccounts().size();
}

// Every entry with the id is removed, duplicates included. For example, with A current and B and C
// stored, removing A makes B current; removing C leaves A current.
void KeloTuvoModel::keloTuvoModelRemoveLoginInfo(QString userId)
{
    bool currentRemoved = false;
    QList<Accounts::Account *> remaining;
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(userIdKey) == userId) {
            currentRemoved = currentRemoved || account->valueAsBool(isCurrentKey);
            // Forgets the pair before the entry is gone, while its token can still be read.
            forgetPair(account->valueAsString(QStringLiteral("token")).toLatin1());
            account->remove();
            account->sync();
        } else {
            remaining.append(account);
        }
    }
    // When the removed entry was the only one, no entry is left current.
    if (currentRemoved && !remaining.isEmpty()) {
        remaining.first()->setValue(isCurrentKey, true);
        remaining.first()->sync();
    }
}

// Clears both the pending and the confirmed pair, together with the helper's tokens, whatever
// account they belong to.
void KeloTuvoModel::forgetTokenPair()
{
    m_oauthToken.clear();
    m_oauthTokenSecret.clear();
    m_confirmedToken.clear();
    m_confirmedTokenSecret.clear();
    if (m_oauthTwitter)
        m_oauthTwitter->clearTokens();
}

// A removed account's pair signs nothing more: neither the requests nor the token exchange
// keep it.
void KeloTuvoModel::forgetPair(const QByteArray &token)
{
    // An entry without a token must not match and clear a pair that is already empty.
    if (token.isEmpty())
        return;
    if (m_oauthToken == token) {
        m_oauthToken.clear();
        m_oauthTokenSecret.clear();
    }
    if (m_confirmedToken == token) {
        m_confirmedToken.clear();
        m_confirmedTokenSecret.clear();
    }
    if (m_oauthTwitter && m_oauthTwitter->oauthToken() == token)
        m_oauthTwitter->clearTokens();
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

// Matches on the login id typed at sign-in, not on the user id returned by the service.
bool KeloTuvoModel::keloTuvoModelCheckExist(QString loginID)
{
    for (Accounts::Account *account : storedAccounts()) {
        if (account->valueAsString(QStringLiteral("loginID")) == loginID)
            return true;
    }
    return false;
}
