/*
 * Declares the login page's state object: property getters and setters over private fields, the
 * login call with its result signal, and the busy flag.
 */
#ifndef KELOTUVOMODELLOGIN_H
#define KELOTUVOMODELLOGIN_H

#include <QObject>
#include <QString>

class KeloTuvoModel;

// What the login page shows and types: the user of the last login result, and the name,
// password and "remember" choice the page keeps here.
class KeloTuvoModelLogin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userID READ userID WRITE setUserID NOTIFY userIDChanged)
    Q_PROPERTY(QString nickName READ nickName WRITE setNickName NOTIFY nickNameChanged)
    Q_PROPERTY(QString gender READ gender WRITE setGender NOTIFY genderChanged)
    Q_PROPERTY(QString loginName READ loginName WRITE setLoginName NOTIFY loginNameChanged)
    Q_PROPERTY(QString loginPassword READ loginPassword WRITE setLoginPassword NOTIFY loginPasswordChanged)
    Q_PROPERTY(bool needToSave READ needToSave WRITE setNeedToSave NOTIFY needToSaveChanged)
    Q_PROPERTY(QString profileImageUrl READ profileImageUrl WRITE setProfileImageUrl NOTIFY profileImageUrlChanged)
    // True from sending a login until its result was announced.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
public:
    // Connects to the model's finishedUserLogin at once; the model must stay alive while login()
    // can be called.
    KeloTuvoModelLogin(KeloTuvoModel *model, QObject *parent = nullptr);

    QString userID() const { return m_UserID; }
    QString nickName() const { return m_NickName; }
    QString gender() const { return m_Gender; }
    QString loginName() const { return m_LoginName; }
    QString loginPassword() const { return m_LoginPassword; }
    bool needToSave() const { return m_NeedToSave; }
    QString profileImageUrl() const { return m_ProfileImageUrl; }
    bool busy() const { return m_busy; }

    void setUserID(const QString &value);
    void setNickName(const QString &value);
    void setGender(const QString &value);
    void setLoginName(const QString &value);
    void setLoginPassword(const QString &value);
    void setNeedToSave(bool value);
    void setProfileImageUrl(const QString &value);

    // The answer comes through getloginResult: -1 right away, then the code from finishLogin.
    Q_INVOKABLE void login(QString userName, QString password);
    Q_INVOKABLE void clearData();

    // The user fields of a login result.
    void setUser(const QString &userId, const QString &nickName, const QString &gender,
                 const QString &profileImageUrl);

public slots:
    // Connected to KeloTuvoModel::finishedUserLogin; any result, failures included, overwrites the
    // user fields with what it carries.
    void finishLogin(int errCode, QString userId, QString nickName, QString gender,
                     QString profileImageUrl);
    // The request in flight was dropped: no answer will come.
    void requestCancelled();

signals:
    void userIDChanged();
    void nickNameChanged();
    void genderChanged();
    void loginNameChanged();
    void loginPasswordChanged();
    void needToSaveChanged();
    void profileImageUrlChanged();
    // Carries -1 when a login starts, then the code of its answer.
    void getloginResult(int errCode);
    void busyChanged();

private:
    // Stores value into field and emits changed only when the two differ.
    template <typename T>
    void assign(T &field, const T &value, void (KeloTuvoModelLogin::*changed)());

    // Not owned here; used to send logins.
    KeloTuvoModel *m_Model;
    // userID and nickName start as null strings and the other text fields as empty ones; isEmpty
    // is true for both kinds, and clearData leaves all four user fields empty rather than null.
    QString m_UserID;
    QString m_NickName;
    QString m_Gender = QString("");
    QString m_LoginName = QString("");
    QString m_LoginPassword = QString("");
    QString m_ProfileImageUrl = QString("");
    bool m_NeedToSave = false;
    bool m_busy = false;
};

#endif
