/*
 * Serves one list path from numbered ids, with chosen requests of that path made to fail by their
 * number, and checks how a model behaves around one paging call. The constructor installs the
 * handler and points KELOTUVO_API_BASE in this process's environment at the server.
 */
#include "feedserver.h"

#include "feedxml.h"

#include <QSignalSpy>
#include <QtTest>

FeedServer::FeedServer(const QByteArray &listPath)
    : http(std::make_unique<TestHttpServer>())
    , m_listPath(listPath)
{
    // The body is picked by whether the list path contains "comments"; tests may replace listBody
    // afterwards, and answer always goes through it.
    listBody = [this](const QList<qint64> &ids) {
        return m_listPath.contains("comments") ? FeedXml::comments(ids, commentedPost)
                                               : FeedXml::statuses(ids);
    };
    // The handler captures this, so the server must not outlive the FeedServer that owns it.
    http->setHandler([this](const TestHttpServer::Request &request) { return answer(request); });
    qputenv("KELOTUVO_API_BASE", http->baseUrl().toUtf8());
}

// Earlier failures are dropped. "2:500,3:40018" becomes {2: "500", 3: "40018"}; empty pieces are
// skipped, everything after the first colon is the kind, and a repeated number keeps its last
// kind.
void FeedServer::setFailures(const QString &failures)
{
    m_failures.clear();
    for (const QString &failure : failures.split(',', Qt::SkipEmptyParts))
        m_failures.insert(failure.section(':', 0, 0).toInt(), failure.section(':', 1).toLatin1());
}

QList<TestHttpServer::Request> FeedServer::listRequests() const
{
    QList<TestHttpServer::Request> found;
    for (const TestHttpServer::Request &request : http->requests) {
        if (request.path() == m_listPath)
            found.append(request);
    }
    return found;
}

// A max_id above 0 wins over page, so a first page and then an older page read "p1,m80"; a request
// naming neither gives a bare "p".
QString FeedServer::askedPages() const
{
    QStringList asked;
    for (const TestHttpServer::Request &request : listRequests()) {
        const QByteArray maxId = FeedXml::queryValue(request, "max_id");
        if (maxId.toLongLong() > 0)
            asked.append(QLatin1Char('m') + QString::fromLatin1(maxId));
        else
            asked.append(QLatin1Char('p') + QString::fromLatin1(FeedXml::queryValue(request, "page")));
    }
    return asked.join(QLatin1Char(','));
}

TestHttpServer::Response FeedServer::answer(const TestHttpServer::Request &request) const
{
    if (request.path() == "/statuses/counts.xml")
        return {200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><counts></counts>"};
    // Every path other than counts and the list path gets a 404 with an error document, and it is
    // not counted as a list request.
    if (request.path() != m_listPath)
        return {404, FeedXml::error(40400)};

    // The failure is looked up by how many list requests the server holds while answering; a
    // number with no entry yields an empty value, which is no failure.
    const QByteArray failure = m_failures.value(listRequests().size());
    if (failure == "500")
        return {500, QByteArray()};
    if (failure == "not-xml")
        return {200, "this is not a document"};
    if (failure == "40018")
        return {400, FeedXml::error(40018)};

    QList<qint64> ids;
    // An unknown failure word also falls through to here and gets a normal page; only "empty"
    // keeps the id list empty.
    if (failure != "empty") {
        const int count = FeedXml::queryValue(request, "count").toInt();
        // With total 100, no count and page 2, the ids are 80 down to 61.
        ids = FeedXml::pageIds(total, count > 0 ? count : 20,
                               FeedXml::queryValue(request, "page").toInt(),
                               FeedXml::queryValue(request, "max_id").toLongLong());
    }
    return {200, listBody(ids)};
}

void runPagingCall(QAbstractItemModel *model, const char *resultSignal,
                   const std::function<void()> &call)
{
    // The spy is made before the call so that results emitted synchronously inside it are caught.
    QSignalSpy result(model, resultSignal);
    call();
    if (result.isEmpty()) {
        QVERIFY(!model->property("busy").toBool());
        return;
    }
    QCOMPARE(result.first().first().toInt(), -1);
    // When both signals came during the call, the busy check is skipped; otherwise the model must
    // still be busy and the second signal is awaited.
    if (result.size() == 1) {
        QVERIFY(model->property("busy").toBool());
        QTRY_VERIFY(!model->property("busy").toBool());
    }
    QCOMPARE(result.size(), 2);
}
