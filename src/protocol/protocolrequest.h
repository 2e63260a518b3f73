#ifndef PROTOCOLREQUEST_H
#define PROTOCOLREQUEST_H

#include "protocol.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <initializer_list>

// Base of every request kind: the request URL, the reply body, and the one routine that turns
// a kind's path and query items into a signed URL. A kind adds its fields, its setters and a
// setAppKey that names its path, its method and its items.
class ProtocolRequest : public Protocol
{
public:
    // Builds the URL from the values set so far and signs it, so every setter comes first.
    // Calling it again starts the URL afresh and signs it anew.
    virtual void setAppKey(QString appkey) = 0;

    QUrl getSendBuffer() override;
    void setRecvBuffer(QByteArray buffer, int errorCode) override;
    QByteArray getRecvBuffer() const;

    // A coordinate as printf's "%g" writes it: 6 significant digits, fixed or exponent form.
    static QString coordinate(float value);

protected:
    enum Service { ApiService, GeocodingService };

    // One query item in plain form; an item whose condition is false is left out.
    struct QueryItem {
        QString name;
        QString value;
        bool sent = true;
    };

    // Sets url to the service's base URL followed by path, appends the items that are sent, in
    // order and in their URL form, and signs the URL for method. Returns the header value.
    QByteArray buildUrl(const char *path, HttpMethod method,
                        std::initializer_list<QueryItem> items = {},
                        Service service = ApiService);

    static QString decimal(qint64 value);
    static QString preEncoded(const QString &text);

    QByteArray recvBuffer;
    QUrl url;
};

#endif
