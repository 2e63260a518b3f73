#ifndef OAUTH_H
#define OAUTH_H

#include <QByteArray>
#include <QObject>
#include <QUrl>

// The token pair and consumer credentials of the token exchange, and its signing: the
// request signing, with query values always taken in their URL form.
class OAuth : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QByteArray oauthToken READ oauthToken WRITE setOAuthToken)
    Q_PROPERTY(QByteArray oauthTokenSecret READ oauthTokenSecret WRITE setOAuthTokenSecret)
public:
    enum HttpMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

    explicit OAuth(QObject *parent = nullptr);

    QByteArray oauthToken() const;
    void setOAuthToken(const QByteArray &token);
    QByteArray oauthTokenSecret() const;
    void setOAuthTokenSecret(const QByteArray &tokenSecret);
    void clearTokens();

    QByteArray generateAuthorizationHeader(const QUrl &url, HttpMethod method);
    QByteArray generateSignatureBase(const QUrl &url, HttpMethod method,
                                     const QByteArray &timestamp, const QByteArray &nonce);
    QByteArray generateSignatureHMACSHA1(const QByteArray &signatureBase);

protected:
    QByteArray m_oauthToken;
    QByteArray m_oauthTokenSecret;
    QByteArray m_oauthConsumerSecret;
    QByteArray m_oauthConsumerKey;
};

#endif
