/*
 * Tests three list models that do not page by post id, each run against a FeedServer stub: the
 * favourites model, the public timeline model and the topic-posts model. Each test makes the
 * server for one path, then run() drives the model through a string of steps (R refresh, U page
 * up, any other letter page down), each step being one paging call that waits on the model's
 * result signal. Rows are then compared with the pages or requests the server recorded. cleanup()
 * drops the tester, the model singleton, the server and the favourites table, so every data row
 * starts from nothing.
 */
#include "feedserver.h"
#include "feedxml.h"
#include "kelotuvofavoriteslistmodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomodeltrendsstatus.h"
#include "kelotuvosuibiankanmodel.h"
#include "liststore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The lists that do not page by id: the favourites (by service page, parking one row at a
// time), the public timeline (the newest posts only) and the posts of a topic (one answer).
class TestFavoritesPublicTopic : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void favorites_data();
    void favorites();
    void favoritesConnectOnlyTheWaitingInstance();
    void publicTimeline_data();
    void publicTimeline();
    void topic();

private:
    // Stops at the first step whose paging call failed, so later steps never run on a broken model
    // and hide the first failure.
    template <typename Model>
    void run(Model *model, const char *resultSignal, const QString &steps,
             const std::function<void(int)> &page);
    // Ids of the rows, top to bottom.
    static QList<qint64> ids(QAbstractItemModel *model, int statusIdRole);

    // Made anew by each test for its own path; reset in cleanup so one test's failures and counts
    // never reach the next.
    std::unique_ptr<FeedServer> server;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void TestFavoritesPublicTopic::initTestCase()
{
    // Every ListStore table used here, including the one holding parked favourites, lives in this
    // SQLite file.
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

void TestFavoritesPublicTopic::cleanup()
{
    tester.reset();
    // Deleting the singleton makes the next test's GetInstance() build a fresh one.
    delete KeloTuvoModel::GetInstance();
    server.reset();
    // Without this, rows parked by one data row would count toward the next row's expected parked
    // total.
    ListStore::GetInstance()->deleteMyFavoritesTable();
}

template <typename Model>
void TestFavoritesPublicTopic::run(Model *model, const char *resultSignal, const QString &steps,
                                   const std::function<void(int)> &page)
{
    // The tester is replaced on every run, so it always watches the model passed in and reports
    // through QtTest.
    tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (QChar step : steps) {
        // Any letter other than R or U counts as a page down.
        const int type = step == 'R' ? KeloPagingModel::ERefresh
                : step == 'U' ? KeloPagingModel::EScrollUp : KeloPagingModel::EScrollDown;
        runPagingCall(model, resultSignal, [&page, type] { page(type); });
        if (QTest::currentTestFailed())
            return;
    }
}

QList<qint64> TestFavoritesPublicTopic::ids(QAbstractItemModel *model, int statusIdRole)
{
    QList<qint64> found;
    for (int row = 0; row < model->rowCount(); ++row)
        found.append(model->data(model->index(row, 0), statusIdRole).toLongLong());
    return found;
}

void TestFavoritesPublicTopic::favorites_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<qint64>("firstId");
    QTest::addColumn<qint64>("lastId");
    QTest::addColumn<int>("parked");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<QString>("asked");

    // Pages of 20 favourites, 200 down to 1.
    QTest::newRow("refresh") << "R" << "" << 200ll << 181ll << 0 << 2 << "p1";
    // Three pages give 60 rows, 200..141; only 50 stay shown (190..141) and the top ten, 200..191,
    // sit in the store.
    QTest::newRow("a second page down asks for page 3 and parks ten rows")
            << "RDD" << "" << 190ll << 141ll << 10 << 4 << "p1,p2,p3";
    // The ten parked rows come back from the store without a request, ids 200..151 are shown, and
    // the bottom page is dropped, so the next page down asks page 3 again.
    QTest::newRow("page up reads them back and lowers the next page")
            << "RDDU" << "" << 200ll << 151ll << 0 << 3 << "p1,p2,p3";
    // Asking page 3 a second time must park 200..191 again and leave 141 as the last id, with no
    // id shown twice.
    QTest::newRow("the page asked again shows no row twice")
            << "RDDUD" << "" << 190ll << 141ll << 10 << 4 << "p1,p2,p3,p3";
    // With only 40 rows, page up finds nothing parked and sends nothing.
    QTest::newRow("page up with nothing parked does nothing")
            << "RDU" << "" << 200ll << 161ll << 0 << 3 << "p1,p2";
    QTest::newRow("page down without rows does nothing") << "D" << "" << 0ll << 0ll << 0 << 2 << "";
    // The second request (page 2) comes back empty, so the rows stay 200..181 plus nothing, and
    // the next page down asks page 2 again.
    QTest::newRow("an empty page changes nothing")
            << "RDD" << "2:empty" << 200ll << 161ll << 0 << 3 << "p1,p2,p2";
    QTest::newRow("a failed page down keeps the rows and the page")
            << "RDD" << "2:500" << 200ll << 161ll << 0 << 3 << "p1,p2,p2";
    // The fourth request, the refresh of page 1, is unreadable, so the window of 190..141 and its
    // ten parked rows survive.
    QTest::newRow("a failed refresh keeps the rows and the parked rows")
            << "RDDR" << "4:not-xml" << 190ll << 141ll << 10 << 4 << "p1,p2,p3,p1";
    // A refresh that succeeds leaves only page 1 on screen and nothing in the store.
    QTest::newRow("a refresh empties the parked rows")
            << "RDDR" << "" << 200ll << 181ll << 0 << 2 << "p1,p2,p3,p1";
}

void TestFavoritesPublicTopic::favorites()
{
    QFETCH(QString, steps);
    QFETCH(QString, failing);
    server = std::make_unique<FeedServer>("/favorites.xml");
    server->total = 200;
    server->setFailures(failing);
    KeloTuvoFavoritesListModel model;
    run(&model, SIGNAL(getUserTimelineItemResult(int)), steps,
        [&model](int type) { model.getMyFavoritesFromModel(type); });
    if (QTest::currentTestFailed())
        return;

    QFETCH(qint64, firstId);
    QFETCH(qint64, lastId);
    QFETCH(int, parked);
    QFETCH(int, nextPage);
    QFETCH(QString, asked);
    // Role 38 is read as the row's status id here.
    const QList<qint64> shown = ids(&model, 38);
    if (firstId > 0) {
        QCOMPARE(shown.first(), firstId);
        QCOMPARE(shown.last(), lastId);
        // First and last alone could match with gaps or repeats; the count ties them to one
        // unbroken run.
        QCOMPARE(shown.size(), int(firstId - lastId + 1)); // consecutive, none twice
    } else {
        QVERIFY(shown.isEmpty());
    }
    QCOMPARE(ListStore::GetInstance()->getFavoritesCount(), parked);
    // The model reads from the store exactly when rows are parked.
    QCOMPARE(model.isReadingDB(), parked > 0);
    QCOMPARE(model.scrollDownPage(), nextPage);
    QCOMPARE(server->askedPages(), asked);
}

void TestFavoritesPublicTopic::favoritesConnectOnlyTheWaitingInstance()
{
    server = std::make_unique<FeedServer>("/favorites.xml");
    KeloTuvoFavoritesListModel waiting;
    KeloTuvoFavoritesListModel other;
    // Only the connected instance should take the answer; the disconnected one must stay empty.
    other.disConnectModel();
    waiting.connectModel();
    QSignalSpy waitingResult(&waiting, &KeloTuvoFavoritesListModel::getUserTimelineItemResult);
    run(&waiting, SIGNAL(getUserTimelineItemResult(int)), "R",
        [&waiting](int type) { waiting.getMyFavoritesFromModel(type); });
    // One refresh yields two result signals on the waiting instance.
    QCOMPARE(waitingResult.size(), 2);
    QCOMPARE(waiting.rowCount(), 20);
    QCOMPARE(other.rowCount(), 0);
    QVERIFY(!waiting.data(waiting.index(0), 35).isValid()); // "userId" has no value

    // Clearing removes every row without a new request.
    waiting.clearMyFavorites();
    QCOMPARE(waiting.rowCount(), 0);
}

void TestFavoritesPublicTopic::publicTimeline_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("requests");

    QTest::newRow("refresh") << "R" << "" << 20 << 1;
    QTest::newRow("page down sends nothing") << "RD" << "" << 20 << 1;
    // Unlike page down, page up sends the newest-posts request again and replaces the rows.
    QTest::newRow("page up asks for the newest posts again") << "RU" << "" << 20 << 2;
    QTest::newRow("a failed refresh keeps the rows") << "RR" << "2:500" << 20 << 2;
    QTest::newRow("an unreadable refresh keeps the rows") << "RR" << "2:not-xml" << 20 << 2;
    // Failed or unreadable answers keep the 20 rows, while an empty but valid answer leaves none.
    QTest::newRow("an empty answer empties the list") << "RR" << "2:empty" << 0 << 2;
}

void TestFavoritesPublicTopic::publicTimeline()
{
    QFETCH(QString, steps);
    QFETCH(QString, failing);
    QFETCH(int, rows);
    QFETCH(int, requests);
    server = std::make_unique<FeedServer>("/statuses/public_timeline.xml");
    server->setFailures(failing);
    KeloTuvoSuiBianKanModel model(KeloTuvoModel::GetInstance());
    run(&model, SIGNAL(getPublicTimelineItemResult(int)), steps,
        [&model](int type) { model.getSuiBianKanFromModel(type); });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(model.rowCount(), rows);
    QCOMPARE(server->listRequests().size(), requests);
    // Every request, including the first, asks for 20 posts.
    QCOMPARE(FeedXml::queryValue(server->listRequests().first(), "count"), QByteArray("20"));
    if (rows > 0) {
        QCOMPARE(model.getSuiBianKanStudusId(0), QString("100"));
        QCOMPARE(model.data(model.index(0), 39).toString(), QString("post 100"));
    }
    // This list parks nothing, so it never reads from the store.
    QVERIFY(!model.isReadingDB());
}

void TestFavoritesPublicTopic::topic()
{
    server = std::make_unique<FeedServer>("/trends/statuses.xml");
    KeloTuvoModelTrendsStatus model;
    // The step type is ignored: every step asks for the same topic.
    const auto ask = [&model](int) { model.getKeloTrendBlogFromModel(QString::fromUtf8("春天")); };
    run(&model, SIGNAL(getTrendBlogResult(int)), "R", ask);
    QCOMPARE(model.rowCount(), 20);
    // The topic name is sent as its UTF-8 bytes, percent-decoded back here.
    QCOMPARE(FeedXml::queryValue(server->listRequests().first(), "trend_name"),
             QString::fromUtf8("春天").toUtf8());

    // Every answer replaces the rows.
    server->total = 5;
    run(&model, SIGNAL(getTrendBlogResult(int)), "R", ask);
    QCOMPARE(model.rowCount(), 5);
    // With five posts the newest, id 5, is the top row.
    QCOMPARE(model.getStudusId(0), QString("5"));

    // A null result and a failure keep them; an empty answer replaces them too.
    QSignalSpy result(&model, &KeloTuvoModelTrendsStatus::getTrendBlogResult);
    // Calling the finish handler with no result still passes the code 2 on, and the five rows
    // stay.
    model.getTrendBlogFinished(nullptr, 2);
    QCOMPARE(result.last().first().toInt(), 2);
    QCOMPARE(model.rowCount(), 5);
    // Requests so far are 1 and 2, so the next run's request, the third, is the one answered with
    // non-XML.
    server->setFailures("3:not-xml");
    run(&model, SIGNAL(getTrendBlogResult(int)), "R", ask);
    QCOMPARE(model.rowCount(), 5);
    server->total = 0;
    run(&model, SIGNAL(getTrendBlogResult(int)), "R", ask);
    QCOMPARE(model.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestFavoritesPublicTopic)
#include "tst_favoritespublictopic.moc"
