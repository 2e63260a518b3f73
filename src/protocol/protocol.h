#ifndef PROTOCOL_H
#define PROTOCOL_H

#include <QByteArray>
#include <QUrl>

// Base of every request sent to the microblog service. It carries what the transport needs
// for one exchange (URL, verb, body, Authorization header) and receives the reply body and
// error code. It also signs the request: OAuth 1.0 with HMAC-SHA1 under the consumer secret
// and the user's token secret.
class Protocol
{
public:
    // Method named in the signature base string. Numbered apart from the transport's
    // HttpCommunicator::HttpRequestType (there DELETE is 2 and PUT is 3).
    enum HttpMethod { GET = 0, POST = 1, PUT = 2, DELETE = 3 };

    // How query values enter the base string: NONE encodes their URL form once more,
    // TEXT and TEXTWITHPIC take the URL form as it is.
    enum BaseStringMethod { NONE = 0, TEXT = 1, TEXTWITHPIC = 2 };

    Protocol();
    virtual QUrl getSendBuffer() = 0;
    virtual void setRecvBuffer(QByteArray buffer, int errorCode) = 0;
    virtual ~Protocol();

    void setXouthAuthentication(QByteArray oauthToken, QByteArray oauthTokenSecret);
    QByteArray getOauthToken() const;
    QByteArray getOauthTokenSecret() const;

    void setHttpRequestType(int type);
    int getHttpRequestType() const;

    void setBaseStringMethod(BaseStringMethod method);
    BaseStringMethod getBaseStringMethod() const;

    void setPostData(QByteArray data);
    QByteArray getPostData() const;

    // Class-wide: a picture upload is pending, and its complete multipart Content-Type value.
    static void setIsUploadPic(bool isPic);
    static bool getIsUploadPic();
    static void setBoundary(QByteArray boundary);
    static QByteArray getBoundary();

    int getErrorCode() const;
    QByteArray getHeaders() const;

    QByteArray generateAuthorizationHeader(const QUrl &url, HttpMethod method);
    QByteArray generateSignatureBase(const QUrl &url, HttpMethod method,
                                     const QByteArray &timestamp, const QByteArray &nonce);
    QByteArray generateSignatureHMACSHA1(const QByteArray &signatureBase);
    static QByteArray hmacSha1(const QByteArray &message, const QByteArray &key);
    static QByteArray generateTimeStamp();
    static QByteArray generateNonce();

protected:
    int err;
    int httpRequestType;
    QByteArray postData;
    QByteArray m_oauthToken;
    QByteArray m_oauthTokenSecret;
    QByteArray m_oauthConsumerKey;
    QByteArray m_headers;
    BaseStringMethod m_baseStringMethod;

    static bool isPic;
    static QByteArray boundary;
};

#endif
