/*
 * Implements OAuth 1.0 HMAC-SHA1 signing as steps that a caller chains. timestamp() and nonce()
 * make the per-request values, and baseString() folds the URL's query items and the oauth_
 * parameters into the base string. signature() keys an HMAC over that string with both secrets,
 * and header() lays out the Authorization value. The same timestamp and nonce must go into both
 * baseString() and header(), or the server computes a different signature.
 */
#include "oauthsignature.h"

#include "kelotuvoconstants.h"
#include "urlquery.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cstdlib>

namespace OAuthSignature {

namespace {
const char nonceAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int nonceLength = 16;
constexpr int hmacBlockSize = 64;
}

QByteArray consumerKeyText()
{
    return QByteArray::number(KeloTuvoConstants::consumerKey);
}

QByteArray timestamp()
{
    return QByteArray::number(QDateTime::currentSecsSinceEpoch());
}

QByteArray nonce()
{
    QByteArray text(nonceLength, Qt::Uninitialized);
    for (int i = 0; i < nonceLength; ++i)
        text[i] = nonceAlphabet[std::rand() % 62];
    return text;
}

QByteArray baseString(const QUrl &url, const QByteArray &methodName, const QByteArray &consumerKey,
                      const QByteArray &token, const QByteArray &stamp, const QByteArray &once,
                      bool reencodeValues)
{
    QList<QByteArray> elements;
    // Names keep their URL-encoded form; with reencodeValues a value sent as "a%20b" enters as
    // "a%2520b".
    for (const UrlQuery::EncodedItem &item : UrlQuery::encodedQueryItems(url))
        elements.append(item.first + '='
                        + (reencodeValues ? UrlQuery::strictEncode(item.second) : item.second));
    elements.append("oauth_consumer_key=" + consumerKey);
    // The token pair is left out when the token is empty, which matches header().
    if (!token.isEmpty())
        elements.append("oauth_token=" + token);
    elements.append("oauth_signature_method=HMAC-SHA1");
    elements.append("oauth_timestamp=" + stamp);
    elements.append("oauth_nonce=" + once);
    elements.append("oauth_version=1.0");

    // Whole elements in unsigned byte order; a prefix sorts first.
    std::sort(elements.begin(), elements.end());

    // Each element is encoded whole, so its '=' becomes %3D, and the separator is written already
    // encoded as %26.
    QByteArray parameters;
    for (const QByteArray &element : qAsConst(elements)) {
        if (!parameters.isEmpty())
            parameters += "%26";
        parameters += UrlQuery::strictEncode(element);
    }

    // Only scheme, host and path make up the URL part; the port, query and fragment are left out.
    const QByteArray urlPart = (url.scheme() + QLatin1String("://") + url.host() + url.path()).toUtf8();
    return methodName + '&' + UrlQuery::strictEncode(urlPart) + '&' + parameters;
}

QByteArray hmacSha1(const QByteArray &message, const QByteArray &key)
{
    // A key longer than 64 bytes is first hashed to 20 bytes; every key is then zero-padded to
    // exactly 64.
    QByteArray blockKey = key.size() > hmacBlockSize
            ? QCryptographicHash::hash(key, QCryptographicHash::Sha1)
            : key;
    blockKey.append(QByteArray(hmacBlockSize - blockKey.size(), '\0'));

    QByteArray innerPad(hmacBlockSize, Qt::Uninitialized);
    QByteArray outerPad(hmacBlockSize, Qt::Uninitialized);
    for (int i = 0; i < hmacBlockSize; ++i) {
        // 0x36 and 0x5c are the HMAC inner and outer pad bytes.
        innerPad[i] = char(blockKey.at(i) ^ 0x36);
        outerPad[i] = char(blockKey.at(i) ^ 0x5c);
    }

    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(innerPad);
    hash.addData(message);
    const QByteArray innerDigest = hash.result();
    // The outer hash covers the outer pad followed by the 20-byte inner digest.
    hash.reset();
    hash.addData(outerPad);
    hash.addData(innerDigest);
    return hash.result();
}

QByteArray signature(const QByteArray &base, const QByteArray &consumerSecret,
                     const QByteArray &tokenSecret)
{
    // With no token secret, the key is the consumer secret followed by a lone '&'.
    const QByteArray key = consumerSecret + '&' + tokenSecret;
    // The 20-byte digest becomes 28 Base64 characters, whose '+', '/' and '=' are then
    // percent-encoded.
    return UrlQuery::strictEncode(hmacSha1(base, key).toBase64());
}

QByteArray header(const QByteArray &consumerKey, const QByteArray &token,
                  const QByteArray &sig, const QByteArray &stamp, const QByteArray &once)
{
    // Quoted values are separated by commas with no spaces; the signature value is already
    // percent-encoded.
    QByteArray value = "OAuth oauth_consumer_key=\"" + consumerKey + '"';
    if (!token.isEmpty())
        value += ",oauth_token=\"" + token + '"';
    value += ",oauth_signature_method=\"HMAC-SHA1\"";
    value += ",oauth_signature=\"" + sig + '"';
    value += ",oauth_timestamp=\"" + stamp + '"';
    value += ",oauth_nonce=\"" + once + '"';
    value += ",oauth_version=\"1.0\"";
    return value;
}

} // namespace OAuthSignature
