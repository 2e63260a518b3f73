/*
 * Builds an OAuth authorization header for a request. It takes a fresh timestamp and nonce, makes
 * a signature base string from the URL, method, consumer key and token, and signs it with the
 * consumer secret and token secret. OAuthSignature does the formatting and signing. The consumer
 * key is filled in lazily when the first base string is made, and the consumer secret is set again
 * on every signing.
 */
#include "oauth.h"

#include "kelotuvoconstants.h"
#include "kelotuvolog.h"
#include "oauthsignature.h"

#include <QDateTime>

#include <cstdlib>

namespace {
// Indexed by HttpMethod, whose values 0 to 3 follow this order.
const char *const methodNames[] = {"GET", "POST", "PUT", "DELETE"};
}

OAuth::OAuth(QObject *parent)
    : QObject(parent)
{
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
}

QByteArray OAuth::oauthToken() const { return m_oauthToken; }
void OAuth::setOAuthToken(const QByteArray &token) { m_oauthToken = token; }
QByteArray OAuth::oauthTokenSecret() const { return m_oauthTokenSecret; }
void OAuth::setOAuthTokenSecret(const QByteArray &tokenSecret) { m_oauthTokenSecret = tokenSecret; }

void OAuth::clearTokens()
{
    m_oauthToken.clear();
    m_oauthTokenSecret.clear();
}

QByteArray OAuth::generateSignatureBase(const QUrl &url, HttpMethod method,
                                        const QByteArray &timestamp, const QByteArray &nonce)
{
    // Filled on first use. generateAuthorizationHeader reads m_oauthConsumerKey only after this
    // call, so the header always carries it.
    if (m_oauthConsumerKey.isEmpty())
        m_oauthConsumerKey = OAuthSignature::consumerKeyText();
    return OAuthSignature::baseString(url, methodNames[method], m_oauthConsumerKey, m_oauthToken,
                                      timestamp, nonce, false);
}

QByteArray OAuth::generateSignatureHMACSHA1(const QByteArray &signatureBase)
{
    m_oauthConsumerSecret = KeloTuvoConstants::consumerSecret;
    return OAuthSignature::signature(signatureBase, m_oauthConsumerSecret, m_oauthTokenSecret);
}

QByteArray OAuth::generateAuthorizationHeader(const QUrl &url, HttpMethod method)
{
    // Only traces this case. The header is still built and signed with the consumer credentials
    // alone.
    if (m_oauthToken.isEmpty() && m_oauthTokenSecret.isEmpty())
        qCDebug(lcKelo) << "OAuth tokens are empty!";
    const QByteArray timestamp = OAuthSignature::timestamp();
    const QByteArray nonce = OAuthSignature::nonce();
    const QByteArray signature =
            generateSignatureHMACSHA1(generateSignatureBase(url, method, timestamp, nonce));
    return OAuthSignature::header(m_oauthConsumerKey, m_oauthToken, signature, timestamp, nonce);
}
