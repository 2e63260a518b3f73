#ifndef FEEDXML_H
#define FEEDXML_H

#include "testhttpserver.h"

#include <QByteArray>
#include <QList>

// Replies of a service whose posts or comments are numbered from `total` (the newest) down to
// 1, for the tests of the models that page through them.
namespace FeedXml {

// The decoded value of a query item of a request; empty when it is missing.
QByteArray queryValue(const TestHttpServer::Request &request, const QByteArray &name);

// The ids of one answer. With a page of 1 or more: that page of `count` ids, page 1 the
// newest. Otherwise the `count` newest ids at or below maxId (all ids when maxId is 0).
QList<qint64> pageIds(int total, int count, int page, qint64 maxId);

// A list of posts "post N" by "bob" under the given root element.
QByteArray statuses(const QList<qint64> &ids, const QByteArray &root = "statuses");
// A list of comments "comment N" by "cat" (user id 9) on the post with id postId.
QByteArray comments(const QList<qint64> &ids, qint64 postId);
// The service's error document with a detail code such as 40018.
QByteArray error(int detailCode);

} // namespace FeedXml

#endif
