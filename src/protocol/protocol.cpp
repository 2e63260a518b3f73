/*
 * Implements the Protocol base. The token pair, body and request type live on each instance, while
 * the picture-upload flag and multipart Content-Type are class-wide statics. Signing is handed to
 * OAuthSignature. generateAuthorizationHeader() draws one timestamp and nonce, signs the base
 * string built from them, and keeps the result in m_headers for getHeaders().
 */
#include "protocol.h"

#include "kelotuvoconstants.h"
#include "oauthsignature.h"

// These are static, so one upload flag and one Content-Type serve every request object until they
// are set again.
bool Protocol::isPic = false;
QByteArray Protocol::boundary;

namespace {

QByteArray methodName(Protocol::HttpMethod method)
{
    // Every enumerator maps to its verb; a value outside the enum falls through to "GET".
    switch (method) {
    case Protocol::POST: return "POST";
    case Protocol::PUT: return "PUT";
    case Protocol::DELETE: return "DELETE";
    case Protocol::GET: break;
    }
    return "GET";
}

} // namespace

Protocol::Protocol()
    : err(0)
    , httpRequestType(0)
    , postData("")
    , m_oauthConsumerKey(OAuthSignature::consumerKeyText())
    , m_baseStringMethod(NONE)
{
}
Protocol::~Protocol() = default;

void Protocol::setXouthAuthentication(QByteArray oauthToken, QByteArray oauthTokenSecret)
{
    m_oauthToken = oauthToken;
    m_oauthTokenSecret = oauthTokenSecret;
}

QByteArray Protocol::getOauthToken() const { return m_oauthToken; }
QByteArray Protocol::getOauthTokenSecret() const { return m_oauthTokenSecret; }

void Protocol::setHttpRequestType(int type) { httpRequestType = type; }
int Protocol::getHttpRequestType() const { return httpRequestType; }

void Protocol::setBaseStringMethod(BaseStringMethod method) { m_baseStringMethod = method; }
Protocol::BaseStringMethod Protocol::getBaseStringMethod() const { return m_baseStringMethod; }

void Protocol::setPostData(QByteArray data) { postData = data; }
QByteArray Protocol::getPostData() const { return postData; }

void Protocol::setIsUploadPic(bool pic) { isPic = pic; }
bool Protocol::getIsUploadPic() { return isPic; }
void Protocol::setBoundary(QByteArray value) { boundary = value; }
QByteArray Protocol::getBoundary() { return boundary; }

int Protocol::getErrorCode() const { return err; }
QByteArray Protocol::getHeaders() const { return m_headers; }

QByteArray Protocol::generateTimeStamp()
{
    return OAuthSignature::timestamp();
}

QByteArray Protocol::generateNonce()
{
    return OAuthSignature::nonce();
}

QByteArray Protocol::generateSignatureBase(const QUrl &url, HttpMethod method,
                                           const QByteArray &timestamp, const QByteArray &nonce)
{
    // An emptied key is refilled from the constant, so the base string always carries a consumer
    // key.
    if (m_oauthConsumerKey.isEmpty())
        m_oauthConsumerKey = OAuthSignature::consumerKeyText();
    return OAuthSignature::baseString(url, methodName(method), m_oauthConsumerKey, m_oauthToken,
                                      timestamp, nonce, m_baseStringMethod == NONE);
}

QByteArray Protocol::hmacSha1(const QByteArray &message, const QByteArray &key)
{
    return OAuthSignature::hmacSha1(message, key);
}

QByteArray Protocol::generateSignatureHMACSHA1(const QByteArray &signatureBase)
{
    // The consumer secret is always the build constant; only the token secret set through
    // setXouthAuthentication() changes the key.
    return OAuthSignature::signature(signatureBase, KeloTuvoConstants::consumerSecret,
                                     m_oauthTokenSecret);
}

QByteArray Protocol::generateAuthorizationHeader(const QUrl &url, HttpMethod method)
{
    m_headers.clear();
    if (m_oauthConsumerKey.isEmpty())
        m_oauthConsumerKey = OAuthSignature::consumerKeyText();

    // A single timestamp and nonce feed both the base string and the header, so the signature the
    // server recomputes from the header matches.
    const QByteArray timestamp = generateTimeStamp();
    const QByteArray nonce = generateNonce();
    const QByteArray signature = generateSignatureHMACSHA1(
            generateSignatureBase(url, method, timestamp, nonce));
    // The result is stored as well as returned, so getHeaders() gives the latest header until the
    // next signing.
    m_headers = OAuthSignature::header(m_oauthConsumerKey, m_oauthToken, signature, timestamp, nonce);
    return m_headers;
}
