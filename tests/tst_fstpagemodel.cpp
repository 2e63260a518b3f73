/*
 * Tests the home-timeline model that pages by post id, against a local TestHttpServer whose
 * handler serves pages of a 1000-post timeline or, while failure has a nonzero status, that
 * failure instead. init() points KELOTUVO_API_BASE at the server and builds the model over the
 * KeloTuvoModel singleton and the ListStore; cleanup() tears them down in reverse. page() sends
 * one paging request and waits for a final result, the model first sending -1 when a request goes
 * out and then the answer's code. The tests check the 40-row window with rows parked in the store,
 * failures that keep every row, the busy flag, request-type checks, role data and time formatting.
 */
#include "kelotuvofstpagemodel.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "testhttpserver.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <limits>

#include <memory>

using Response = TestHttpServer::Response;
using Request = TestHttpServer::Request;

namespace {

// Takes the first name=value pair of the query and percent-decodes its value; an absent name gives
// an empty array, which toLongLong() turns into 0.
QByteArray queryValue(const Request &request, const QByteArray &name)
{
    for (const QByteArray &pair : request.query().split('&')) {
        if (pair.startsWith(name + '='))
            return QByteArray::fromPercentEncoding(pair.mid(name.size() + 1));
    }
    return QByteArray();
}

// A home timeline of posts with ids 1000 down to 1: twenty per page, older than max_id when
// it is given. Post 1000 forwards a post; the others forward nothing.
QByteArray timelinePage(const Request &request, int total)
{
    // Without max_id the page starts at total; otherwise at max_id itself, capped by total:
    // max_id=980 gives posts 980 down to 961.
    const qint64 maxId = queryValue(request, "max_id").toLongLong();
    qint64 id = maxId > 0 ? qMin<qint64>(maxId, total) : total;
    QByteArray body = "<statuses>";
    // Stops at 20 posts or at id 1, so total=0 gives an empty <statuses/> list.
    for (int n = 0; n < 20 && id > 0; ++n, --id) {
        body += "<status><created_at>Tue Nov 30 15:49:25 +0800 2010</created_at><id>"
                + QByteArray::number(id) + "</id><text>post " + QByteArray::number(id) + "</text>";
        body += "<user><id>7</id><name>bob</name></user>";
        // Only the newest post carries a forwarded post, so row 0 and row 1 differ in the
        // forwardcontent role.
        if (id == total)
            body += "<retweeted_status><id>5</id><text>original</text><user><name>amy</name></user>"
                    "</retweeted_status>";
        body += "</status>";
    }
    return body + "</statuses>";
}

} // namespace

class TestFstPageModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagingParksAndBringsBack();
    void refreshWithEmptyListSetsBothReachFlags();
    void pagingDownWithoutRowsDoesNothing();
    void failureKeepsRowsAndParkedPosts_data();
    void failureKeepsRowsAndParkedPosts();
    void busyFromRequestToResult();
    void requestTypeIsChecked_data();
    void requestTypeIsChecked();
    void smallestIdPagesDownWithoutOverflow();
    void rolesOfARow();
    void outOfRangeRowsNeverCrash();
    void changeToKeloTime_data();
    void changeToKeloTime();

private:
    QList<Request> timelineRequests() const;
    void page(int type);

    std::unique_ptr<TestHttpServer> server;
    KeloTuvoModel *facade = nullptr;
    std::unique_ptr<KeloTuvoFstPageModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    int total = 1000;
    // Status 0 means the handler serves real pages; any other status is returned for every
    // timeline request.
    Response failure; // answers the timeline instead of the page while its status is not 0
};

void TestFstPageModel::initTestCase()
{
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

void TestFstPageModel::init()
{
    total = 1000;
    // Reset per test so a failure set by one test does not answer the next.
    failure = Response{0, QByteArray()};
    server = std::make_unique<TestHttpServer>();
    server->setHandler([this](const Request &request) {
        if (request.path() == "/statuses/friends_timeline.xml" && failure.status != 0)
            return failure;
        if (request.path() == "/statuses/friends_timeline.xml")
            return Response{200, timelinePage(request, total)};
        // Any path other than the timeline gets an empty counts document.
        return Response{200, "<counts></counts>"};
    });
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    facade = KeloTuvoModel::GetInstance();
    model = std::make_unique<KeloTuvoFstPageModel>(facade, ListStore::GetInstance());
    tester = std::make_unique<QAbstractItemModelTester>(
        model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestFstPageModel::cleanup()
{
    // Torn down in reverse: the tester watches the model, and the model was built over the facade.
    tester.reset();
    model.reset();
    delete facade;
    server.reset();
}

QList<Request> TestFstPageModel::timelineRequests() const
{
    QList<Request> found;
    for (const Request &request : server->requests) {
        if (request.path() == "/statuses/friends_timeline.xml")
            found.append(request);
    }
    return found;
}

void TestFstPageModel::page(int type)
{
    QSignalSpy result(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    model->getKeloContentFromModel(type);
    // The -1 sent when the request leaves is skipped; the wait ends at the answer's code, which
    // must be 200.
    QTRY_VERIFY(!result.isEmpty() && result.last().first().toInt() != -1);
    QCOMPARE(result.last().first().toInt(), 200);
}

void TestFstPageModel::pagingParksAndBringsBack()
{
    QSignalSpy unread(model.get(), &KeloTuvoFstPageModel::clearUnread);
    page(KeloTuvoFstPageModel::ERefresh);
    QCOMPARE(model->rowCount(), 20);
    QCOMPARE(model->getFirstItemId(), qint64(1000));
    QCOMPARE(unread.count(), 1);
    // A refresh asks once to clear the unread count, with 0.
    QCOMPARE(unread.first().first().toInt(), 0);
    QVERIFY(!model->reflashTime().isEmpty());

    page(KeloTuvoFstPageModel::EScrollDown);
    // The first page down sends page=0.
    QCOMPARE(queryValue(timelineRequests().last(), "page"), QByteArray("0"));
    page(KeloTuvoFstPageModel::EScrollDown);
    // 60 rows were fetched; the newest 20 are parked.
    QCOMPARE(model->rowCount(), 40);
    QCOMPARE(model->getKeloStudusId(0), QString("980"));
    QCOMPARE(model->getKeloStudusId(39), QString("941"));
    QCOMPARE(ListStore::GetInstance()->getFstPageCount(), 20);
    QVERIFY(model->isReadingDB());

    const int before = timelineRequests().size();
    page(KeloTuvoFstPageModel::EScrollUp);
    // Parked rows come back from the store: no request, top 1000..981, and the bottom rows drop to
    // keep 40.
    QCOMPARE(timelineRequests().size(), before); // from the cache, no request
    QCOMPARE(model->rowCount(), 40);
    QCOMPARE(model->getKeloStudusId(0), QString("1000"));
    QCOMPARE(model->getKeloStudusId(19), QString("981"));
    QCOMPARE(model->getKeloStudusId(39), QString("961"));
    QVERIFY(!model->isReadingDB());

    // Nothing parked any more: paging up refreshes.
    page(KeloTuvoFstPageModel::EScrollUp);
    QCOMPARE(timelineRequests().size(), before + 1);
    // With nothing left in the store, page up becomes a refresh that asks page=1 and leaves 20
    // rows.
    QCOMPARE(queryValue(timelineRequests().last(), "page"), QByteArray("1"));
    QCOMPARE(model->rowCount(), 20);
}

void TestFstPageModel::refreshWithEmptyListSetsBothReachFlags()
{
    page(KeloTuvoFstPageModel::ERefresh);
    QCOMPARE(model->rowCount(), 20);
    total = 0;
    page(KeloTuvoFstPageModel::ERefresh);
    QCOMPARE(model->rowCount(), 0);
    // An empty list has no first id, reported as -1.
    QCOMPARE(model->getFirstItemId(), qint64(-1));

    // Both directions are closed: paging down sends nothing, paging up refreshes.
    const int before = timelineRequests().size();
    QSignalSpy result(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    model->getKeloContentFromModel(KeloTuvoFstPageModel::EScrollDown);
    // No result signal, not even -1, since nothing is sent.
    QCOMPARE(result.count(), 0);
    QCOMPARE(timelineRequests().size(), before);
}

void TestFstPageModel::pagingDownWithoutRowsDoesNothing()
{
    QSignalSpy result(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    model->getKeloContentFromModel(KeloTuvoFstPageModel::EScrollDown);
    // 7 is no request type, so it too sends nothing.
    model->getKeloContentFromModel(7);
    // Gives any wrongly sent request time to reach the server.
    QTest::qWait(50);
    QCOMPARE(result.count(), 0);
    QCOMPARE(server->requests.size(), 0);
}

void TestFstPageModel::rolesOfARow()
{
    page(KeloTuvoFstPageModel::ERefresh);
    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(roles.value(33), QByteArray("image"));
    QCOMPARE(roles.value(40), QByteArray("forwardcontent"));
    QCOMPARE(roles.value(48), QByteArray("hasMap"));
    QCOMPARE(roles.value(49), QByteArray("serviceTime"));
    QCOMPARE(roles.size(), 17);
    // The forwarded post shows as "@name:text"; a post forwarding nothing gives an empty string.
    QCOMPARE(model->data(model->index(0), 40).toString(), QString("@amy:original"));
    QCOMPARE(model->data(model->index(1), 40).toString(), QString(""));
    // Role 38 gives the reordered time, role 49 the service's raw string.
    QCOMPARE(model->data(model->index(1), 38).toString(), QString("2010 Nov 30 15:49:25"));
    QCOMPARE(model->data(model->index(1), 37).toString(), QString("999"));
    QCOMPARE(model->data(model->index(1), 49).toString(), QString("Tue Nov 30 15:49:25 +0800 2010"));
    QVERIFY(!model->data(model->index(1), 50).isValid());

    model->deleteItemByStatusId("999");
    QCOMPARE(model->rowCount(), 19);
    // Rows below the deleted one move up by one.
    QCOMPARE(model->getKeloStudusId(1), QString("998"));
}

void TestFstPageModel::outOfRangeRowsNeverCrash()
{
    QCOMPARE(model->getKeloStudusId(0), QString());
    QCOMPARE(model->getKeloStudusId(-3), QString());
    // Asking an image of a row that does not exist gives an empty string.
    QCOMPARE(model->getImageAddress(0, 5), QString(""));
    QVERIFY(!model->data(model->index(3), 33).isValid());
    page(KeloTuvoFstPageModel::ERefresh);
    // The fetched posts carry no images, so even a present row gives an empty string.
    QCOMPARE(model->getImageAddress(4, 0), QString(""));
    model->clearData();
    QCOMPARE(model->rowCount(), 0);
    // Clearing also resets the first id to -1.
    QCOMPARE(model->getFirstItemId(), qint64(-1));
}

void TestFstPageModel::changeToKeloTime_data()
{
    QTest::addColumn<QString>("created");
    QTest::addColumn<QString>("shown");
    // The expected strings match splitting on blanks and showing the sixth, second, third and
    // fourth parts.
    QTest::newRow("service form") << "Tue Nov 30 15:49:25 +0800 2010" << "2010 Nov 30 15:49:25";
    QTest::newRow("runs of blanks") << "Tue  Nov 30\t15:49:25 +0800 2010" << "2010 Nov 30 15:49:25";
    // The leading blank makes an empty first part, shifting everything: parts 6, 2, 3, 4 are then
    // "+0800", "Tue", "Nov", "30".
    QTest::newRow("leading blank keeps an empty part") << " Tue Nov 30 15:49:25 +0800 2010"
                                                        << "+0800 Tue Nov 30";
    QTest::newRow("empty") << "" << "";
    // Five parts are too few, so nothing is shown.
    QTest::newRow("too short") << "Tue Nov 30 15:49:25 +0800" << "";
}

void TestFstPageModel::changeToKeloTime()
{
    QFETCH(QString, created);
    QFETCH(QString, shown);
    QCOMPARE(KeloTuvoFstPageModel::changeToKeloTime(created), shown);
}

void TestFstPageModel::failureKeepsRowsAndParkedPosts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("endsList");
    const QByteArray refused = "<hash><request>/statuses/friends_timeline.xml</request>"
                               "<error_code>500</error_code><error>500:internal error</error></hash>";
    const QByteArray ended = "<hash><request>/statuses/friends_timeline.xml</request>"
                             "<error_code>400</error_code><error>40018:no more</error></hash>";
    const QByteArray page = "<statuses><status><id>5</id><text>only</text></status>";
    for (int type : {int(KeloTuvoFstPageModel::ERefresh), int(KeloTuvoFstPageModel::EScrollDown)}) {
        // Each failure is tried against both a refresh and a page down.
        const char *name = type == KeloTuvoFstPageModel::ERefresh ? "refresh" : "page down";
        QTest::addRow("%s: 500", name) << type << 500 << refused << false;
        QTest::addRow("%s: empty 500", name) << type << 500 << QByteArray() << false;
        QTest::addRow("%s: not XML", name) << type << 200 << QByteArray("<html><body>gone") << false;
        // The statuses element is never closed.
        QTest::addRow("%s: cut page", name) << type << 200 << page << false;
        // Only this answer, with error 40018, tells the model that there is nothing older.
        QTest::addRow("%s: 40018", name) << type << 400 << ended << true;
    }
}

// A window of 40 rows with 20 parked posts meets a failed refresh or page down: rows, parked
// posts and paging stay; once the service answers again, paging goes on.
void TestFstPageModel::failureKeepsRowsAndParkedPosts()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, endsList);
    page(KeloTuvoFstPageModel::ERefresh);
    page(KeloTuvoFstPageModel::EScrollDown);
    page(KeloTuvoFstPageModel::EScrollDown);
    QCOMPARE(model->rowCount(), 40);

    const QString refreshed = model->reflashTime();
    if (type == KeloTuvoFstPageModel::ERefresh)
        QTest::qWait(1100); // a new refresh time would differ
    failure = Response{status, body};
    QSignalSpy result(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    model->getKeloContentFromModel(type);
    // Two signals: the -1 when the request leaves and the failure code.
    QTRY_COMPARE(result.count(), 2);
    const int code = result.last().first().toInt();
    // The message shows the code that came back when it is wrongly 200.
    QVERIFY2(code != 200, qPrintable(QString::number(code)));
    if (endsList)
        QCOMPARE(code, 40018);
    QVERIFY(!model->busy());
    if (type == KeloTuvoFstPageModel::ERefresh)
        QCOMPARE(model->reflashTime(), refreshed); // nothing was refreshed
    QCOMPARE(model->rowCount(), 40);
    QCOMPARE(model->getKeloStudusId(0), QString("980"));
    QCOMPARE(model->getKeloStudusId(39), QString("941"));
    QCOMPARE(ListStore::GetInstance()->getFstPageCount(), 20);
    QVERIFY(model->isReadingDB());

    failure = Response{0, QByteArray()};
    const int before = timelineRequests().size();
    result.clear();
    model->getKeloContentFromModel(KeloTuvoFstPageModel::EScrollDown);
    if (endsList) {
        // After 40018 a page down sends no request and emits nothing.
        QCOMPARE(result.count(), 0); // the service said there is nothing older
        QCOMPARE(timelineRequests().size(), before);
        return;
    }
    QTRY_COMPARE(result.count(), 2);
    QCOMPARE(result.last().first().toInt(), 200);
    QCOMPARE(model->rowCount(), 40);
    // 980..941 plus 940..921 make 60 rows; the top 20 are parked with the earlier 20, giving 40 in
    // the store and 960..921 shown.
    QCOMPARE(model->getKeloStudusId(39), QString("921"));
    QCOMPARE(ListStore::GetInstance()->getFstPageCount(), 40);
}

void TestFstPageModel::busyFromRequestToResult()
{
    QSignalSpy busyChanged(model.get(), &KeloTuvoFstPageModel::busyChanged);
    QList<bool> busyAtResult;
    connect(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult, this,
            [&](int) { busyAtResult.append(model->busy()); });
    page(KeloTuvoFstPageModel::ERefresh);
    // Busy when -1 goes out, no longer when the code does: a page can tell them apart.
    QCOMPARE(busyAtResult, (QList<bool>{true, false}));
    QCOMPARE(busyChanged.count(), 2);

    // A refresh answered with 200 empties the parked posts, not its sending.
    page(KeloTuvoFstPageModel::EScrollDown);
    page(KeloTuvoFstPageModel::EScrollDown);
    QCOMPARE(ListStore::GetInstance()->getFstPageCount(), 20);
    // Built with the fourth field false so the server never answers this request.
    failure = Response{200, QByteArray(), "text/xml", false}; // never answered
    model->getKeloContentFromModel(KeloTuvoFstPageModel::ERefresh);
    QVERIFY(model->busy());
    // Parked posts are emptied only when a refresh is answered with 200, not when it is sent.
    QCOMPARE(ListStore::GetInstance()->getFstPageCount(), 20);
    facade->cancelRequest();
    // Cancelling at the facade alone leaves the model busy; requestCancelled() clears it.
    model->requestCancelled();
    QVERIFY(!model->busy());
}

void TestFstPageModel::requestTypeIsChecked_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("sends");
    QTest::newRow("refresh") << 0 << true;
    // After a refresh nothing is parked, so page up is sent as a refresh.
    QTest::newRow("page up") << 1 << true;
    QTest::newRow("page down") << 2 << true;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("7") << 7 << false;
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("largest int") << std::numeric_limits<int>::max() << false;
}

void TestFstPageModel::requestTypeIsChecked()
{
    QFETCH(int, type);
    QFETCH(bool, sends);
    page(KeloTuvoFstPageModel::ERefresh);
    const int before = timelineRequests().size();
    QSignalSpy result(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    model->getKeloContentFromModel(type);
    if (sends)
        QTRY_COMPARE(result.count(), 2);
    // Lets a wrongly sent request reach the server before counting.
    QTest::qWait(50);
    QCOMPARE(timelineRequests().size(), before + (sends ? 1 : 0));
    if (sends)
        return;
    QCOMPARE(result.count(), 0);
    // A wrong type leaves the kind of the next answer alone: paging down still appends.
    page(KeloTuvoFstPageModel::EScrollDown);
    // Page down after a refresh gives 40 rows with nothing parked, so row 0 is still 1000.
    QCOMPARE(model->rowCount(), 40);
    QCOMPARE(model->getKeloStudusId(0), QString("1000"));
}

void TestFstPageModel::smallestIdPagesDownWithoutOverflow()
{
    server->setHandler([](const Request &request) {
        if (request.path() != "/statuses/friends_timeline.xml")
            return Response{200, "<counts></counts>"};
        return Response{200, "<statuses><status><id>-9223372036854775808</id><text>first</text>"
                             "</status></statuses>"};
    });
    page(KeloTuvoFstPageModel::ERefresh);
    QCOMPARE(model->getKeloStudusId(0), QString("-9223372036854775808"));
    const int before = timelineRequests().size();
    QSignalSpy result(model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    model->getKeloContentFromModel(KeloTuvoFstPageModel::EScrollDown);
    QTest::qWait(50);
    // The smallest qint64 id has no older id to ask for, so no request is sent and no signal
    // emitted.
    QCOMPARE(result.count(), 0); // nothing can be older
    QCOMPARE(timelineRequests().size(), before);
}

QTEST_GUILESS_MAIN(TestFstPageModel)
#include "tst_fstpagemodel.moc"
