#ifndef OAUTHTWITTER_H
#define OAUTHTWITTER_H

#include "oauth.h"

#include <QNetworkReply>
#include <QPair>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkRequest;

// Exchanges a user name and password for an access token pair (xAuth): one signed POST to the
// access-token endpoint, answered by exactly one of the two signals unless a newer exchange
// supersedes it first.
class OAuthTwitter : public OAuth
{
    Q_OBJECT
    Q_PROPERTY(QNetworkAccessManager *networkAccessManager READ networkAccessManager
               WRITE setNetworkAccessManager)
public:
    explicit OAuthTwitter(QObject *parent = nullptr);
    ~OAuthTwitter() override;

    QNetworkAccessManager *networkAccessManager() const;
    void setNetworkAccessManager(QNetworkAccessManager *netManager);

    void authorizeXAuth(const QString &username, const QString &password);

    // Reads "oauth_token" and "oauth_token_secret" from a reply body, without decoding.
    void parseTokens(const QByteArray &response);
    // The two values of a reply body read as an encoded query; empty when missing.
    static QPair<QByteArray, QByteArray> tokenPair(const QByteArray &response);

signals:
    void authorizeXAuthFinished(QByteArray response);
    void authorizeXAuthError(int errCode);

private slots:
    void finishedAuthorization();

private:
    QNetworkAccessManager *m_netManager = nullptr;
    QPointer<QNetworkReply> reply;
    QNetworkRequest *m_req = nullptr;
    QUrl m_url;
    bool m_replyTooLarge = false;
};

#endif
