#ifndef URLQUERY_H
#define URLQUERY_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Query items of a URL in the two forms the requests work with: the plain text an item was
// added as, and its URL form, the bytes the URL holds. QUrlQuery is not used because it
// treats a "%" in a value as an escape; these helpers keep the query bytes exactly as built.
namespace UrlQuery {

using EncodedItem = QPair<QByteArray, QByteArray>;
using PlainItem = QPair<QString, QString>;

// The URL form of a plain text: UTF-8, with A-Za-z0-9 "-._~!$'()*+,;:@/?" kept and every
// other byte written as %XX in upper case.
QByteArray urlForm(const QString &text);

// Strict percent-encoding: only A-Za-z0-9 "-._~" stay.
QByteArray strictEncode(const QByteArray &bytes);

// Appends one item, added as plain text, after the items the URL already holds.
void addQueryItem(QUrl &url, const QString &name, const QString &value);

// Appends one item whose name and value are already in URL form.
void addEncodedQueryItem(QUrl &url, const QByteArray &name, const QByteArray &value);

// The items in URL form, in the order of the URL.
QList<EncodedItem> encodedQueryItems(const QUrl &url);

// The items in plain form (percent-decoded, UTF-8), in the order of the URL.
QList<PlainItem> queryItems(const QUrl &url);

// Removes every item whose plain name is the given one.
void removeAllQueryItems(QUrl &url, const QString &name);

} // namespace UrlQuery

#endif
