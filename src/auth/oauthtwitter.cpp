#include "oauthtwitter.h"

#include "httpcommunicator.h"
#include "kelotuvoconstants.h"
#include "kelotuvomodelcommon.h"
#include "kelotuvolog.h"
#include "replytimeout.h"
#include "urlquery.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

OAuthTwitter::OAuthTwitter(QObject *parent)
    : OAuth(parent)
{
}

OAuthTwitter::~OAuthTwitter()
{
    delete m_req;
}

QNetworkAccessManager *OAuthTwitter::networkAccessManager() const { return m_netManager; }
void OAuthTwitter::setNetworkAccessManager(QNetworkAccessManager *netManager) { m_netManager = netManager; }

void OAuthTwitter::authorizeXAuth(const QString &username, const QString &password)
{
    m_url = QUrl(KeloTuvoConstants::apiBase() + QStringLiteral("/oauth/access_token"));
    UrlQuery::addQueryItem(m_url, QStringLiteral("x_auth_username"), username);
    UrlQuery::addQueryItem(m_url, QStringLiteral("x_auth_password"), password);
    UrlQuery::addQueryItem(m_url, QStringLiteral("x_auth_mode"), QStringLiteral("client_auth"));

    // The exchange is signed with the consumer's key and secret alone: the pair kept from an
    // earlier exchange belongs to another login and must not sign this one. It stays kept
    // until this exchange brings a new one.
    const QByteArray keptToken = m_oauthToken;
    const QByteArray keptSecret = m_oauthTokenSecret;
    clearTokens();
    const QByteArray header = generateAuthorizationHeader(m_url, POST);
    m_oauthToken = keptToken;
    m_oauthTokenSecret = keptSecret;
    if (!m_req)
        m_req = new QNetworkRequest;
    m_req->setUrl(m_url);
    m_req->setRawHeader("Authorization", header);
    m_req->setRawHeader("Content-Type", "application/x-www-form-urlencoded");

    // A newer exchange supersedes one still running: the older one is dropped without a
    // signal, so a late answer can never log in a user other than the one asked for last.
    if (reply && reply->isRunning()) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    reply = m_netManager->post(*m_req, QByteArray());
    ReplyTimeout::attach(reply);
    m_replyTooLarge = false;
    // An answer is a line of two tokens: one that runs past the transport's limit is cut off.
    QNetworkReply *running = reply;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, running](qint64 received, qint64 total) {
                if (received > HttpCommunicator::maxReplyBody
                    || total > HttpCommunicator::maxReplyBody) {
                    m_replyTooLarge = true;
                    running->abort();
                }
            });
    connect(reply, &QNetworkReply::finished, this, &OAuthTwitter::finishedAuthorization);
}

QPair<QByteArray, QByteArray> OAuthTwitter::tokenPair(const QByteArray &response)
{
    QPair<QByteArray, QByteArray> pair;
    bool haveToken = false;
    bool haveSecret = false;
    for (const QByteArray &item : response.split('&')) {
        const int eq = item.indexOf('=');
        const QByteArray name = eq < 0 ? item : item.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        if (name == "oauth_token" && !haveToken) {
            pair.first = value;
            haveToken = true;
        } else if (name == "oauth_token_secret" && !haveSecret) {
            pair.second = value;
            haveSecret = true;
        }
    }
    return pair;
}

void OAuthTwitter::parseTokens(const QByteArray &response)
{
    const QPair<QByteArray, QByteArray> pair = tokenPair(response);
    m_oauthToken = pair.first;
    m_oauthTokenSecret = pair.second;
}

void OAuthTwitter::finishedAuthorization()
{
    auto *finished = qobject_cast<QNetworkReply *>(sender());
    if (!finished)
        return;
    reply = finished;

    if (reply->error() == QNetworkReply::NoError) {
        const QByteArray body = reply->readAll();
        parseTokens(body);
        emit authorizeXAuthFinished(body);
    } else {
        const int code = ReplyTimeout::timedOut(reply) ? int(QNetworkReply::TimeoutError)
                : m_replyTooLarge                        ? int(KeloReplyTooLargeError)
                                                         : HttpCommunicator::replyErrorCode(reply);
        // The body of a refused exchange is not written anywhere: it may echo the request,
        // and with it the user's credentials.
        qCDebug(lcKelo) << "Network Error: " << code;
        emit authorizeXAuthError(code);
    }
    reply->deleteLater();
}
