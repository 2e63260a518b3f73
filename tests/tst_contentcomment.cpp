/*
 * Tests how KeloTuvoContentComment pages through a post's comments, served by a local HTTP server.
 * init starts a server that answers only the comments path, fails a chosen request by its number,
 * and otherwise serves the requested page of `total` comments, ten at a time. It then points the
 * API base at the server and creates the facade and the model. step performs one user action and
 * waits until the model is idle; the tests then check the rows, the next pages up and down, and
 * the pages actually requested. cleanup tears everything down in reverse order.
 */
#include "feedxml.h"
#include "kelotuvocontentcomment.h"
#include "kelotuvomodel.h"
#include "testhttpserver.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Response = TestHttpServer::Response;
using Request = TestHttpServer::Request;

namespace {
constexpr qint64 postId = 4242;
// The post's id as the pages hand it over.
const QString postIdText = QString::number(postId);
// Only requests to this path count as comment requests; the server answers any other path with
// 404.
const QByteArray commentsPath = "/statuses/comments.xml";
}

// The comments of one post: a window of whole service pages of ten, at most five of them.
class TestContentComment : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void paging_data();
    void paging();
    void rolesOfAComment();
    void postIdAsText_data();
    void postIdAsText();

private:
    void step(QChar kind);
    QList<Request> commentRequests() const;

    std::unique_ptr<TestHttpServer> server;
    // Deleted in cleanup, after the model that was built on it.
    KeloTuvoModel *facade = nullptr;
    std::unique_ptr<KeloTuvoContentComment> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    // The number of comments the server holds; paging sets it for each data row.
    int total = 100;
    QMap<int, QByteArray> failures; // request number (from 1) -> how it fails
};

void TestContentComment::init()
{
    // init runs before every test case, and paging changes both values.
    total = 100;
    failures.clear();
    server = std::make_unique<TestHttpServer>();
    server->setHandler([this](const Request &request) {
        if (request.path() != commentsPath)
            return Response{404, FeedXml::error(40400)};
        // The key is the request's number from 1 and is read from the request log's length, so
        // "2:500" fails the second comment request.
        const QByteArray failure = failures.value(commentRequests().size());
        if (failure == "500")
            return Response{500, ""};
        if (failure == "not-xml")
            return Response{200, "this is not a document"};
        if (failure == "40018")
            return Response{400, FeedXml::error(40018)};
        const int page = FeedXml::queryValue(request, "page").toInt();
        // Pages run newest first: with 100 comments, page 1 holds ids 100 to 91 and page 6 holds
        // ids 50 to 41, as paging_data expects.
        return Response{200, FeedXml::comments(FeedXml::pageIds(total, 10, page, 0), postId)};
    });
    // Set before the facade and model are made, so their requests go to this server.
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    facade = KeloTuvoModel::GetInstance();
    model = std::make_unique<KeloTuvoContentComment>(facade);
    tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestContentComment::cleanup()
{
    // The tester goes first so it never watches a deleted model, and the model goes before the
    // facade it was built on.
    tester.reset();
    model.reset();
    delete facade;
    server.reset();
}

QList<Request> TestContentComment::commentRequests() const
{
    QList<Request> found;
    for (const Request &request : server->requests) {
        if (request.path() == commentsPath)
            found.append(request);
    }
    return found;
}

// One user action: R refresh, U page up, D page down. When it sends a request, the model is
// busy until the answer is taken, and announces the start (-1) and then the answer's code.
void TestContentComment::step(QChar kind)
{
    const int type = kind == 'R' ? KeloTuvoContentComment::ERefresh
            : kind == 'U' ? KeloTuvoContentComment::EScrollUp : KeloTuvoContentComment::EScrollDown;
    QSignalSpy result(model.get(), &KeloTuvoContentComment::getContentCommentResult);
    const int sent = commentRequests().size();
    model->getContentCommentFromModel(postIdText, type);
    // No signal during the call means the model declined to send; the short wait checks that no
    // request goes out late.
    if (result.isEmpty()) {
        QVERIFY(!model->busy());
        QTest::qWait(20);
        QCOMPARE(commentRequests().size(), sent);
        return;
    }
    // The start signal arrives during the call itself, with code -1.
    QCOMPARE(result.first().first().toInt(), -1);
    QVERIFY(model->busy());
    QTRY_VERIFY(!model->busy());
    // Exactly two signals: the start and the answer.
    QCOMPARE(result.size(), 2);
}

void TestContentComment::paging_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("comments");
    QTest::addColumn<QString>("failing"); // "2:500" makes the second request fail so
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("firstId");
    QTest::addColumn<qint64>("lastId");
    QTest::addColumn<int>("upPage");
    QTest::addColumn<int>("downPage");
    QTest::addColumn<QString>("asked"); // the pages asked for, in order

    QTest::newRow("refresh") << "R" << 100 << "" << 10 << 100ll << 91ll << 0 << 2 << "1";
    QTest::newRow("four pages down fill the window")
            << "RDDDD" << 100 << "" << 50 << 100ll << 51ll << 0 << 6 << "1,2,3,4,5";
    // The window holds at most five pages, so a sixth drops page 1: the rows become ids 90 to 41,
    // and the next page up becomes 1.
    QTest::newRow("a fifth page down drops page 1")
            << "RDDDDD" << 100 << "" << 50 << 90ll << 41ll << 1 << 7 << "1,2,3,4,5,6";
    // Page up brings page 1 back and drops page 6, so the next page down returns to 6.
    QTest::newRow("page up asks for page 1 and drops page 6")
            << "RDDDDDU" << 100 << "" << 50 << 100ll << 51ll << 0 << 6 << "1,2,3,4,5,6,1";
    QTest::newRow("page up after a refresh sends nothing")
            << "RU" << 100 << "" << 10 << 100ll << 91ll << 0 << 2 << "1";
    // Without rows, page down sends nothing, and the next page down keeps its starting value of 2.
    QTest::newRow("page down without rows sends nothing")
            << "D" << 100 << "" << 0 << 0ll << 0ll << 0 << 2 << "";
    // 25 comments fill pages 1 to 3; page 4 comes back empty, which ends the list, and the next
    // page down stays 4.
    QTest::newRow("an empty page ends the list")
            << "RDDDD" << 25 << "" << 25 << 25ll << 1ll << 0 << 4 << "1,2,3,4";
    QTest::newRow("a refresh replaces the window")
            << "RDDR" << 100 << "" << 10 << 100ll << 91ll << 0 << 2 << "1,2,3,1";
    // A failed page keeps the rows and the next page down, so the next D asks for page 2 again.
    QTest::newRow("a failed page down keeps the rows and resumes")
            << "RDD" << 100 << "2:500" << 20 << 100ll << 81ll << 0 << 3 << "1,2,2";
    QTest::newRow("an unreadable page keeps the rows and resumes")
            << "RDD" << 100 << "2:not-xml" << 20 << 100ll << 81ll << 0 << 3 << "1,2,2";
    // After 40018 the next D sends nothing, and the next page down stays 2.
    QTest::newRow("40018 ends the list")
            << "RDD" << 100 << "2:40018" << 10 << 100ll << 91ll << 0 << 2 << "1,2";
    QTest::newRow("a failed refresh keeps the rows")
            << "RDR" << 100 << "3:500" << 20 << 100ll << 81ll << 0 << 3 << "1,2,1";
}

void TestContentComment::paging()
{
    QFETCH(QString, steps);
    QFETCH(int, comments);
    QFETCH(QString, failing);
    total = comments;
    for (const QString &failure : failing.split(',', Qt::SkipEmptyParts))
        failures.insert(failure.section(':', 0, 0).toInt(), failure.section(':', 1).toLatin1());

    for (QChar kind : steps) {
        step(kind);
        // The later steps would build on a failed state, so the test stops at the first failure.
        if (QTest::currentTestFailed())
            return;
    }

    QFETCH(int, rows);
    QFETCH(qint64, firstId);
    QFETCH(qint64, lastId);
    QFETCH(int, upPage);
    QFETCH(int, downPage);
    QFETCH(QString, asked);
    QCOMPARE(model->rowCount(), rows);
    if (rows > 0) {
        const int text = model->roleNames().key("tuvocontent");
        // The test expects each comment's text to be "comment" followed by its id.
        QCOMPARE(model->data(model->index(0), text).toString(),
                 QString("comment %1").arg(firstId));
        QCOMPARE(model->data(model->index(rows - 1), text).toString(),
                 QString("comment %1").arg(lastId));
    }
    QCOMPARE(model->scrollUpPage(), upPage);
    QCOMPARE(model->scrollDownPage(), downPage);
    QStringList pages;
    for (const Request &request : commentRequests()) {
        // Every request carries the post's id and a count of 10.
        QCOMPARE(FeedXml::queryValue(request, "id"), QByteArray::number(postId));
        QCOMPARE(FeedXml::queryValue(request, "count"), QByteArray("10"));
        pages.append(QString::fromLatin1(FeedXml::queryValue(request, "page")));
    }
    QCOMPARE(pages.join(','), asked);
    QVERIFY(!model->isReadingDB());
}

void TestContentComment::postIdAsText_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("sent");
    // These ids lose digits if passed through a double, so the check is that the text reaches the
    // server unchanged.
    QTest::newRow("above 2^53") << "9007199254740993" << true;
    QTest::newRow("largest 64-bit") << "9223372036854775807" << true;
    QTest::newRow("letters after the digits") << "4242abc" << false;
    QTest::newRow("empty") << "" << false;
}

// The post's id goes to the service digit for digit; a text that is no id is answered with
// 40031 at once, asks for nothing and keeps the rows.
void TestContentComment::postIdAsText()
{
    QFETCH(QString, id);
    QFETCH(bool, sent);
    // A refresh first gives rows that the rejected id must leave in place.
    step('R');
    const int asked = commentRequests().size();
    const int rows = model->rowCount();
    QSignalSpy result(model.get(), &KeloTuvoContentComment::getContentCommentResult);
    model->getContentCommentFromModel(id, KeloTuvoContentComment::ERefresh);
    if (sent) {
        QTRY_COMPARE(result.size(), 2);
        QCOMPARE(commentRequests().size(), asked + 1);
        QCOMPARE(FeedXml::queryValue(commentRequests().last(), "id"), id.toLatin1());
        return;
    }
    // The rejection is signalled once, during the call, with no start signal.
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().first().toInt(), 40031);
    QVERIFY(!model->busy());
    QVERIFY(!facade->isRunning());
    QCOMPARE(commentRequests().size(), asked);
    QCOMPARE(model->rowCount(), rows);
}

void TestContentComment::rolesOfAComment()
{
    step('R');
    const QModelIndex row = model->index(0);
    QCOMPARE(model->roleNames().size(), 16);
    // Role 37 has no name and gives an invalid value.
    QVERIFY(!model->roleNames().contains(37));
    QCOMPARE(model->data(row, 33).toString(), QString("http://pics.example/9.png"));
    QCOMPARE(model->data(row, 34).toString(), QString("cat"));
    QCOMPARE(model->data(row, 35).toBool(), false);
    QCOMPARE(model->data(row, 36).toBool(), true);
    QVERIFY(!model->data(row, 37).isValid());
    QCOMPARE(model->data(row, 38).toString(), QString("2010 Dec 01 08:00:00"));
    QCOMPARE(model->data(row, 40).toString(), QString(""));
    QCOMPARE(model->data(row, 43).toInt(), 0);
    QCOMPARE(model->data(row, 48).toBool(), false);
    QCOMPARE(model->roleNames().value(49), QByteArray("serviceTime"));
    QCOMPARE(model->data(row, 49).toString(), QString("Wed Dec 01 08:00:00 +0800 2010"));
    QCOMPARE(model->getContentCommentStudusId(0), postIdText);
    // A row past the end gives an empty id.
    QCOMPARE(model->getContentCommentStudusId(10), QString());
    QVERIFY(!model->reflashTime().isEmpty());

    model->removeAllItemList();
    QCOMPARE(model->rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestContentComment)
#include "tst_contentcomment.moc"
