#ifndef FEEDSERVER_H
#define FEEDSERVER_H

#include "testhttpserver.h"

#include <QAbstractItemModel>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

// A test service for the list models, on a TestHttpServer that the facade is pointed at. The
// list path answers with numbered posts (or comments, for the comment paths) from `total`
// down to 1: by page, or at and below max_id, `count` at a time (20 when the request names
// none). Counts come back empty, so the records keep theirs. Requests of the list path can be
// made to fail by their number.
class FeedServer
{
public:
    // The id of the post every comment is on.
    static constexpr qint64 commentedPost = 4242;

    explicit FeedServer(const QByteArray &listPath);

    // "2:500,3:40018": the 2nd request of the list path gets an empty 500, the 3rd the
    // service's error 40018; "not-xml" answers 200 with a body that is not a document,
    // "empty" 200 with an empty list.
    void setFailures(const QString &failures);
    QList<TestHttpServer::Request> listRequests() const;
    // Each list request as "p<page>" or "m<max id>", joined by commas.
    QString askedPages() const;

    int total = 100;
    // The body of a list answer with these ids, none for an "empty" failure: by default
    // posts, or comments on the comment paths.
    std::function<QByteArray(const QList<qint64> &ids)> listBody;
    std::unique_ptr<TestHttpServer> http;

private:
    TestHttpServer::Response answer(const TestHttpServer::Request &request) const;

    QByteArray m_listPath;
    QMap<int, QByteArray> m_failures;
};

// One paging call of a page: runs `call` and, when the model announces a fetch (-1 on
// resultSignal), checks that it is busy, waits until it is not and checks that exactly one
// answer followed. A call that announces nothing must not leave the model busy.
void runPagingCall(QAbstractItemModel *model, const char *resultSignal,
                   const std::function<void()> &call);

#endif
