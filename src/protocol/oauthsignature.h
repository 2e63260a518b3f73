#ifndef OAUTHSIGNATURE_H
#define OAUTHSIGNATURE_H

#include <QByteArray>
#include <QUrl>

// OAuth 1.0 HMAC-SHA1 signing shared by the requests and the token exchange.
namespace OAuthSignature {

// The consumer key as decimal text.
QByteArray consumerKeyText();

// Seconds since the epoch, and a 16-character nonce from the process's generator.
QByteArray timestamp();
QByteArray nonce();

// Signature base string. With reencodeValues each query value's URL form is percent-encoded
// once more before it enters the string; otherwise the URL form is taken as it is.
QByteArray baseString(const QUrl &url, const QByteArray &methodName, const QByteArray &consumerKey,
                      const QByteArray &token, const QByteArray &timestamp,
                      const QByteArray &nonce, bool reencodeValues);

// RFC 2104 HMAC over SHA-1 with a 64-byte block; 20 raw bytes.
QByteArray hmacSha1(const QByteArray &message, const QByteArray &key);

// Percent-encoded Base64 signature; the key is the consumer secret, "&", the token secret.
QByteArray signature(const QByteArray &baseString, const QByteArray &consumerSecret,
                     const QByteArray &tokenSecret);

// The Authorization header value; the token pair is left out when the token is empty.
QByteArray header(const QByteArray &consumerKey, const QByteArray &token,
                  const QByteArray &signature, const QByteArray &timestamp,
                  const QByteArray &nonce);

} // namespace OAuthSignature

#endif
