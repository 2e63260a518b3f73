#include "protocol.h"

#include "kelotuvoconstants.h"
#include "urlquery.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cstdlib>

bool Protocol::isPic = false;
QByteArray Protocol::boundary;

namespace {

const char nonceAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int hmacBlockSize = 64;

QByteArray consumerKeyText()
{
    return QByteArray::number(KeloTuvoConstants::consumerKey);
}

QByteArray methodName(Protocol::HttpMethod method)
{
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
    , m_oauthConsumerKey(consumerKeyText())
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
    return QByteArray::number(QDateTime::currentSecsSinceEpoch());
}

QByteArray Protocol::generateNonce()
{
    QByteArray nonce;
    nonce.reserve(16);
    for (int i = 0; i < 16; ++i)
        nonce += nonceAlphabet[std::rand() % 62];
    return nonce;
}

QByteArray Protocol::generateSignatureBase(const QUrl &url, HttpMethod method,
                                           const QByteArray &timestamp, const QByteArray &nonce)
{
    if (m_oauthConsumerKey.isEmpty())
        m_oauthConsumerKey = consumerKeyText();

    QList<QByteArray> elements;
    for (const UrlQuery::EncodedItem &item : UrlQuery::encodedQueryItems(url)) {
        const QByteArray value = m_baseStringMethod == NONE ? UrlQuery::strictEncode(item.second)
                                                           : item.second;
        elements.append(item.first + '=' + value);
    }
    elements.append("oauth_consumer_key=" + m_oauthConsumerKey);
    if (!m_oauthToken.isEmpty())
        elements.append("oauth_token=" + m_oauthToken);
    elements.append("oauth_signature_method=HMAC-SHA1");
    elements.append("oauth_timestamp=" + timestamp);
    elements.append("oauth_nonce=" + nonce);
    elements.append("oauth_version=1.0");

    // QByteArray's operator< compares unsigned bytes, and a prefix sorts first.
    std::sort(elements.begin(), elements.end());

    QByteArray parameters;
    for (const QByteArray &element : elements) {
        if (!parameters.isEmpty())
            parameters += "%26";
        parameters += UrlQuery::strictEncode(element);
    }

    const QByteArray urlPart = (url.scheme() + QLatin1String("://") + url.host() + url.path()).toUtf8();
    return methodName(method) + '&' + UrlQuery::strictEncode(urlPart) + '&' + parameters;
}

QByteArray Protocol::hmacSha1(const QByteArray &message, const QByteArray &key)
{
    QByteArray blockKey = key.size() > hmacBlockSize
            ? QCryptographicHash::hash(key, QCryptographicHash::Sha1)
            : key;
    blockKey.append(QByteArray(hmacBlockSize - blockKey.size(), '\0'));

    QByteArray innerPad(hmacBlockSize, '\0');
    QByteArray outerPad(hmacBlockSize, '\0');
    for (int i = 0; i < hmacBlockSize; ++i) {
        innerPad[i] = char(blockKey.at(i) ^ 0x36);
        outerPad[i] = char(blockKey.at(i) ^ 0x5c);
    }

    QCryptographicHash inner(QCryptographicHash::Sha1);
    inner.addData(innerPad);
    inner.addData(message);
    QCryptographicHash outer(QCryptographicHash::Sha1);
    outer.addData(outerPad);
    outer.addData(inner.result());
    return outer.result();
}

QByteArray Protocol::generateSignatureHMACSHA1(const QByteArray &signatureBase)
{
    const QByteArray key = QByteArray(KeloTuvoConstants::consumerSecret) + '&' + m_oauthTokenSecret;
    return UrlQuery::strictEncode(hmacSha1(signatureBase, key).toBase64());
}

QByteArray Protocol::generateAuthorizationHeader(const QUrl &url, HttpMethod method)
{
    m_headers.clear();
    if (m_oauthConsumerKey.isEmpty())
        m_oauthConsumerKey = consumerKeyText();

    const QByteArray timestamp = generateTimeStamp();
    const QByteArray nonce = generateNonce();
    const QByteArray signature = generateSignatureHMACSHA1(
            generateSignatureBase(url, method, timestamp, nonce));

    QByteArray header = "OAuth oauth_consumer_key=\"" + m_oauthConsumerKey + '"';
    if (!m_oauthToken.isEmpty())
        header += ",oauth_token=\"" + m_oauthToken + '"';
    header += ",oauth_signature_method=\"HMAC-SHA1\"";
    header += ",oauth_signature=\"" + signature + '"';
    header += ",oauth_timestamp=\"" + timestamp + '"';
    header += ",oauth_nonce=\"" + nonce + '"';
    header += ",oauth_version=\"1.0\"";
    m_headers = header;
    return m_headers;
}
