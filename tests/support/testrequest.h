#ifndef TESTREQUEST_H
#define TESTREQUEST_H

#include "protocol.h"
#include "urlquery.h"

#include <QString>
#include <QUrl>

// The smallest concrete request: a URL built by the test, signed like any request kind.
class TestRequest : public Protocol
{
public:
    explicit TestRequest(const QString &url = QString()) : url(url) {}

    void addItem(const QString &name, const QString &value)
    {
        UrlQuery::addQueryItem(url, name, value);
    }
    void sign(HttpMethod method) { generateAuthorizationHeader(url, method); }

    QUrl getSendBuffer() override { return url; }
    void setRecvBuffer(QByteArray buffer, int errorCode) override
    {
        recvBuffer = buffer;
        err = errorCode;
    }

    QUrl url;
    QByteArray recvBuffer;
};

#endif
