/*
 * Holds the user shown after a login and the fields the login page edits, and runs a plain
 * name-and-password login through KeloTuvoModel. Every setter goes through assign, so a signal
 * fires only when a value really changes. login sets busy and announces -1; the answer comes back
 * as finishedUserLogin into finishLogin, which stores the user, clears busy and announces the
 * code.
 */
#include "kelotuvomodellogin.h"

#include "kelotuvomodel.h"

KeloTuvoModelLogin::KeloTuvoModelLogin(KeloTuvoModel *model, QObject *parent)
    : QObject(parent)
    , m_Model(model)
{
    connect(m_Model, &KeloTuvoModel::finishedUserLogin, this, &KeloTuvoModelLogin::finishLogin);
}

template <typename T>
void KeloTuvoModelLogin::assign(T &field, const T &value, void (KeloTuvoModelLogin::*changed)())
{
    // The same value means no store and no signal, so a binding that writes the value back does
    // not loop.
    if (field == value)
        return;
    field = value;
    // changed points at one of this class's signal functions; calling it through this object emits
    // that signal.
    emit(this->*changed)();
}

void KeloTuvoModelLogin::setUserID(const QString &value) { assign(m_UserID, value, &KeloTuvoModelLogin::userIDChanged); }
void KeloTuvoModelLogin::setNickName(const QString &value) { assign(m_NickName, value, &KeloTuvoModelLogin::nickNameChanged); }
void KeloTuvoModelLogin::setGender(const QString &value) { assign(m_Gender, value, &KeloTuvoModelLogin::genderChanged); }
void KeloTuvoModelLogin::setLoginName(const QString &value) { assign(m_LoginName, value, &KeloTuvoModelLogin::loginNameChanged); }
void KeloTuvoModelLogin::setLoginPassword(const QString &value) { assign(m_LoginPassword, value, &KeloTuvoModelLogin::loginPasswordChanged); }
void KeloTuvoModelLogin::setNeedToSave(bool value) { assign(m_NeedToSave, value, &KeloTuvoModelLogin::needToSaveChanged); }
void KeloTuvoModelLogin::setProfileImageUrl(const QString &value) { assign(m_ProfileImageUrl, value, &KeloTuvoModelLogin::profileImageUrlChanged); }

void KeloTuvoModelLogin::login(QString userName, QString password)
{
    // busy changes first, then -1 tells the page the request has started.
    assign(m_busy, true, &KeloTuvoModelLogin::busyChanged);
    emit getloginResult(-1);
    m_Model->keloTuvoModelLogin(userName, password);
}

void KeloTuvoModelLogin::clearData()
{
    // Only the user fields are emptied; loginName, loginPassword and needToSave keep what the page
    // typed.
    setUser(QString(""), QString(""), QString(""), QString(""));
}

void KeloTuvoModelLogin::setUser(const QString &userId, const QString &nickName,
                                 const QString &gender, const QString &profileImageUrl)
{
    setUserID(userId);
    setNickName(nickName);
    setGender(gender);
    setProfileImageUrl(profileImageUrl);
}

void KeloTuvoModelLogin::finishLogin(int errCode, QString userId, QString nickName, QString gender,
                                     QString profileImageUrl)
{
    setUser(userId, nickName, gender, profileImageUrl);
    // Not busy any more before the code goes out: a -1 now means the reply could not be read.
    assign(m_busy, false, &KeloTuvoModelLogin::busyChanged);
    emit getloginResult(errCode);
}

void KeloTuvoModelLogin::requestCancelled()
{
    assign(m_busy, false, &KeloTuvoModelLogin::busyChanged);
}
