/*
 * Drives three paging list models through the same refresh, page-up and page-down steps against a
 * local FeedServer: the mentions, the comments to the user and one user's posts. After the steps
 * it checks the rows shown, the rows parked in the ListStore tables, and the pages the server was
 * asked for. makeSubject wraps each model in a Subject whose function members let one generic test
 * body page that model, count its parked rows and read a row's id. start must run at the top of
 * every test. It empties the three tables, starts the server for the model's path and attaches a
 * QAbstractItemModelTester. cleanup tears these down and deletes the shared KeloTuvoModel
 * instance, while the ListStore connection is opened once for the whole run.
 */
#include "feedserver.h"
#include "feedxml.h"
#include "kelocommenttomemodel.h"
#include "kelotuvoatmemodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomytuvolistmodel.h"
#include "liststore.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The lists that page by id like the home timeline, ten rows at a time: the mentions, the
// comments to the user (paged by comment id) and one user's posts (a cache table per user and
// instance).
namespace {

// Holds what the generic tests need to know about one model: the feed path its server answers, the
// signal run hands to runPagingCall after each request, and callbacks to request a page, count the
// parked rows in the store and read the id of a row.
struct Subject
{
    // Owns the model; resetting the Subject in cleanup deletes it before the KeloTuvoModel
    // instance it was built with is deleted.
    std::unique_ptr<QAbstractItemModel> model;
    QByteArray path;
    // Signature string from SIGNAL(), passed unchanged to runPagingCall with each page request.
    const char *resultSignal = nullptr;
    std::function<void(int)> page;
    // Row count of this model's table in the ListStore, compared with the number of rows the
    // window has parked after scrolling past its limit.
    std::function<int()> parked;
    std::function<QString(int)> idAt; // the id a row pages by
};

// Builds the model for one kind; any kind other than mentions or comments gives the user's posts
// model. The mentions and comments models are built on the ListStore and KeloTuvoModel singletons,
// while the posts model needs its user, page number and table set up before the first page.
Subject makeSubject(const QString &kind)
{
    ListStore *store = ListStore::GetInstance();
    KeloTuvoModel *facade = KeloTuvoModel::GetInstance();
    Subject subject;
    if (kind == "mentions") {
        auto *model = new KeloTuvoAtMeModel(facade, store);
        subject.model.reset(model);
        subject.path = "/statuses/mentions.xml";
        subject.resultSignal = SIGNAL(getAtMeResult(int));
        // The callbacks capture the raw model pointer; they stay usable because they live in the
        // same Subject that owns the model and are dropped with it.
        subject.page = [model](int type) { model->getAtMeFromModel(type); };
        subject.parked = [store] { return store->getAtMeCount(); };
        subject.idAt = [model](int row) { return model->getAtMeId(row); };
    } else if (kind == "comments") {
        auto *model = new KeloCommentToMeModel(facade, store);
        subject.model.reset(model);
        subject.path = "/statuses/comments_to_me.xml";
        subject.resultSignal = SIGNAL(getCommentToMeResult(int));
        subject.page = [model](int type) { model->getKeloCommentToMeFromModel(type); };
        subject.parked = [store] { return store->getCommentToMeCount(); };
        subject.idAt = [model](int row) { return model->getCommentId(row); };
    } else {
        auto *model = new KeloTuvoMyTuvoListModel;
        model->setUser("7", "bob");
        model->setPageNum(1);
        model->createDBTable();
        subject.model.reset(model);
        subject.path = "/statuses/user_timeline.xml";
        subject.resultSignal = SIGNAL(getUserTimelineItemResult(int));
        subject.page = [model](int type) { model->getMyTuvoFromModel(type); };
        // Counts the table keyed "71", the one this user's posts fill; usersPostsAskForThatUser
        // checks that it holds the ten parked rows.
        subject.parked = [store] { return store->getMyBlogCount("71"); };
        subject.idAt = [model](int row) { return model->getMyTuvoStudusId(row); };
    }
    return subject;
}

// paging_data repeats each scenario once per kind, so every case runs against all three models.
const QStringList kinds{"mentions", "comments", "posts"};

} // namespace

class TestPagingModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void paging_data();
    void paging();
    void refreshClearsUnread_data();
    void refreshClearsUnread();
    void rolesOfAMention();
    void rolesOfACommentToMe();
    void rolesOfAUsersPost();
    void usersPostsAskForThatUser();

private:
    void start(const QString &kind);
    void run(const QString &steps);

    std::unique_ptr<FeedServer> server;
    Subject subject;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Opens the SQLite connection once; start only empties tables on it between tests.
void TestPagingModels::initTestCase()
{
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

// Empties all three tables, not only the one for this kind, so rows parked by an earlier test of
// another kind cannot turn up in the parked counts. The server path matches the one makeSubject
// records. The tester is attached last, so it watches the model from its first change.
void TestPagingModels::start(const QString &kind)
{
    ListStore *store = ListStore::GetInstance();
    store->deleteAtMeTable();
    store->deleteCommentToMeTable();
    store->deleteMyBlogTable("71");
    server = std::make_unique<FeedServer>(kind == "mentions" ? "/statuses/mentions.xml"
                                          : kind == "comments" ? "/statuses/comments_to_me.xml"
                                                               : "/statuses/user_timeline.xml");
    subject = makeSubject(kind);
    tester = std::make_unique<QAbstractItemModelTester>(
            subject.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Order matters: the tester watches the model, so it goes first, and the model goes before the
// facade singleton it was built with.
void TestPagingModels::cleanup()
{
    tester.reset();
    subject = Subject();
    delete KeloTuvoModel::GetInstance();
    server.reset();
}

// R refresh, U page up, D page down.
void TestPagingModels::run(const QString &steps)
{
    // Any character other than R or U counts as a page down. Each request goes to runPagingCall
    // with the model's result signal, and the loop stops at the first failed check so later steps
    // do not pile more failures onto a model in an unknown state.
    for (QChar step : steps) {
        const int type = step == 'R' ? KeloPagingModel::ERefresh
                : step == 'U' ? KeloPagingModel::EScrollUp : KeloPagingModel::EScrollDown;
        runPagingCall(subject.model.get(), subject.resultSignal, [this, type] { subject.page(type); });
        if (QTest::currentTestFailed())
            return;
    }
}

// total is how many posts the server has, newest id first. failing is request number:reply, for
// example 2:500 for the second request. asked lists the requests the server saw: p1 for a first
// page and mN for a page starting from id N. In these rows N is always one below the oldest row
// shown, so rows 100 to 91 lead to m90.
void TestPagingModels::paging_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("firstId");
    QTest::addColumn<qint64>("lastId");
    QTest::addColumn<int>("parked");
    QTest::addColumn<QString>("asked");

    // A refresh and five page downs: the fifth page down asks from id 50 and takes the window past
    // fifty rows.
    const QString fivePagesDown = "p1,m90,m80,m70,m60,m50";
    for (const QString &kind : kinds) {
        auto row = [&kind](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(kind + ": " + name)) << kind;
        };
        row("refresh") << "R" << 100 << "" << 10 << 100ll << 91ll << 0 << "p1";
        row("four pages down fill the window")
                << "RDDDD" << 100 << "" << 50 << 100ll << 51ll << 0 << "p1,m90,m80,m70,m60";
        // The window holds fifty rows: the fifth page down adds 50 to 41 and moves the ten newest,
        // 100 to 91, into the store, leaving 90 to 41 shown with isReadingDB set.
        row("a fifth page down parks the ten newest rows")
                << "RDDDDD" << 100 << "" << 50 << 90ll << 41ll << 10 << fivePagesDown;
        // Page up takes the ten parked rows back from the store, so asked is unchanged and the
        // window returns to 100 to 51.
        row("page up brings them back without a request")
                << "RDDDDDU" << 100 << "" << 50 << 100ll << 51ll << 0 << fivePagesDown;
        // With nothing parked, page up falls back to a refresh, hence the second p1 and only the
        // first ten rows.
        row("page up with nothing parked refreshes")
                << "RDU" << 100 << "" << 10 << 100ll << 91ll << 0 << "p1,m90,p1";
        // With no rows there is no id to page from, so the server receives no request at all.
        row("page down without rows sends nothing") << "D" << 100 << "" << 0 << 0ll << 0ll << 0 << "";
        row("an empty refresh ends both ways")
                << "RDU" << 0 << "" << 0 << 0ll << 0ll << 0 << "p1,p1";
        row("an empty page ends the list")
                << "RDD" << 100 << "2:empty" << 10 << 100ll << 91ll << 0 << "p1,m90";
        // With 25 posts, p1 gives 25 to 16, m15 gives 15 to 6 and m5 gives 5 to 1. The last page
        // down sends nothing because no id lies below 1.
        row("nothing is older than id 1")
                << "RDDD" << 25 << "" << 25 << 25ll << 1ll << 0 << "p1,m15,m5";
        // The second request fails; the model keeps 100 to 91, so the next page down asks for m90
        // again and receives 90 to 81.
        row("a failed page down keeps the rows and resumes")
                << "RDD" << 100 << "2:500" << 20 << 100ll << 81ll << 0 << "p1,m90,m90";
        row("an unreadable page down keeps the rows and resumes")
                << "RDD" << 100 << "2:not-xml" << 20 << 100ll << 81ll << 0 << "p1,m90,m90";
        // Unlike a 500, an error document with 40018 marks the list as ended, like an empty page:
        // the third step sends no request.
        row("40018 ends the list")
                << "RDD" << 100 << "2:40018" << 10 << 100ll << 91ll << 0 << "p1,m90";
        // The seventh request, the final refresh, fails, so both the fifty rows shown and the ten
        // parked keep their places.
        row("a failed refresh keeps the rows and the parked rows")
                << "RDDDDDR" << 100 << "7:500" << 50 << 90ll << 41ll << 10 << fivePagesDown + ",p1";
        row("a refresh empties the parked rows")
                << "RDDDDDR" << 100 << "" << 10 << 100ll << 91ll << 0 << fivePagesDown + ",p1";
    }
}

// Expected values are fetched only after the steps have run, and only if none of them failed.
// isReadingDB must be true exactly when rows are parked, and every request, whatever its page,
// must ask for ten items.
void TestPagingModels::paging()
{
    QFETCH(QString, kind);
    QFETCH(QString, steps);
    QFETCH(int, total);
    QFETCH(QString, failing);
    start(kind);
    server->total = total;
    server->setFailures(failing);
    run(steps);
    if (QTest::currentTestFailed())
        return;

    QFETCH(int, rows);
    QFETCH(qint64, firstId);
    QFETCH(qint64, lastId);
    QFETCH(int, parked);
    QFETCH(QString, asked);
    QCOMPARE(subject.model->rowCount(), rows);
    if (rows > 0) {
        QCOMPARE(subject.idAt(0), QString::number(firstId));
        QCOMPARE(subject.idAt(rows - 1), QString::number(lastId));
    }
    QCOMPARE(subject.parked(), parked);
    QCOMPARE(subject.model->property("isReadingDB").toBool(), parked > 0);
    QCOMPARE(server->askedPages(), asked);
    for (const TestHttpServer::Request &request : server->listRequests())
        QCOMPARE(FeedXml::queryValue(request, "count"), QByteArray("10"));
}

void TestPagingModels::refreshClearsUnread_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("unread"); // the counter a refresh resets; -1 for none
    QTest::newRow("mentions") << "mentions" << 2;
    QTest::newRow("comments to me") << "comments" << 1;
    QTest::newRow("a user's posts") << "posts" << -1;
}

// A model without a clearUnread(int) signal must carry -1 in the data, and the test ends there.
// The first request fails, so the first refresh must not emit. The second succeeds and emits once
// with the row's counter number.
void TestPagingModels::refreshClearsUnread()
{
    QFETCH(QString, kind);
    QFETCH(int, unread);
    start(kind);
    const int signalIndex = subject.model->metaObject()->indexOfSignal("clearUnread(int)");
    QCOMPARE(signalIndex >= 0, unread >= 0);
    if (signalIndex < 0)
        return;
    QSignalSpy cleared(subject.model.get(), SIGNAL(clearUnread(int)));
    server->setFailures("1:500");
    run("R");
    QCOMPARE(cleared.size(), 0); // a failed refresh has not shown anything new
    run("R");
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(cleared.first().first().toInt(), unread);
}

// Checks role numbers and values of the first row after one refresh. Role 38 gives the same time
// as role 49, reformatted, while role 49 keeps the service's own text.
void TestPagingModels::rolesOfAMention()
{
    start("mentions");
    run("R");
    QAbstractItemModel *model = subject.model.get();
    QCOMPARE(model->roleNames().size(), 17);
    QCOMPARE(model->roleNames().value(37), QByteArray("statusId"));
    QCOMPARE(model->roleNames().value(49), QByteArray("serviceTime"));
    QCOMPARE(model->data(model->index(0, 0), 37).toString(), QString("100"));
    QCOMPARE(model->data(model->index(0, 0), 38).toString(), QString("2010 Nov 30 15:49:25"));
    QCOMPARE(model->data(model->index(0, 0), 49).toString(),
             QString("Tue Nov 30 15:49:25 +0800 2010"));
    QCOMPARE(model->data(model->index(0, 0), 39).toString(), QString("post 100"));
    QCOMPARE(model->data(model->index(0, 0), 40).toString(), QString(""));
    QCOMPARE(model->data(model->index(0, 0), 41).toString(), QString("Demo"));
    auto *mentions = static_cast<KeloTuvoAtMeModel *>(model);
    QCOMPARE(mentions->getImageAddress(4, 0), QString(""));
    // Only ten rows are loaded, so row 10 lies past the end and yields an empty id.
    QCOMPARE(mentions->getAtMeId(10), QString());
}

void TestPagingModels::rolesOfACommentToMe()
{
    start("comments");
    run("R");
    auto *comments = static_cast<KeloCommentToMeModel *>(subject.model.get());
    const QModelIndex row = comments->index(0);
    QCOMPARE(comments->roleNames().value(35), QByteArray("userId"));
    QCOMPARE(comments->data(row, 35).toString(), QString("9"));
    QCOMPARE(comments->data(row, 34).toString(), QString("cat"));
    QCOMPARE(comments->data(row, 37).toBool(), true);
    QCOMPARE(comments->data(row, 39).toString(), QString("comment 100"));
    QCOMPARE(comments->data(row, 40).toString(), QString("the post"));
    QCOMPARE(comments->data(row, 42).toInt(), 0);
    QCOMPARE(comments->roleNames().value(49), QByteArray("serviceTime"));
    QCOMPARE(comments->data(row, 49).toString(), QString("Wed Dec 01 08:00:00 +0800 2010"));
    // Role 50 is past the roles this model answers, so the value is invalid.
    QVERIFY(!comments->data(row, 50).isValid());
    QCOMPARE(comments->getCommentOriginalId(0), QString::number(FeedServer::commentedPost));
    QCOMPARE(comments->getCommentUserId(0), QString("9"));
    QCOMPARE(comments->getCommentUserName(0), QString("cat"));

    // Removing a post removes the comments on it.
    comments->deleteItemByStatusId(QString::number(FeedServer::commentedPost));
    // All ten rows go, which shows that every comment the server returned was on that post.
    QCOMPARE(comments->rowCount(), 0);
}

// This model has one more role than the mentions model, hasMap at 49, which moves serviceTime to
// 50. Role 35 is named but gives no value for these rows.
void TestPagingModels::rolesOfAUsersPost()
{
    start("posts");
    run("R");
    QAbstractItemModel *model = subject.model.get();
    const QModelIndex row = model->index(0, 0);
    QCOMPARE(model->roleNames().size(), 18);
    QCOMPARE(model->roleNames().value(35), QByteArray("userId"));
    QCOMPARE(model->roleNames().value(49), QByteArray("hasMap"));
    QCOMPARE(model->roleNames().value(50), QByteArray("serviceTime"));
    QCOMPARE(model->data(row, 50).toString(), QString("Tue Nov 30 15:49:25 +0800 2010"));
    QVERIFY(!model->data(row, 35).isValid());
    QCOMPARE(model->data(row, 38).toString(), QString("100"));
    QCOMPARE(model->data(row, 40).toString(), QString("post 100"));
    QCOMPARE(model->data(row, 49).toBool(), false);

    auto *posts = static_cast<KeloTuvoMyTuvoListModel *>(model);
    posts->deleteItemByStatusId("100");
    // Deleting post 100 makes 99, the next newest, the first row.
    QCOMPARE(posts->getMyTuvoStudusId(0), QString("99"));
}

void TestPagingModels::usersPostsAskForThatUser()
{
    start("posts");
    run("RDDDDD");
    const TestHttpServer::Request request = server->listRequests().first();
    QCOMPARE(FeedXml::queryValue(request, "user_id"), QByteArray("7"));
    // Ten rows, because the fifth page down parked the ten newest there.
    QCOMPARE(ListStore::GetInstance()->getMyBlogCount("71"), 10);

    // Clearing the list empties the table of that user and instance only.
    ListStore::GetInstance()->createMyBlogTable("72");
    auto *posts = static_cast<KeloTuvoMyTuvoListModel *>(subject.model.get());
    posts->clearMyTuvoModel();
    QCOMPARE(posts->rowCount(), 0);
    QCOMPARE(ListStore::GetInstance()->getMyBlogCount("71"), 0);
}

QTEST_GUILESS_MAIN(TestPagingModels)
#include "tst_pagingmodels.moc"
