/*
 * Keeps a URL's query as raw bytes: items are read by splitting the fully encoded query on "&" and
 * "=", and written by joining bytes and handing them to QUrl in strict mode. Plain forms come from
 * percent-decoding and reading as UTF-8.
 */
#include "urlquery.h"

namespace UrlQuery {

namespace {

// Sets the query bytes as they are; an empty list of items leaves no query at all.
void setEncodedQuery(QUrl &url, const QByteArray &query)
{
    // A null string clears the query, so no lone "?" is left.
    if (query.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
}

QByteArray joinItems(const QList<EncodedItem> &items)
{
    QByteArray query;
    for (const EncodedItem &item : items) {
        if (!query.isEmpty())
            query += '&';
        // Bytes join as they are; an empty value still gets its "=", as in "a=1&b=".
        query += item.first + '=' + item.second;
    }
    return query;
}

} // namespace

QByteArray urlForm(const QString &text)
{
    return QUrl::toPercentEncoding(text, "!$'()*+,;:@/?");
}

QByteArray strictEncode(const QByteArray &bytes)
{
    return bytes.toPercentEncoding();
}

void addEncodedQueryItem(QUrl &url, const QByteArray &name, const QByteArray &value)
{
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (!query.isEmpty())
        query += '&';
    query += name + '=' + value;
    setEncodedQuery(url, query);
}

void addQueryItem(QUrl &url, const QString &name, const QString &value)
{
    // "&" and "=" in a value become %26 and %3D, so they cannot split the item.
    addEncodedQueryItem(url, urlForm(name), urlForm(value));
}

QList<EncodedItem> encodedQueryItems(const QUrl &url)
{
    QList<EncodedItem> items;
    const QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    if (query.isEmpty())
        return items;
    for (const QByteArray &pair : query.split('&')) {
        if (pair.isEmpty())
            continue;
        // Only the first "=" splits: "a=b=c" gives name "a" and value "b=c".
        const int eq = pair.indexOf('=');
        if (eq < 0)
            items.append(qMakePair(pair, QByteArray()));
        else
            items.append(qMakePair(pair.left(eq), pair.mid(eq + 1)));
    }
    return items;
}

QList<PlainItem> queryItems(const QUrl &url)
{
    QList<PlainItem> items;
    for (const EncodedItem &item : encodedQueryItems(url))
        items.append(qMakePair(QString::fromUtf8(QByteArray::fromPercentEncoding(item.first)),
                               QString::fromUtf8(QByteArray::fromPercentEncoding(item.second))));
    return items;
}

void removeAllQueryItems(QUrl &url, const QString &name)
{
    QList<EncodedItem> kept;
    for (const EncodedItem &item : encodedQueryItems(url)) {
        // Names compare after decoding, so "a%20b" matches "a b"; kept items keep their bytes.
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(item.first)) != name)
            kept.append(item);
    }
    setEncodedQuery(url, joinItems(kept));
}

} // namespace UrlQuery
