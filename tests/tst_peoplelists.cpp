/*
 * Tests for the friend and follower list models, driven against a local TestHttpServer that serves
 * generated pages. Model slots are called by name through QMetaObject::invokeMethod, so one test
 * body covers both model types, chosen by the "fans" data row. init points the client at a new
 * server, installs a handler that answers each list request with peoplePage unless a response is
 * queued in failures for that request's number, and takes the KeloTuvoModel singleton; cleanup
 * deletes both. page() runs one paging call and collects the codes its finished signal carries,
 * normally -1 and then the result. The tests compare row numbers, request query values and how
 * many rows ListStore holds for a list's key.
 */
#include "kelotuvofanlistmodel.h"
#include "kelotuvofriendlistmodel.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "testhttpserver.h"

#include <QAbstractItemModelTester>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The friends and the followers list, one table for both: paging by cursor, the window of 50
// rows, parking in the list's own cache table and bringing rows back, failures.

using Request = TestHttpServer::Request;
using Response = TestHttpServer::Response;

namespace {

// Splits the query on '&' and returns the percent-decoded value of the first pair that starts with
// the name and '=', or an empty array when none does.
QByteArray queryValue(const Request &request, const QByteArray &name)
{
    for (const QByteArray &pair : request.query().split('&')) {
        if (pair.startsWith(name + '='))
            return QByteArray::fromPercentEncoding(pair.mid(name.size() + 1));
    }
    return QByteArray();
}

// The users of the list of user_id are "<user_id>-1" to "<user_id>-<total>"; a cursor is the
// offset of the next page, 0 after the last one.
QByteArray peoplePage(const Request &request, int total)
{
    const QByteArray owner = queryValue(request, "user_id");
    // The first page asks with cursor -1, which clamps to offset 0.
    const int offset = qMax(0, queryValue(request, "cursor").toInt());
    const int count = queryValue(request, "count").toInt();
    QByteArray body = "<users>";
    // With total 67, offset 20 and count 20 the page holds users 21 to 40; offset 60 gives only 61
    // to 67.
    for (int n = offset + 1; n <= qMin(total, offset + count); ++n) {
        const QByteArray id = owner + '-' + QByteArray::number(n);
        // Odd-numbered users are verified, so a-1 is a vip and a-2 is not.
        body += "<user><id>" + id + "</id><screen_name>name " + id + "</screen_name>"
                "<profile_image_url>http://pic/" + id + "</profile_image_url><verified>"
                + (n % 2 ? "true" : "false") + "</verified><status><text>latest " + id
                + "</text></status></user>";
    }
    // With total 67 and count 20, offset 40 gives next 60 and offset 60 gives 0, since 80 is not
    // below 67.
    const int next = offset + count < total ? offset + count : 0;
    return body + "<next_cursor>" + QByteArray::number(next) + "</next_cursor></users>";
}

// The paging type passed as the first argument to getFriendInfo and getFanInfo.
enum Type { Refresh = 0, Up = 1, Down = 2 };

} // namespace

class TestPeopleLists : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pagesDownParkAndComeBack_data() { lists(); }
    void pagesDownParkAndComeBack();
    void listsParkTheirOwnRows_data() { lists(); }
    void listsParkTheirOwnRows();
    void refreshReplacesRowsAndParked_data() { lists(); }
    void refreshReplacesRowsAndParked();
    void lastCursorEndsTheList_data() { lists(); }
    void lastCursorEndsTheList();
    void pageWithoutCursorEndsTheList_data() { lists(); }
    void pageWithoutCursorEndsTheList();
    void leavingWhileLoadingEndsBusy_data() { lists(); }
    void leavingWhileLoadingEndsBusy();
    void cancelReachesListsThePagesMade_data() { lists(); }
    void cancelReachesListsThePagesMade();
    void twoListsAskingAtOnceGetTheirOwnPages_data() { lists(); }
    void twoListsAskingAtOnceGetTheirOwnPages();
    void shortLastPageComesBackWhole_data() { lists(); }
    void shortLastPageComesBackWhole();
    void failedPageKeepsRowsAndCursor_data();
    void failedPageKeepsRowsAndCursor();
    void outOfRangeAccessors_data() { lists(); }
    void outOfRangeAccessors();

private:
    void lists();
    QAbstractListModel *newModel(QObject *parent = nullptr);
    // One paging call; waits for its answer when it announced one. Returns the codes announced.
    QList<int> page(QAbstractListModel *model, int type, const QString &owner = "a", int key = 1);
    QString idAt(QAbstractListModel *model, int row);
    // A refresh whose request reaches the service and is never answered; true once it is out
    // and the list is busy with it.
    bool startUnansweredRefresh(QAbstractListModel *model);
    bool vipAt(QAbstractListModel *model, int row);
    // The users of rows first to last, as their numbers.
    QList<int> numbers(QAbstractListModel *model);
    QList<Request> listRequests() const;
    int parked(int key) const;

    // A new server for each test row, so requests and handlers never carry over between rows.
    std::unique_ptr<TestHttpServer> server;
    QMap<int, Response> failures; // by the number of the list request, from 1
    // How many users peoplePage serves for each owner; init resets it to 200.
    int total = 200;
    // Set in init from the data tag, before the test body fetches its own copy of the column.
    bool fans = false;
    // Only requests to this path are list requests; any other path gets a 404.
    QByteArray listPath;
    // The shared facade, deleted in cleanup.
    KeloTuvoModel *facade = nullptr;
};

// Every test using this runs twice, tagged "friends" and "followers"; init reads the tag, not the
// column.
void TestPeopleLists::lists()
{
    QTest::addColumn<bool>("fans");
    QTest::newRow("friends") << false;
    QTest::newRow("followers") << true;
}

void TestPeopleLists::initTestCase()
{
    // Opens the SQLite store once for all tests; ListStore is where the lists park rows.
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

void TestPeopleLists::init()
{
    // Only the tag prefix matters, so a tag such as "followers, server error" also selects the
    // follower list.
    fans = QByteArray(QTest::currentDataTag()).startsWith("followers");
    listPath = fans ? "/statuses/followers.xml" : "/statuses/friends.xml";
    total = 200;
    failures.clear();
    server = std::make_unique<TestHttpServer>();
    server->setHandler([this](const Request &request) {
        if (request.path() != listPath)
            return Response{404, ""};
        // Counts the list requests recorded so far; with failures keyed from 1 this is the current
        // request's number, which is why tests queue a response at listRequests().size() + 1 just
        // before the call it must hit.
        const int number = listRequests().size();
        return failures.contains(number) ? failures.value(number)
                                         : Response{200, peoplePage(request, total)};
    });
    // Sets the API base to this row's server, whose URL differs from row to row.
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    facade = KeloTuvoModel::GetInstance();
}

void TestPeopleLists::cleanup()
{
    delete facade;
    server.reset();
}

QAbstractListModel *TestPeopleLists::newModel(QObject *parent)
{
    QAbstractListModel *model = nullptr;
    if (fans)
        model = new KeloTuvoFanListModel(parent);
    else
        model = new KeloTuvoFriendListModel(parent);
    // The tester is a child of the model, so it lives and dies with it and reports any
    // inconsistent model change as a QtTest failure.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model);
    return model;
}

QList<Request> TestPeopleLists::listRequests() const
{
    QList<Request> found;
    for (const Request &request : server->requests) {
        if (request.path() == listPath)
            found.append(request);
    }
    return found;
}

int TestPeopleLists::parked(int key) const
{
    // The key is the third argument of every paging call; each list parks its rows under its own
    // key.
    return fans ? ListStore::GetInstance()->getFanPageCount(key)
                : ListStore::GetInstance()->getFriendPageCount(key);
}

QList<int> TestPeopleLists::page(QAbstractListModel *model, int type, const QString &owner, int key)
{
    // The spy is made before the call so a signal emitted during the call is counted.
    QSignalSpy finished(model, fans ? SIGNAL(getFanFinished(int)) : SIGNAL(getFriendFinished(int)));
    QMetaObject::invokeMethod(model, fans ? "getFanInfo" : "getFriendInfo", Q_ARG(int, type),
                              Q_ARG(QString, owner), Q_ARG(int, key));
    // A call that emits nothing at once announced no answer, as at the end of a list, and returns
    // an empty list; otherwise it waits up to ten seconds for the second signal.
    const bool answered = finished.isEmpty()
            || QTest::qWaitFor([&] { return finished.size() >= 2; }, 10000);
    QList<int> codes;
    for (const QList<QVariant> &args : finished)
        codes.append(args.first().toInt());
    // Appends 0 on a timeout or when the model is still busy, so an expected {-1, 200} no longer
    // matches.
    if (!answered || model->property("busy").toBool())
        codes << 0; // no answer, or still busy: a fault the caller's comparison shows
    return codes;
}

bool TestPeopleLists::startUnansweredRefresh(QAbstractListModel *model)
{
    // Queues, for the next list request, the response that the server leaves unanswered.
    failures.insert(listRequests().size() + 1, Response{200, "", "text/xml", false});
    QMetaObject::invokeMethod(model, fans ? "getFanInfo" : "getFriendInfo", Q_ARG(int, Refresh),
                              Q_ARG(QString, "a"), Q_ARG(int, 1));
    // The request may not have reached the server yet, so this is the count to wait for.
    const int sent = listRequests().size() + 1;
    // Busy must hold right after the call and still hold once the request has arrived.
    return model->property("busy").toBool()
            && QTest::qWaitFor([&] { return listRequests().size() == sent; }, 10000)
            && model->property("busy").toBool();
}

QString TestPeopleLists::idAt(QAbstractListModel *model, int row)
{
    QString id;
    QMetaObject::invokeMethod(model, fans ? "getFanIdbyIndex" : "getFriendIdbyIndex",
                              Q_RETURN_ARG(QString, id), Q_ARG(int, row));
    return id;
}

bool TestPeopleLists::vipAt(QAbstractListModel *model, int row)
{
    // Starts false, so an invoke that fails reads as not a vip.
    bool vip = false;
    QMetaObject::invokeMethod(model, fans ? "getFanVipbyIndex" : "getFriendVipbyIndex",
                              Q_RETURN_ARG(bool, vip), Q_ARG(int, row));
    return vip;
}

// Ids look like "a-7" and give 7, the text after the first '-'; owners must contain no '-'.
QList<int> TestPeopleLists::numbers(QAbstractListModel *model)
{
    QList<int> found;
    for (int row = 0; row < model->rowCount(); ++row)
        found.append(idAt(model, row).section('-', 1).toInt());
    return found;
}

// Both ends are included, so range(21, 60) holds forty numbers.
static QList<int> range(int first, int last)
{
    QList<int> list;
    for (int n = first; n <= last; ++n)
        list.append(n);
    return list;
}

void TestPeopleLists::pagesDownParkAndComeBack()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    // The first refresh asks for 20 users with cursor -1.
    QCOMPARE(page(model.get(), Refresh), QList<int>({-1, 200}));
    QCOMPARE(numbers(model.get()), range(1, 20));
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("-1"));
    QCOMPARE(queryValue(listRequests().last(), "count"), QByteArray("20"));

    QCOMPARE(page(model.get(), Down), QList<int>({-1, 200}));
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("20"));
    // The third page brings 60 rows, past the window of 50, so one whole page at the top is parked
    // and 40 are left.
    QCOMPARE(page(model.get(), Down), QList<int>({-1, 200}));
    // 60 rows came: the top 20 are parked.
    QCOMPARE(numbers(model.get()), range(21, 60));
    QCOMPARE(parked(1), 20);
    // isReadingDB is true while the list has rows parked.
    QVERIFY(model->property("isReadingDB").toBool());

    // Up: the parked rows come back without a request; the bottom page leaves with its cursor.
    const int requests = listRequests().size();
    QCOMPARE(page(model.get(), Up), QList<int>({-1, 200}));
    // No request was sent.
    QCOMPARE(listRequests().size(), requests);
    QCOMPARE(numbers(model.get()), range(1, 40));
    // Nothing is left parked once the rows have come back.
    QCOMPARE(parked(1), 0);
    QVERIFY(!model->property("isReadingDB").toBool());
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(model->data(first, KeloTuvoPeopleListModel::SenderNameRole).toString(),
             QString("name a-1"));
    QCOMPARE(model->data(first, KeloTuvoPeopleListModel::ImageAddressRole).toString(),
             QString("http://pic/a-1"));
    // a-1 is odd, so it is a vip.
    QCOMPARE(model->data(first, KeloTuvoPeopleListModel::IsVipRole).toBool(), true);
    QCOMPARE(model->data(first, KeloTuvoPeopleListModel::BlogTextRole).toString(),
             QString("latest a-1"));

    // Down again fetches the dropped page with its own cursor.
    QCOMPARE(page(model.get(), Down), QList<int>({-1, 200}));
    // Rows 41 to 60 come again with cursor 40; 1 to 60 is over the window, so 1 to 20 are parked
    // again.
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("40"));
    QCOMPARE(numbers(model.get()), range(21, 60));

    // Up with nothing parked refreshes.
    QCOMPARE(page(model.get(), Up), QList<int>({-1, 200}));
    QCOMPARE(page(model.get(), Up), QList<int>({-1, 200}));
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("-1"));
    QCOMPARE(numbers(model.get()), range(1, 20));
}

void TestPeopleLists::listsParkTheirOwnRows()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> first(newModel());
    std::unique_ptr<QAbstractListModel> second(newModel());
    // Each page listens only while it waits.
    QMetaObject::invokeMethod(second.get(), "disConnectModel");
    for (int type : {Refresh, Down, Down})
        page(first.get(), type, "a", 1);
    QMetaObject::invokeMethod(first.get(), "disConnectModel");
    QMetaObject::invokeMethod(second.get(), "connectModel");
    for (int type : {Refresh, Down, Down})
        page(second.get(), type, "b", 2);
    // Each list parked its own 20 under its own key.
    QCOMPARE(parked(1), 20);
    QCOMPARE(parked(2), 20);

    QMetaObject::invokeMethod(second.get(), "disConnectModel");
    QMetaObject::invokeMethod(first.get(), "connectModel");
    page(first.get(), Up, "a", 1);
    QCOMPARE(idAt(first.get(), 0), QString("a-1"));
    QCOMPARE(numbers(first.get()), range(1, 40));
    page(first.get(), Down, "a", 1); // parks a-1 to a-20 again
    QCOMPARE(parked(1), 20);
    first.reset(); // empties its own table only
    QCOMPARE(parked(1), 0);

    QMetaObject::invokeMethod(second.get(), "connectModel");
    // The second list's parked b rows come back from its own key.
    page(second.get(), Up, "b", 2);
    QCOMPARE(idAt(second.get(), 0), QString("b-1"));
    QCOMPARE(numbers(second.get()), range(1, 40));
    QCOMPARE(parked(2), 0);
}

void TestPeopleLists::refreshReplacesRowsAndParked()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    for (int type : {Refresh, Down, Down})
        page(model.get(), type);
    QCOMPARE(parked(1), 20);
    // A refresh brings back page 1 and empties the parked rows.
    QCOMPARE(page(model.get(), Refresh), QList<int>({-1, 200}));
    QCOMPARE(numbers(model.get()), range(1, 20));
    QCOMPARE(parked(1), 0);
    // isReadingDB goes back to false with no rows parked.
    QVERIFY(!model->property("isReadingDB").toBool());
    QCOMPARE(page(model.get(), Down), QList<int>({-1, 200}));
    // Paging continues from the fresh page's cursor, not from the one before the refresh.
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("20"));
}

void TestPeopleLists::lastCursorEndsTheList()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    // With 30 users the second page holds 21 to 30 and comes with next cursor 0.
    total = 30;
    std::unique_ptr<QAbstractListModel> model(newModel());
    page(model.get(), Refresh);
    QCOMPARE(page(model.get(), Down), QList<int>({-1, 200}));
    QCOMPARE(numbers(model.get()), range(1, 30));
    const int requests = listRequests().size();
    // After cursor 0 a Down emits nothing and sends no request.
    QCOMPARE(page(model.get(), Down), QList<int>());
    QCOMPARE(listRequests().size(), requests);

    // An empty page with 200 ends the list too.
    total = 100;
    model.reset(newModel());
    page(model.get(), Refresh);
    // The queued page is empty with next cursor 40, yet the list still ends.
    failures.insert(listRequests().size() + 1, Response{200, "<users><next_cursor>40</next_cursor></users>"});
    QCOMPARE(page(model.get(), Down), QList<int>({-1, 200}));
    QCOMPARE(page(model.get(), Down), QList<int>());
    // The empty page added no rows.
    QCOMPARE(model->rowCount(), 20);
}

// The service leaves next_cursor out of the last page; reading that as "first page" again would
// append the list to itself.
void TestPeopleLists::pageWithoutCursorEndsTheList()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    // Request 1 gets two users and no next_cursor.
    failures.insert(1, Response{200, "<users><user><id>a-1</id></user><user><id>a-2</id></user>"
                                     "</users>"});
    QCOMPARE(page(model.get(), Refresh), QList<int>({-1, 200}));
    QCOMPARE(numbers(model.get()), QList<int>({1, 2}));
    QCOMPARE(page(model.get(), Down), QList<int>());
    // Only the refresh reached the server.
    QCOMPARE(listRequests().size(), 1);
    QCOMPARE(numbers(model.get()), QList<int>({1, 2}));
}

// A page left while its list loads stops listening; coming back, the list pages again.
void TestPeopleLists::leavingWhileLoadingEndsBusy()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    QVERIFY(startUnansweredRefresh(model.get()));
    QMetaObject::invokeMethod(model.get(), "disConnectModel");
    // Stopping listening clears busy even though no answer came.
    QVERIFY(!model->property("busy").toBool());

    QMetaObject::invokeMethod(model.get(), "connectModel");
    // The unanswered request stays out; the new refresh is another request and gets a normal page.
    QCOMPARE(page(model.get(), Refresh), QList<int>({-1, 200}));
    QCOMPARE(numbers(model.get()), range(1, 20));
}

void TestPeopleLists::cancelReachesListsThePagesMade()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    QVERIFY(startUnansweredRefresh(model.get()));
    // Cancelling through the facade clears busy on the list that was waiting.
    facade->cancelRequest();
    QVERIFY(!model->property("busy").toBool());
    // The list can page again after the cancel.
    QCOMPARE(page(model.get(), Refresh), QList<int>({-1, 200}));
}

// Two pages of the same kind, both listening, asking at once: each list gets its own user's
// page, once.
void TestPeopleLists::twoListsAskingAtOnceGetTheirOwnPages()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> first(newModel());
    std::unique_ptr<QAbstractListModel> second(newModel());
    QSignalSpy firstDone(first.get(), fans ? SIGNAL(getFanFinished(int)) : SIGNAL(getFriendFinished(int)));
    QSignalSpy secondDone(second.get(), fans ? SIGNAL(getFanFinished(int)) : SIGNAL(getFriendFinished(int)));
    // The first list's answer comes last.
    server->setHandler([](const Request &request) {
        Response response{200, peoplePage(request, 200)};
        // Owner a's answer is delayed 300 ms, so b's answer arrives first.
        if (queryValue(request, "user_id") == "a")
            response.delayMs = 300;
        return response;
    });
    const char *method = fans ? "getFanInfo" : "getFriendInfo";
    QMetaObject::invokeMethod(first.get(), method, Q_ARG(int, Refresh), Q_ARG(QString, "a"),
                              Q_ARG(int, 1));
    QMetaObject::invokeMethod(second.get(), method, Q_ARG(int, Refresh), Q_ARG(QString, "b"),
                              Q_ARG(int, 2));
    // Each list must see its own -1 and its result.
    QTRY_COMPARE(firstDone.count(), 2);
    QTRY_COMPARE(secondDone.count(), 2);
    QVERIFY(!first->property("busy").toBool());
    QVERIFY(!second->property("busy").toBool());
    QCOMPARE(numbers(first.get()), range(1, 20));
    QCOMPARE(idAt(first.get(), 0), QString("a-1"));
    QCOMPARE(idAt(second.get(), 0), QString("b-1"));
    // The second list holds 20 rows, so a's later page did not land in it too.
    QCOMPARE(second->rowCount(), 20);
    QCOMPARE(firstDone.last().first().toInt(), 200);
    QCOMPARE(secondDone.last().first().toInt(), 200);
}

void TestPeopleLists::shortLastPageComesBackWhole()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    total = 67;
    std::unique_ptr<QAbstractListModel> model(newModel());
    // Rows 1 to 20 are parked on the third page, and 61 to 67 then give 47 rows, within the
    // window.
    for (int type : {Refresh, Down, Down, Down})
        page(model.get(), type);
    QCOMPARE(numbers(model.get()), range(21, 67));
    // 1 to 20 come back; whole pages leave at the bottom with their cursors until the window
    // fits: the short last page (61 to 67) and 41 to 60.
    page(model.get(), Up);
    QCOMPARE(numbers(model.get()), range(1, 40));
    page(model.get(), Down);
    // Rows 41 to 60 come again with cursor 40; 1 to 60 parks 1 to 20 and leaves 21 to 60.
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("40"));
    QCOMPARE(numbers(model.get()), range(21, 60));
    page(model.get(), Down);
    // Cursor 60 brings the short page 61 to 67 back.
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("60"));
    QCOMPARE(numbers(model.get()), range(21, 67));
}

void TestPeopleLists::failedPageKeepsRowsAndCursor_data()
{
    QTest::addColumn<bool>("fans");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ends");
    // A 400 reply carrying error 40018, which ends the list.
    const QByteArray end = "<hash><request>/x</request><error_code>400</error_code>"
                           "<error>40018:no more</error></hash>";
    for (bool fanList : {false, true}) {
        const char *name = fanList ? "followers" : "friends";
        QTest::addRow("%s, server error", name) << fanList << 500 << QByteArray()
                                                << 500 << false;
        // A truncated document answered with 200 gives code -1.
        QTest::addRow("%s, not xml", name) << fanList << 200 << QByteArray("<users><user>") << -1
                                           << false;
        QTest::addRow("%s, 40018", name) << fanList << 400 << end << 40018 << true;
    }
}

void TestPeopleLists::failedPageKeepsRowsAndCursor()
{
    QFETCH(bool, fans);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(bool, ends);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    // The model starts at rows 21 to 60 with 1 to 20 parked.
    for (int type : {Refresh, Down, Down})
        page(model.get(), type);
    failures.insert(listRequests().size() + 1, Response{status, body});
    QCOMPARE(page(model.get(), Down), QList<int>({-1, code}));
    QCOMPARE(numbers(model.get()), range(21, 60));
    QCOMPARE(parked(1), 20);
    // A failed refresh keeps the rows and the parked ones as well.
    failures.insert(listRequests().size() + 1, Response{status, body});
    QCOMPARE(page(model.get(), Refresh), QList<int>({-1, code}));
    QCOMPARE(numbers(model.get()), range(21, 60));
    QCOMPARE(parked(1), 20);

    const int requests = listRequests().size();
    // Any later Down uses the next request number, which has no queued failure, so it gets a
    // normal page.
    page(model.get(), Down);
    if (ends) {
        // After 40018 a Down sends nothing.
        QCOMPARE(listRequests().size(), requests);
    } else {
        // The cursor 60 from before the failures is kept: 61 to 80 arrive, 21 to 80 is over the
        // window, and 21 to 40 are parked.
        QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("60"));
        QCOMPARE(numbers(model.get()), range(41, 80));
    }
}

void TestPeopleLists::outOfRangeAccessors()
{
    QFETCH(bool, fans);
    Q_UNUSED(fans);
    std::unique_ptr<QAbstractListModel> model(newModel());
    // Before any page, row -1 gives an empty id and reads as a vip.
    QCOMPARE(idAt(model.get(), -1), QString(""));
    QVERIFY(vipAt(model.get(), -1));
    page(model.get(), Refresh);
    QCOMPARE(idAt(model.get(), 20), QString(""));
    // Row 20 is one past the 20 loaded rows and gives the same values as row -1.
    QVERIFY(vipAt(model.get(), 20));
    // Row 1 is a-2, which is even, so it is not a vip.
    QVERIFY(!vipAt(model.get(), 1));
    QString name;
    QMetaObject::invokeMethod(model.get(), fans ? "getFanNamebyIndex" : "getFriendNamebyIndex",
                              Q_RETURN_ARG(QString, name), Q_ARG(int, 20));
    QCOMPARE(name, QString(""));
    // An unknown role gives an invalid QVariant.
    QVERIFY(!model->data(model->index(0, 0), 99).isValid());

    QMetaObject::invokeMethod(model.get(), "setCursorBack");
    // setCursorBack empties the list, so the next refresh starts again from cursor -1.
    QCOMPARE(model->rowCount(), 0);
    page(model.get(), Refresh);
    QCOMPARE(queryValue(listRequests().last(), "cursor"), QByteArray("-1"));
}

// Builds main with a QCoreApplication and runs every slot, each once per data row.
QTEST_GUILESS_MAIN(TestPeopleLists)
#include "tst_peoplelists.moc"
