#include "feedserver.h"
#include "feedxml.h"
#include "kelotuvohottrendsmodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelsearchblog.h"
#include "kelotuvomodelsearchuser.h"
#include "kelotuvomytrendtopicsmodel.h"
#include "liststore.h"
#include "testhttpserver.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Request = TestHttpServer::Request;

namespace {

// The followed-topics table of the instance the tests make.
constexpr int topicsKey = 3;

// The discovery lists on the feed server: people, posts and followed topics numbered down
// from `total`, found by page number, and the hot topics, which are names rather than numbers.
class DiscoveryServer : public FeedServer
{
public:
    DiscoveryServer(const QByteArray &listPath, int total = 100)
        : FeedServer(listPath)
    {
        this->total = total;
        // The reply is picked by path on every request, and hotTopics is read through this at
        // reply time, so a test can change the hot topics between two fetches.
        listBody = [this, listPath](const QList<qint64> &ids) {
            if (listPath == "/users/search.xml")
                return users(ids);
            if (listPath == "/trends.xml")
                return topics(ids);
            // An empty id list gives a trend with no names, so an empty answer empties the hot
            // topics rather than keeping the earlier ones.
            if (listPath == "/trends/hourly.xml")
                return hot(ids.isEmpty() ? QStringList() : hotTopics);
            return FeedXml::statuses(ids);
        };
    }

    // The pages asked for, joined by commas: these lists are asked for by page number alone.
    QString askedPageNumbers() const { return askedPages().remove(QLatin1Char('p')); }

    // Public so that a test can set the names the next hourly reply carries.
    QStringList hotTopics{"snow", "tea", "kites"};

private:
    static QByteArray users(const QList<qint64> &ids)
    {
        QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><users>";
        for (qint64 id : ids) {
            // Each field is derived from the id: for id 5 the name is "user 5", the picture 5.png,
            // the follower count 15 and verified true (odd); id 4 gives 12 followers and false.
            const QByteArray n = QByteArray::number(id);
            body += "<user><id>" + n + "</id><screen_name>user " + n + "</screen_name>"
                    + "<profile_image_url>http://pics.example/" + n + ".png</profile_image_url>"
                    + "<followers_count>" + QByteArray::number(id * 3) + "</followers_count>"
                    + "<verified>" + (id % 2 ? "true" : "false") + "</verified></user>";
        }
        return body + "</users>";
    }

    static QByteArray topics(const QList<qint64> &ids)
    {
        QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><trends>";
        for (qint64 id : ids) {
            const QByteArray n = QByteArray::number(id);
            // The hotword is the id's text, so topic rows can be told apart by their text.
            body += "<trend><trend_id>" + n + "</trend_id><hotword>" + n + "</hotword><num>1</num></trend>";
        }
        return body + "</trends>";
    }

    static QByteArray hot(const QStringList &names)
    {
        QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><trends><trend>";
        for (const QString &name : names)
            body += "<name>" + name.toUtf8() + "</name>";
        return body + "</trend></trends>";
    }
};

// The three paging models behind one face: a paging call, the number of each row (people by
// id, posts by post id, topics by their text), the parked rows and the next page.
struct Pager
{
    // Owns the model; it lives as long as the Pager.
    std::unique_ptr<QAbstractItemModel> model;
    // A SIGNAL() string for QSignalSpy and runPagingCall; each model names its result signal
    // differently.
    const char *resultSignal;
    // Takes a KeloPagingModel type (refresh, scroll up, scroll down) and runs that model's fetch
    // with a fixed search text or topic key.
    std::function<void(int)> page;
    // Rows parked in the ListStore table of this kind, not the rows on show.
    std::function<int()> parked;
    std::function<int()> nextPage;
    QList<qint64> rows() const
    {
        QList<qint64> found;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            // People are numbered by getUserId, posts by role 37 and topics by role 33, which for
            // a topic is the hotword, itself the id.
            if (auto *users = qobject_cast<KeloTuvoModelSearchUser *>(model.get()))
                found.append(users->getUserId(row).toLongLong());
            else if (qobject_cast<KeloTuvoModelSearchBlog *>(model.get()))
                found.append(index.data(37).toLongLong());
            else
                found.append(index.data(33).toLongLong());
        }
        return found;
    }
};

QByteArray listPath(const QString &kind)
{
    // Any kind other than people or posts is taken as topics.
    return kind == "people" ? "/users/search.xml"
            : kind == "posts" ? "/statuses/search.xml" : "/trends.xml";
}

// Made after the server, which points the facade at itself.
Pager makePager(const QString &kind)
{
    // Both are singletons; the models share the facade and the store with the test.
    KeloTuvoModel *facade = KeloTuvoModel::GetInstance();
    ListStore *store = ListStore::GetInstance();
    Pager pager;
    if (kind == "people") {
        auto *model = new KeloTuvoModelSearchUser(facade, store);
        pager.model.reset(model);
        pager.resultSignal = SIGNAL(searchUserResult(int));
        pager.page = [model](int type) { model->searchUserFromModel(type, "user"); };
        pager.parked = [store] { return store->getUserCount(); };
        pager.nextPage = [model] { return model->scrollDownPage(); };
    } else if (kind == "posts") {
        auto *model = new KeloTuvoModelSearchBlog(facade, store);
        pager.model.reset(model);
        pager.resultSignal = SIGNAL(searchBlogResult(int));
        pager.page = [model](int type) { model->searchBlogFromModel(type, "post"); };
        pager.parked = [store] { return store->getBlogCount(); };
        pager.nextPage = [model] { return model->scrollDownPage(); };
    } else {
        auto *model = new KeloTuvoMyTrendTopicsModel;
        pager.model.reset(model);
        pager.resultSignal = SIGNAL(getMyTrendTopicResult(int));
        pager.page = [model](int type) { model->getKeloMyTrendTopicFromModel(type, "7", topicsKey); };
        pager.parked = [store] { return store->getTrendTopicCount(topicsKey); };
        pager.nextPage = [model] { return model->scrollDownPage(); };
    }
    return pager;
}

} // namespace

class TestSearchModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void paging_data();
    void paging();
    void pagingDownAsksForTheLastSearch();
    void topicsShortPageThenSilentPageDown();
    void roles();
    void hotTopics_data();
    void hotTopics();

private:
    std::unique_ptr<DiscoveryServer> server;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

void TestSearchModels::initTestCase()
{
    // One connection serves the whole run; the tables are emptied after each test instead.
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

void TestSearchModels::cleanup()
{
    // The tester goes before the facade and server it may still reach through the model.
    tester.reset();
    // Deleting the facade here lets the next test get a new one, made after that test's own
    // server.
    delete KeloTuvoModel::GetInstance();
    server.reset();
    ListStore *store = ListStore::GetInstance();
    // Emptying the three tables keeps parked rows from passing into the next test.
    store->deleteSearchUserTable();
    store->deleteSearchBlogTable();
    store->deleteTrendTopicTable(topicsKey);
}

void TestSearchModels::paging_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<qint64>("firstRow");
    QTest::addColumn<qint64>("lastRow");
    QTest::addColumn<int>("parked");
    QTest::addColumn<int>("nextPage");
    QTest::addColumn<QString>("asked");
    // A failing entry "n:kind" makes the n-th list request fail as named; in "RDDDDDR" with
    // "7:not-xml" the seventh request is the last refresh.
    QTest::addColumn<int>("lastCode");  // 0: not 200, whatever the failure gives; -2: none

    // 100 rows, 10 a page, numbered 100 down to 1.
    const struct {
        const char *name, *steps, *failing;
        qint64 first, last;
        int parked, next;
        const char *asked;
        int code;
    } cases[] = {
        {"refresh", "R", "", 100, 91, 0, 2, "1", 200},
        {"four pages down fill the window", "RDDDD", "", 100, 51, 0, 6, "1,2,3,4,5", 200},
        {"the fifth page down parks ten rows", "RDDDDD", "", 90, 41, 10, 7, "1,2,3,4,5,6", 200},
        {"page up brings them back from the cache", "RDDDDDU", "", 100, 51, 0, 6,
         "1,2,3,4,5,6", 200},
        {"the page dropped is asked for again", "RDDDDDUD", "", 90, 41, 10, 7,
         "1,2,3,4,5,6,6", 200},
        {"page up with nothing parked does nothing", "RDU", "", 100, 81, 0, 3, "1,2", 200},
        {"page down without rows does nothing", "D", "", 0, 0, 0, 2, "", -2},
        {"a refresh empties the parked rows", "RDDDDDR", "", 100, 91, 0, 2,
         "1,2,3,4,5,6,1", 200},
        {"a failed page down keeps the rows and the page", "RD", "2:500", 100, 91, 0, 2,
         "1,2", 0},
        {"40018 on a page down keeps the rows", "RD", "2:40018", 100, 91, 0, 2, "1,2", 0},
        {"an unreadable refresh keeps the rows and the parked rows", "RDDDDDR", "7:not-xml",
         90, 41, 10, 7, "1,2,3,4,5,6,1", 0},
        {"an empty page down keeps the rows and the page", "RD", "2:empty", 100, 91, 0, 2,
         "1,2", 200},
        {"a new search finding nothing removes the earlier rows", "RR", "2:empty", 0, 0, 0, 2,
         "1,1", 200},
        {"a new search finding nothing removes the parked rows", "RDDDDDR", "7:empty", 0, 0, 0, 2,
         "1,2,3,4,5,6,1", 200},
    };
    // Each case runs for every kind, tagged "kind: case"; paging() reads the kind back from the
    // tag before its first colon.
    for (const char *kind : {"people", "posts", "topics"}) {
        for (const auto &c : cases) {
            QTest::addRow("%s: %s", kind, c.name)
                    << QString(c.steps) << QString(c.failing) << c.first << c.last << c.parked
                    << c.next << QString(c.asked) << c.code;
        }
    }
}

void TestSearchModels::paging()
{
    QFETCH(QString, steps);
    QFETCH(QString, failing);
    const QString kind = QString(QTest::currentDataTag()).section(':', 0, 0);
    server = std::make_unique<DiscoveryServer>(listPath(kind), 100);
    server->setFailures(failing);
    Pager pager = makePager(kind);
    tester = std::make_unique<QAbstractItemModelTester>(
            pager.model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);

    QSignalSpy results(pager.model.get(), pager.resultSignal);
    for (QChar step : steps) {
        // Any step other than R or U pages down.
        const int type = step == 'R' ? KeloPagingModel::ERefresh
                : step == 'U' ? KeloPagingModel::EScrollUp : KeloPagingModel::EScrollDown;
        // Every call that starts a fetch is answered, also when it fails or finds nothing.
        runPagingCall(pager.model.get(), pager.resultSignal, [&pager, type] { pager.page(type); });
        // A failure inside runPagingCall does not leave this function, so it stops here before
        // further steps build on a broken state.
        if (QTest::currentTestFailed())
            return;
    }

    QFETCH(qint64, firstRow);
    QFETCH(qint64, lastRow);
    QFETCH(int, parked);
    QFETCH(int, nextPage);
    QFETCH(QString, asked);
    QFETCH(int, lastCode);
    const QList<qint64> shown = pager.rows();
    if (firstRow > 0) {
        QCOMPARE(shown.first(), firstRow);
        QCOMPARE(shown.last(), lastRow);
        QCOMPARE(shown.size(), int(firstRow - lastRow + 1)); // consecutive, none twice
    } else {
        QVERIFY(shown.isEmpty());
    }
    QCOMPARE(pager.parked(), parked);
    // The model reports reading from the store exactly when rows are parked.
    QCOMPARE(pager.model->property("isReadingDB").toBool(), parked > 0);
    QCOMPARE(pager.nextPage(), nextPage);
    QCOMPARE(server->askedPageNumbers(), asked);
    // -2 means no paging call started a fetch, so no result signal may have come.
    if (lastCode == -2) {
        QVERIFY(results.isEmpty());
    } else {
        // The first argument of the last result signal is the reply's code.
        const int code = results.last().first().toInt();
        QVERIFY2(lastCode == 0 ? code != 200 : code == lastCode,
                 qPrintable(QString::number(code)));
    }
}

void TestSearchModels::pagingDownAsksForTheLastSearch()
{
    server = std::make_unique<DiscoveryServer>("/users/search.xml", 100);
    KeloTuvoModelSearchUser model(KeloTuvoModel::GetInstance(), ListStore::GetInstance());
    runPagingCall(&model, SIGNAL(searchUserResult(int)),
                  [&model] { model.searchUserFromModel(KeloPagingModel::ERefresh, "amy"); });
    // The field was edited but not searched: more rows of the shown search, not of the text.
    runPagingCall(&model, SIGNAL(searchUserResult(int)),
                  [&model] { model.searchUserFromModel(KeloPagingModel::EScrollDown, "bob"); });
    // A page down keeps the text of the shown search, not the edited one.
    QCOMPARE(model.lastSearch(), QString("amy"));
    const QList<Request> requests = server->listRequests();
    QCOMPARE(requests.size(), 2);
    for (const Request &request : requests)
        QCOMPARE(FeedXml::queryValue(request, "q"), QByteArray("amy"));
    // The second request is page 2 of "amy", not page 1 of "bob".
    QCOMPARE(FeedXml::queryValue(requests.last(), "page"), QByteArray("2"));
}

void TestSearchModels::topicsShortPageThenSilentPageDown()
{
    // With 17 topics, page 1 brings ten rows and page 2 the last seven, a short page.
    server = std::make_unique<DiscoveryServer>("/trends.xml", 17);
    KeloTuvoMyTrendTopicsModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const char *result = SIGNAL(getMyTrendTopicResult(int));
    auto page = [&model](int type) { model.getKeloMyTrendTopicFromModel(type, "7", topicsKey); };

    runPagingCall(&model, result, [&] { page(KeloPagingModel::ERefresh); });
    runPagingCall(&model, result, [&] { page(KeloPagingModel::EScrollDown); });
    QCOMPARE(model.rowCount(), 17);
    // After the short page the model marks the list as possibly ended but has not yet seen an
    // empty page.
    QVERIFY(model.isCheckFlagMax());
    QVERIFY(!model.isDataCheckExisted());

    // The next page down still asks the service, but announces no start.
    QSignalSpy results(&model, result);
    // This third page is empty; the model is busy at once, yet no signal comes until the answer.
    page(KeloPagingModel::EScrollDown);
    QVERIFY(model.busy());
    QVERIFY(results.isEmpty());
    QTRY_VERIFY(!model.busy());
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().first().toInt(), 200);
    QCOMPARE(server->askedPageNumbers(), QString("1,2,3"));
    QCOMPARE(model.rowCount(), 17);
    // Only the empty page marks the list as ended.
    QVERIFY(model.isDataCheckExisted());

    // The service ended the list: paging down asks nothing until a refresh.
    runPagingCall(&model, result, [&] { page(KeloPagingModel::EScrollDown); });
    QCOMPARE(server->askedPageNumbers(), QString("1,2,3"));
    runPagingCall(&model, result, [&] { page(KeloPagingModel::ERefresh); });
    // A refresh clears both marks, and the list starts again at the highest number, 17.
    QVERIFY(!model.isCheckFlagMax());
    QVERIFY(!model.isDataCheckExisted());
    QCOMPARE(model.getTrendName(0), QString("17"));
}

void TestSearchModels::roles()
{
    // Five users, so row 0 holds id 5 and row 1 id 4.
    server = std::make_unique<DiscoveryServer>("/users/search.xml", 5);
    KeloTuvoModelSearchUser users(KeloTuvoModel::GetInstance(), ListStore::GetInstance());
    runPagingCall(&users, SIGNAL(searchUserResult(int)),
                  [&users] { users.searchUserFromModel(KeloPagingModel::ERefresh, "user"); });
    QCOMPARE(users.roleNames().value(33), QByteArray("image"));
    QCOMPARE(users.roleNames().value(36), QByteArray("followNum"));
    const QModelIndex top = users.index(0, 0);
    QCOMPARE(top.data(33).toString(), QString("http://pics.example/5.png"));
    QCOMPARE(top.data(34).toString(), QString("user 5"));
    QCOMPARE(top.data(35).toBool(), true);
    // Five followers times three gives 15.
    QCOMPARE(top.data(36).toString(), QString("15"));
    // Role 37 belongs to posts; the people model gives nothing for it.
    QVERIFY(!top.data(37).isValid());
    QCOMPARE(users.getUserName(1), QString("user 4"));
    QCOMPARE(users.getUserImage(1), QString("http://pics.example/4.png"));
    QCOMPARE(users.getUserIsVip(1), false);
    // Row 9 is past the five rows, so an empty name comes back.
    QCOMPARE(users.getUserName(9), QString());
    QVERIFY(users.hasData());
    users.clearData();
    QVERIFY(!users.hasData());

    // The people test's facade points at the first server; the posts model needs a new facade made
    // after the second server.
    delete KeloTuvoModel::GetInstance();
    server = std::make_unique<DiscoveryServer>("/statuses/search.xml", 5);
    KeloTuvoModelSearchBlog posts(KeloTuvoModel::GetInstance(), ListStore::GetInstance());
    runPagingCall(&posts, SIGNAL(searchBlogResult(int)),
                  [&posts] { posts.searchBlogFromModel(KeloPagingModel::ERefresh, "post"); });
    QCOMPARE(posts.roleNames().size(), 17);
    QCOMPARE(posts.getStudusId(0), QString("5"));
    QCOMPARE(posts.index(0, 0).data(34).toString(), QString("bob"));
    // Role 38 holds the service's date reformatted, role 49 the date as the service sent it.
    QCOMPARE(posts.index(0, 0).data(38).toString(), QString("2010 Nov 30 15:49:25"));
    QCOMPARE(posts.index(0, 0).data(49).toString(), QString("Tue Nov 30 15:49:25 +0800 2010"));
    QCOMPARE(posts.index(0, 0).data(40).toString(), QString());
    QCOMPARE(posts.getImageAddress(4, 0), QString(""));
    // An index past the rows gives an empty id.
    QCOMPARE(posts.getStudusId(99), QString());
}

void TestSearchModels::hotTopics_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("ok");

    const QStringList first{"snow", "tea", "kites"};
    QTest::newRow("an answer replaces the topics") << "" << QStringList{"rain"} << true;
    // Every case fails or changes the second fetch only; the first always shows snow, tea and
    // kites.
    QTest::newRow("an empty answer empties them") << "2:empty" << QStringList() << true;
    QTest::newRow("a failure keeps them") << "2:500" << first << false;
    QTest::newRow("an unreadable answer keeps them") << "2:not-xml" << first << false;
}

void TestSearchModels::hotTopics()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, shown);
    QFETCH(bool, ok);
    server = std::make_unique<DiscoveryServer>("/trends/hourly.xml");
    server->setFailures(failing);
    KeloTuvoHotTrendsModel model(KeloTuvoModel::GetInstance());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const char *result = SIGNAL(getHotTrendResult(int));

    runPagingCall(&model, result, [&model] { model.getKeloHotTrendFromModel(); });
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.getTrendName(2), QString("kites"));

    // Changed after the first fetch, so only the second reply names "rain".
    server->hotTopics = QStringList{"rain"};
    QSignalSpy results(&model, result);
    runPagingCall(&model, result, [&model] { model.getKeloHotTrendFromModel(); });
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names.append(model.index(row, 0).data(33).toString());
    QCOMPARE(names, shown);
    // The code is checked only for being 200 or not, since a failure or an unreadable reply may
    // give any other code.
    QCOMPARE(results.last().first().toInt() == 200, ok);
    // Hot topics are never parked in the store, so the model never reads from it.
    QVERIFY(!model.property("isReadingDB").toBool());
}

QTEST_MAIN(TestSearchModels)
#include "tst_searchmodels.moc"
