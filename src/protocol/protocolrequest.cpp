#include "protocolrequest.h"

#include "kelotuvoconstants.h"
#include "urlquery.h"

QUrl ProtocolRequest::getSendBuffer()
{
    return url;
}

void ProtocolRequest::setRecvBuffer(QByteArray buffer, int errorCode)
{
    recvBuffer = buffer;
    err = errorCode;
}

QByteArray ProtocolRequest::getRecvBuffer() const
{
    return recvBuffer;
}

QByteArray ProtocolRequest::buildUrl(const char *path, HttpMethod method,
                                     std::initializer_list<QueryItem> items, Service service)
{
    const QString base = service == GeocodingService ? KeloTuvoConstants::geoBase()
                                                     : KeloTuvoConstants::apiBase();
    url = QUrl(base + QLatin1String(path));
    for (const QueryItem &item : items) {
        if (item.sent)
            UrlQuery::addQueryItem(url, item.name, item.value);
    }
    return generateAuthorizationHeader(url, method);
}

QString ProtocolRequest::decimal(qint64 value)
{
    return QString::number(value);
}

// Six significant digits, the shorter of fixed and exponent notation: 116.407394 is "116.407",
// 1000 is "1000". QString::asprintf ignores the locale, so the point is always ".".
QString ProtocolRequest::coordinate(float value)
{
    return QString::asprintf("%g", double(value));
}

// Texts the service expects percent-encoded: the encoded UTF-8 is the item's plain value.
QString ProtocolRequest::preEncoded(const QString &text)
{
    return QString::fromLatin1(UrlQuery::strictEncode(text.toUtf8()));
}
