/*
 * Runs sign-in. An xAuth exchange through the OAuth helper yields a token pair, and a verification
 * request signed with that pair identifies the user. The account is then saved and one of three
 * login signals reports the code and profile. Login and add-account share this path and differ
 * only in the slots connected for the exchange and the signal that ends it. A caller that already
 * holds a pair skips the exchange. A pair stays pending until verification succeeds and only then
 * becomes the confirmed pair. isHttpRunning is set when a flow starts and cleared before its
 * signal is emitted.
 */
#include "kelotuvomodelpaths.h"

#include "oauthtwitter.h"
#include "userprotocols.h"

#include <QNetworkAccessManager>

void KeloTuvoModel::keloTuvoModelLogin(const QString &userName, const QString &password)
{
    // Kept before the exchange because saving a new account stores it as the entry's loginID.
    m_currentLoginID = userName;
    keloTuvoModelGetXouthAuthorization(userName, password);
}

void KeloTuvoModel::keloTuvoModelAddAccount(const QString &userName, const QString &password)
{
    m_currentLoginID = userName;
    keloTuvoModelGetXouthAuthorization_ForAddAccount(userName, password);
}

void KeloTuvoModel::keloTuvoModelGetXouthAuthorization(QString userName, QString password)
{
    startTokenExchange(userName, password, false);
}

void KeloTuvoModel::keloTuvoModelGetXouthAuthorization_ForAddAccount(QString userName, QString password)
{
    startTokenExchange(userName, password, true);
}

void KeloTuvoModel::startTokenExchange(const QString &userName, const QString &password,
                                       bool forAddAccount)
{
    isHttpRunning = true;
    // The network manager and the helper are created on first use, parented to the model, and then
    // reused by later flows.
    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);
    if (!m_oauthTwitter)
        m_oauthTwitter = new OAuthTwitter(this);
    m_oauthTwitter->setNetworkAccessManager(m_networkManager);

    // Only the flow started last is answered.
    disconnect(m_oauthTwitter, &OAuthTwitter::authorizeXAuthFinished, this, nullptr);
    disconnect(m_oauthTwitter, &OAuthTwitter::authorizeXAuthError, this, nullptr);
    if (forAddAccount) {
        connect(m_oauthTwitter, &OAuthTwitter::authorizeXAuthFinished,
                this, &KeloTuvoModel::xauthFinished_ForAddAcount);
        connect(m_oauthTwitter, &OAuthTwitter::authorizeXAuthError,
                this, &KeloTuvoModel::xauthError_ForAddAccount);
    } else {
        connect(m_oauthTwitter, &OAuthTwitter::authorizeXAuthFinished,
                this, &KeloTuvoModel::xauthFinished);
        connect(m_oauthTwitter, &OAuthTwitter::authorizeXAuthError,
                this, &KeloTuvoModel::xauthError);
    }
    // Handled by exactly one of the two slot pairs connected just above.
    m_oauthTwitter->authorizeXAuth(userName, password);
}

void KeloTuvoModel::parseTokens(QByteArray reply)
{
    // Replaces the pending pair; the confirmed pair is untouched until verification answers.
    const QPair<QByteArray, QByteArray> pair = OAuthTwitter::tokenPair(reply);
    m_oauthToken = pair.first;
    m_oauthTokenSecret = pair.second;
}

void KeloTuvoModel::xauthError(int errCode)
{
    isHttpRunning = false;
    // Exchange failures report only the code, with empty user fields.
    emit finishedUserLogin(errCode, QString(""), QString(""), QString(""), QString(""));
}

void KeloTuvoModel::xauthError_ForAddAccount(int errCode)
{
    isHttpRunning = false;
    emit finishedUserLogin_ForAddAccount(errCode, QString(""), QString(""), QString(""), QString(""));
}

void KeloTuvoModel::xauthFinished(QByteArray reply)
{
    parseTokens(reply);
    // The verification request is signed with the pair that parseTokens has just stored.
    sendVerification(&KeloTuvoModel::userLoginFinished);
}

void KeloTuvoModel::xauthFinished_ForAddAcount(QByteArray reply)
{
    parseTokens(reply);
    sendVerification(&KeloTuvoModel::userLoginFinished_ForAddAccount);
}

// A stored pair is still verified and saved again, so a pair the service rejects falls back like a
// new one.
void KeloTuvoModel::keloTuvoModelLoginWithXOuth(QByteArray token, QByteArray tokenSecret)
{
    m_oauthToken = token;
    m_oauthTokenSecret = tokenSecret;
    sendVerification(&KeloTuvoModel::userLoginWithXOuthFinished);
}

void KeloTuvoModel::sendVerification(ReplySlot slot)
{
    // All three verifications share one request field, so starting another replaces an unfinished
    // one.
    sendRequest(protocolUserLogin, ProtocolVerify, QStringLiteral("ProtocolVerify"), 0,
                Protocol::NONE, [](ProtocolUserLogin *) {}, slot);
}

void KeloTuvoModel::userLoginFinished()
{
    finishVerification(&KeloTuvoModel::finishedUserLogin);
}

void KeloTuvoModel::userLoginFinished_ForAddAccount()
{
    finishVerification(&KeloTuvoModel::finishedUserLogin_ForAddAccount);
}

void KeloTuvoModel::userLoginWithXOuthFinished()
{
    finishVerification(&KeloTuvoModel::finishedUserLoginWithXOuth);
}

void KeloTuvoModel::finishVerification(LoginSignal signal)
{
    QString userId(""), screenName(""), gender(""), profileImageUrl("");
    int code = 0;
    const QByteArray body = takeReply(protocolUserLogin, QStringLiteral("ProtocolVerify"), code);
    if (!body.isEmpty()) {
        XmlHandlerError handler;
        code = runXmlHandler(handler, body);
        // The id is read only from a document that parsed, while the profile fields are copied in
        // either case.
        if (code != ParseXMLError)
            userId = handler.m_UserId;
        screenName = handler.getScreen_name();
        gender = handler.getGender();
        profileImageUrl = handler.getProfileImageUrl();
    }
    isHttpRunning = false;
    // A verification that names no user (an empty body without a transport error, or a
    // foreign document) could not be read; an account without an id must never be stored.
    if ((code == KeloNoError || code == 0) && userId.isEmpty())
        code = ParseXMLError;
    // A user who was verified but could not be stored turns a success into a failure.
    if (code == KeloNoError && !keloTuvoModelSaveLoginInfo(userId, screenName))
        code = KeloAccountNotStoredError;
    // For example, with pair A confirmed, a new pair B that fails verification restores A as
    // pending; when nothing was ever confirmed, B stays pending.
    if (code == KeloNoError) {
        m_confirmedToken = m_oauthToken;
        m_confirmedTokenSecret = m_oauthTokenSecret;
    } else if (!m_confirmedToken.isEmpty() || !m_confirmedTokenSecret.isEmpty()) {
        // The account in use stays in use: a pair that was not confirmed signs nothing.
        m_oauthToken = m_confirmedToken;
        m_oauthTokenSecret = m_confirmedTokenSecret;
    }
    // Calls the chosen signal through its member pointer, with the same arguments for all three.
    emit(this->*signal)(code, userId, screenName, gender, profileImageUrl);
}
