/*
 * Exercises the model facade against a local test HTTP server whose answers are canned per path in
 * routes, while the account store is wiped before every test. init starts a fresh server, points
 * KELOTUVO_API_BASE at it and only then obtains the model; cleanup deletes the model before the
 * server goes. Each test calls the model's login, timeline or upload methods, waits on its signals
 * through QSignalSpy, and then checks the signal arguments, the requests the server recorded and
 * the records left in the account store.
 */
#include "kelotuvomodel.h"
#include "replytimeout.h"
#include "statusrecords.h"
#include "testhttpserver.h"

#include <Accounts/Account>
#include <Accounts/Manager>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Lets the timeline page pointer be held in a QVariant, so QSignalSpy can record the first
// argument of friendsTimelinefinished; the runtime registration in initTestCase completes this.
Q_DECLARE_METATYPE(QList<FriendsTimelineItem *> *)

using Response = TestHttpServer::Response;
using Request = TestHttpServer::Request;

namespace {

// The verification answer for alice. Its nested status carries a second screen_name, "other", so a
// login that reports alice has read the user's own name and not the nested one.
const QByteArray userDocument =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><user><id>1404376560</id>"
        "<screen_name>alice</screen_name><gender>f</gender>"
        "<profile_image_url>http://img/1.png</profile_image_url>"
        "<status><id>99</id><user><screen_name>other</screen_name></user></status></user>";

// One status element with the given id and text, always posted by the same verified user with id
// 7, so timeline pages can be put together by concatenation.
QByteArray post(const QByteArray &id, const QByteArray &text)
{
    return "<status><created_at>Tue Nov 30 15:49:25 +0800 2010</created_at><id>" + id
            + "</id><text>" + text + "</text><source><a href=\"x\">web</a></source>"
              "<user><id>7</id><name>bob</name><profile_image_url>http://img/7.png</profile_image_url>"
              "<verified>true</verified></user></status>";
}

// One entry of a counts answer: comments maps to commentCount and rt to transmitCount, as
// homeTimelineMergesCounts checks.
QByteArray count(const QByteArray &id, int comments, int reposts)
{
    return "<count><id>" + id + "</id><comments>" + QByteArray::number(comments)
            + "</comments><rt>" + QByteArray::number(reposts) + "</rt></count>";
}

// Returns the percent-decoded value of the first query pair whose key is exactly name, or an empty
// array if there is none. Because the "=" is part of the prefix test, the name "id" does not match
// "ids=3512%2C3511", while "ids" yields "3512,3511".
QByteArray queryValue(const Request &request, const QByteArray &name)
{
    for (const QByteArray &pair : request.query().split('&')) {
        if (pair.startsWith(name + '='))
            return QByteArray::fromPercentEncoding(pair.mid(name.size() + 1));
    }
    return QByteArray();
}

// Reads one quoted field out of the Authorization header. For oauth_token="T1", start skips the
// name and its two characters =" and the value runs up to the next quote, giving T1. An absent
// field or absent header gives an empty array.
QByteArray headerField(const Request &request, const QByteArray &name)
{
    const QByteArray header = request.headers.value("authorization");
    const int at = header.indexOf(name + "=\"");
    if (at < 0)
        return QByteArray();
    const int start = at + name.size() + 2;
    return header.mid(start, header.indexOf('"', start) - start);
}

// A page handed out by friendsTimelinefinished belongs to its receiver: this deleter frees every
// item and then the list, and a null page is allowed.
struct FreedList {
    void operator()(QList<FriendsTimelineItem *> *list) const
    {
        if (list)
            qDeleteAll(*list);
        delete list;
    }
};
using PageOwner = std::unique_ptr<QList<FriendsTimelineItem *>, FreedList>;

} // namespace

// Each test runs between init and cleanup, so it starts with an empty account store, a new server
// holding the two default login routes, and a model obtained after the API base was set.
class TestFacade : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy can only record arguments whose type is registered at run time, and the
    // declaration alone does not do that.
    void initTestCase() { qRegisterMetaType<QList<FriendsTimelineItem *> *>(); }
    void init();
    void cleanup();

    void loginSavesTheAccount();
    void wrongPasswordSavesNothing();
    void verificationReplyThatIsNotXml();
    void twoLoginsAnswerOnlyTheSecond();
    void loginWithStoredPair();
    void addAccount();

    void secondLoginKeepsFirstTokenPair();
    void removingTheCurrentAccount();
    void otherApplicationsRecordsAreLeftAlone();
    void checkExistIsExact();

    void homeTimelineMergesCounts();
    void emptyPageStillAsksForCounts();
    void pageThatIsNotXml();
    void failedCountsRequest();
    void pageNobodyListensForIsFreed();

    void pictureBody_data();
    void pictureBody();
    void unreadablePicture();
    void textPost();

    void cancelRequestSilencesEverything();

private:
    // Answers by path: the token exchange, the credentials check, the home page and counts.
    void route(const QByteArray &path, Response response) { routes[path] = response; }
    // Requests the server has recorded so far whose path, without its query, equals path, in
    // arrival order.
    QList<Request> requestsTo(const QByteArray &path) const;
    // Logs in with the password "secret" and waits for finishedUserLogin; the answer comes from
    // whatever routes are set at the time of the call.
    void login(const QString &name = "alice");
    // Writes a current record for alice's user id under another application's name, straight into
    // the store and past the model.
    void addForeignAccount(const QString &appName);

    // Recreated by init for every test; cancelRequestSilencesEverything resets it early to drop
    // connections that are still open.
    std::unique_ptr<TestHttpServer> server;
    // Read by the default handler on every request, so a test can change an answer with route
    // between two calls.
    QMap<QByteArray, Response> routes;
    KeloTuvoModel *model = nullptr;
};

// Removes every record in the store, whatever application wrote it, and syncs each removal before
// moving on, so the count checks in the tests start from zero.
void TestFacade::init()
{
    Accounts::Manager store(Accounts::Manager::DisableNotifications);
    for (Accounts::AccountId id : store.accountList()) {
        Accounts::Account *account = store.account(id);
        account->remove();
        account->syncAndBlock();
    }

    server = std::make_unique<TestHttpServer>();
    routes.clear();
    route("/oauth/access_token", {200, "oauth_token=T1&oauth_token_secret=S1&user_id=1404376560"});
    route("/account/verify_credentials.xml", {200, userDocument});
    // Paths without a route get a 404 with an error document instead of an empty answer.
    server->setHandler([this](const Request &request) {
        return routes.value(request.path(), Response{404, "<hash><error_code>404</error_code></hash>"});
    });
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    model = KeloTuvoModel::GetInstance();
}

// The model goes first, while its server still exists.
void TestFacade::cleanup()
{
    delete model;
    model = nullptr;
    server.reset();
}

QList<Request> TestFacade::requestsTo(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &request : server->requests) {
        if (request.path() == path)
            found.append(request);
    }
    return found;
}

void TestFacade::login(const QString &name)
{
    QSignalSpy done(model, &KeloTuvoModel::finishedUserLogin);
    model->keloTuvoModelLogin(name, "secret");
    QVERIFY(done.wait());
}

void TestFacade::addForeignAccount(const QString &appName)
{
    Accounts::Manager store(Accounts::Manager::DisableNotifications);
    Accounts::Account *account = store.createAccount("1404376560");
    account->setValue("appName", appName);
    account->setValue("userID", "1404376560");
    account->setValue("loginID", "alice");
    account->setValue("isCurrent", true);
    account->syncAndBlock();
}

// isRunning is true right after the call, while the token exchange is in flight, and false once
// the finish signal has come. The signal carries status, user id, screen name, gender and image
// URL.
void TestFacade::loginSavesTheAccount()
{
    QSignalSpy done(model, &KeloTuvoModel::finishedUserLogin);
    QSignalSpy changed(model, &KeloTuvoModel::changedUser);
    model->keloTuvoModelLogin("alice", "secret");
    QVERIFY(model->isRunning());
    QVERIFY(done.wait());

    QCOMPARE(done.count(), 1);
    QCOMPARE(done.first(), QVariantList({200, "1404376560", "alice", "f", "http://img/1.png"}));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toString(), QString("1404376560"));
    QVERIFY(!model->isRunning());

    const Request verify = requestsTo("/account/verify_credentials.xml").value(0);
    QCOMPARE(verify.method, QByteArray("GET"));
    QCOMPARE(headerField(verify, "oauth_token"), QByteArray("T1"));

    QList<Accounts::Account *> accounts;
    model->keloTuvoModelGetLoginInfo(&accounts);
    QCOMPARE(accounts.size(), 1);
    const Accounts::Account *account = accounts.first();
    QCOMPARE(account->valueAsString("appName"), QString("KeloBlog"));
    QCOMPARE(account->valueAsString("loginID"), QString("alice"));
    QCOMPARE(account->valueAsString("userID"), QString("1404376560"));
    QCOMPARE(account->valueAsString("userName"), QString("alice"));
    QCOMPARE(account->valueAsString("token"), QString("T1"));
    QCOMPARE(account->valueAsString("secret"), QString("S1"));
    QCOMPARE(account->valueAsBool("isCurrent"), true);
}

void TestFacade::wrongPasswordSavesNothing()
{
    // A rejected token exchange is reported as status 204 with all four fields empty; no
    // credentials check is sent and no record is written.
    route("/oauth/access_token", {401, ""});
    QSignalSpy done(model, &KeloTuvoModel::finishedUserLogin);
    QSignalSpy changed(model, &KeloTuvoModel::changedUser);
    model->keloTuvoModelLogin("alice", "wrong");
    QVERIFY(done.wait());
    QCOMPARE(done.first(), QVariantList({204, "", "", "", ""}));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(requestsTo("/account/verify_credentials.xml").size(), 0);
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 0);
}

// A verification answer cut off mid-tag gives status -1, and the account is not stored.
void TestFacade::verificationReplyThatIsNotXml()
{
    route("/account/verify_credentials.xml",
          {200, "<user><id>5</id><screen_name>bob</screen_name><gender>m</gender><oops"});
    QSignalSpy done(model, &KeloTuvoModel::finishedUserLogin);
    model->keloTuvoModelLogin("bob", "secret");
    QVERIFY(done.wait());
    QCOMPARE(done.first(), QVariantList({-1, "", "bob", "m", ""}));
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 0);
}

// The first login's token answer is held back 300 ms. The second login starts only after the first
// request has arrived, and the 500 ms wait lets that late answer land, so a second signal or a
// verification with token A would be seen.
void TestFacade::twoLoginsAnswerOnlyTheSecond()
{
    server->setHandler([this](const Request &request) {
        if (request.path() == "/oauth/access_token") {
            const bool first = queryValue(request, "x_auth_username") == "first";
            Response r{200, first ? "oauth_token=A&oauth_token_secret=a" : "oauth_token=B&oauth_token_secret=b"};
            r.delayMs = first ? 300 : 0;
            return r;
        }
        // Any other path gets the default-constructed Response.
        return routes.value(request.path());
    });
    QSignalSpy done(model, &KeloTuvoModel::finishedUserLogin);
    model->keloTuvoModelLogin("first", "p");
    QTRY_COMPARE(server->requests.size(), 1);
    model->keloTuvoModelLogin("second", "p");
    QVERIFY(done.wait());
    QTest::qWait(500);
    QCOMPARE(done.count(), 1);
    const QList<Request> verifications = requestsTo("/account/verify_credentials.xml");
    QCOMPARE(verifications.size(), 1);
    QCOMPARE(headerField(verifications.first(), "oauth_token"), QByteArray("B"));
}

// With a stored token pair the token exchange is skipped entirely: the credentials check is signed
// with STORED straight away and still changes the user.
void TestFacade::loginWithStoredPair()
{
    QSignalSpy done(model, &KeloTuvoModel::finishedUserLoginWithXOuth);
    QSignalSpy changed(model, &KeloTuvoModel::changedUser);
    model->keloTuvoModelLoginWithXOuth("STORED", "SEC");
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toInt(), 200);
    QCOMPARE(requestsTo("/oauth/access_token").size(), 0);
    QCOMPARE(headerField(requestsTo("/account/verify_credentials.xml").value(0), "oauth_token"),
             QByteArray("STORED"));
    QCOMPARE(changed.count(), 1);
}

// Adding an account reports on its own signal only, and it stores the record just like a plain
// login does.
void TestFacade::addAccount()
{
    QSignalSpy added(model, &KeloTuvoModel::finishedUserLogin_ForAddAccount);
    QSignalSpy plain(model, &KeloTuvoModel::finishedUserLogin);
    model->keloTuvoModelAddAccount("alice", "secret");
    QVERIFY(added.wait());
    QCOMPARE(added.first().first().toInt(), 200);
    QCOMPARE(plain.count(), 0);
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 1);
    QVERIFY(model->keloTuvoModelCheckExist("alice"));
}

// A second login for the same user id keeps the first token pair and the single record, but takes
// the new screen name from verification.
void TestFacade::secondLoginKeepsFirstTokenPair()
{
    login();
    route("/oauth/access_token", {200, "oauth_token=T2&oauth_token_secret=S2"});
    route("/account/verify_credentials.xml",
          {200, QByteArray(userDocument).replace("<screen_name>alice", "<screen_name>alice2")});
    login();
    QList<Accounts::Account *> accounts;
    model->keloTuvoModelGetLoginInfo(&accounts);
    QCOMPARE(accounts.size(), 1);
    QCOMPARE(accounts.first()->valueAsString("token"), QString("T1"));
    QCOMPARE(accounts.first()->valueAsString("secret"), QString("S1"));
    QCOMPARE(accounts.first()->valueAsString("userName"), QString("alice2"));
}

// Removing the current record makes the newest remaining one current, here 2; removing a record
// that is not current, or an unknown id, leaves the current one alone.
void TestFacade::removingTheCurrentAccount()
{
    // Three accounts; the newest is current. The store lists the newest first.
    for (const QByteArray &id : {QByteArray("1"), QByteArray("2"), QByteArray("3")}) {
        route("/account/verify_credentials.xml",
              {200, "<user><id>" + id + "</id><screen_name>u" + id + "</screen_name></user>"});
        login("u" + id);
    }
    const auto currentIds = [this] {
        QStringList ids;
        QList<Accounts::Account *> accounts;
        model->keloTuvoModelGetLoginInfo(&accounts);
        for (const Accounts::Account *account : accounts) {
            if (account->valueAsBool("isCurrent"))
                ids.append(account->valueAsString("userID"));
        }
        return ids;
    };
    QCOMPARE(currentIds(), QStringList{"3"});

    model->keloTuvoModelRemoveLoginInfo("1"); // not current: nothing else changes
    QCOMPARE(currentIds(), QStringList{"3"});
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 2);

    model->keloTuvoModelRemoveLoginInfo("3");
    QCOMPARE(currentIds(), QStringList{"2"});
    model->keloTuvoModelRemoveLoginInfo("404"); // unknown: nothing happens
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 1);
}

// A record of another application with the same user id is counted, renamed and removed by none of
// the model's calls, and keeps its current flag.
void TestFacade::otherApplicationsRecordsAreLeftAlone()
{
    addForeignAccount("OtherApp");
    login();
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 1);
    model->keloTuvoModelUpdateName("1404376560", "renamed");
    model->keloTuvoModelRemoveLoginInfo("1404376560");
    QCOMPARE(model->keloTuvoModelGetLoginInfoCount(), 0);

    Accounts::Manager store(Accounts::Manager::DisableNotifications);
    const Accounts::AccountIdList ids = store.accountList();
    QCOMPARE(ids.size(), 1);
    const Accounts::Account *foreign = store.account(ids.first());
    QCOMPARE(foreign->valueAsString("appName"), QString("OtherApp"));
    QCOMPARE(foreign->valueAsBool("isCurrent"), true);
    QCOMPARE(foreign->valueAsString("userName"), QString());
}

// The lookup is by login name, is case-sensitive and wants the whole name, so neither another case
// nor a prefix is found.
void TestFacade::checkExistIsExact()
{
    login("Alice");
    QVERIFY(model->keloTuvoModelCheckExist("Alice"));
    QVERIFY(!model->keloTuvoModelCheckExist("alice"));
    QVERIFY(!model->keloTuvoModelCheckExist("Alic"));
}

// A page left while its request ran no longer listens: the records of the answer are freed
// rather than lost (the sanitizer suite sees a leak otherwise).
void TestFacade::pageNobodyListensForIsFreed()
{
    route("/statuses/friends_timeline.xml",
          {200, "<statuses>" + post("3512", "one") + post("3511", "two") + "</statuses>"});
    route("/statuses/counts.xml", {200, "<counts>" + count("3511", 4, 5) + "</counts>"});
    // No spy is connected here, so the finished page reaches no receiver; the counts request must
    // still have gone out once before the run ends.
    model->keloTuvoModelGetTweet(20, 1, 0, 0);
    QTRY_VERIFY(!model->isRunning());
    QCOMPARE(requestsTo("/statuses/counts.xml").size(), 1);
}

// Counts are merged by id into the page. The entry for 9999 matches no post and is ignored, and of
// the two entries for 3511 only the first is used.
void TestFacade::homeTimelineMergesCounts()
{
    route("/statuses/friends_timeline.xml",
          {200, "<statuses>" + post("3512", "one") + post("3511", "two") + post("3510", "three")
                        + "</statuses>"});
    route("/statuses/counts.xml",
          {200, "<counts>" + count("3511", 4, 5) + count("9999", 1, 1) + count("3511", 8, 8)
                        + count("3512", 1, 2) + "</counts>"});
    QSignalSpy done(model, &KeloTuvoModel::friendsTimelinefinished);
    model->keloTuvoModelGetTweet(20, 2, 3500, 3600);
    QVERIFY(done.wait());
    QCOMPARE(done.count(), 1);
    // Owned from here on, so the items are freed even when a check below fails and returns early.
    PageOwner page(done.first().at(0).value<QList<FriendsTimelineItem *> *>());
    QCOMPARE(done.first().at(1).toInt(), 200);
    QVERIFY(page);
    QCOMPARE(page->size(), 3);
    QCOMPARE(page->at(0)->commentCount, 1);
    QCOMPARE(page->at(0)->transmitCount, 2);
    QCOMPARE(page->at(1)->commentCount, 4); // the first entry for an id wins
    QCOMPARE(page->at(1)->transmitCount, 5);
    QCOMPARE(page->at(2)->commentCount, 0); // no entry: untouched
    QVERIFY(!model->isRunning());

    const Request timeline = requestsTo("/statuses/friends_timeline.xml").value(0);
    // The query string is compared whole, so the order of its parameters matters, and the ids
    // asked for are the page's ids in page order, joined by commas.
    QCOMPARE(timeline.query(), QByteArray("count=0&page=2&max_id=3600&since_id=0"));
    QCOMPARE(queryValue(requestsTo("/statuses/counts.xml").value(0), "ids"),
             QByteArray("3512,3511,3510"));
}

// An empty page still asks for counts, with an empty ids value, and finishes with 200 and an empty
// list rather than a null one.
void TestFacade::emptyPageStillAsksForCounts()
{
    route("/statuses/friends_timeline.xml", {200, "<statuses></statuses>"});
    route("/statuses/counts.xml", {200, "<counts></counts>"});
    QSignalSpy done(model, &KeloTuvoModel::friendsTimelinefinished);
    model->keloTuvoModelGetTweet(20, 1, 0, 0);
    QVERIFY(done.wait());
    PageOwner page(done.first().at(0).value<QList<FriendsTimelineItem *> *>());
    QVERIFY(page && page->isEmpty());
    QCOMPARE(done.first().at(1).toInt(), 200);
    QCOMPARE(requestsTo("/statuses/counts.xml").value(0).query(), QByteArray("ids="));
}

// A page that is not XML finishes with -1 and an empty list, and no counts are asked for; the
// short wait gives a late counts request the chance to show up.
void TestFacade::pageThatIsNotXml()
{
    route("/statuses/friends_timeline.xml", {200, "this is not xml"});
    QSignalSpy done(model, &KeloTuvoModel::friendsTimelinefinished);
    model->keloTuvoModelGetTweet(20, 1, 0, 0);
    QVERIFY(done.wait());
    PageOwner page(done.first().at(0).value<QList<FriendsTimelineItem *> *>());
    QVERIFY(page && page->isEmpty());
    QCOMPARE(done.first().at(1).toInt(), -1);
    QTest::qWait(50);
    QCOMPARE(requestsTo("/statuses/counts.xml").size(), 0);
}

// When the counts request fails, the page pointer in the signal is null and the status is the
// counts answer's HTTP status.
void TestFacade::failedCountsRequest()
{
    route("/statuses/friends_timeline.xml", {200, "<statuses>" + post("1", "a") + "</statuses>"});
    route("/statuses/counts.xml", {500, ""});
    QSignalSpy done(model, &KeloTuvoModel::friendsTimelinefinished);
    model->keloTuvoModelGetTweet(20, 1, 0, 0);
    QVERIFY(done.wait());
    QCOMPARE(done.count(), 1);
    QVERIFY(!done.first().at(0).value<QList<FriendsTimelineItem *> *>());
    QCOMPARE(done.first().at(1).toInt(), 500); // the HTTP status of a server error
    QVERIFY(!model->isRunning());
}

// Location parts are sent only when both coordinates are in range; 1000 on either one leaves them
// out. The expected text keeps six significant digits, so 116.407394 is written as 116.407.
void TestFacade::pictureBody_data()
{
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<QByteArray>("locationParts");
    const QByteArray location = "--B\r\nContent-Disposition: form-data; name=\"lat\"\r\n\r\n39.9042\r\n"
                                "--B\r\nContent-Disposition: form-data; name=\"long\"\r\n\r\n116.407\r\n";
    QTest::newRow("with a location") << 39.9042f << 116.407394f << location;
    QTest::newRow("latitude 1000: no location") << 1000.0f << 116.4f << QByteArray();
    QTest::newRow("longitude 1000: no location") << 39.9f << 1000.0f << QByteArray();
}

void TestFacade::pictureBody()
{
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    QFETCH(QByteArray, locationParts);

    QTemporaryDir dir;
    const QString picture = dir.filePath("p.png");
    // The explicit length keeps the embedded NUL and the byte after it, which the constructor
    // would otherwise drop at the first zero byte.
    const QByteArray pictureBytes("\x89PNG\r\n\x1a\n\0\x01", 10);
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pictureBytes);
    file.close();

    route("/statuses/upload.xml", {200, "<status><id>1</id></status>"});
    QSignalSpy done(model, &KeloTuvoModel::finishedUpdateOrUploadOneTweet);
    QCOMPARE(model->keloTuvoModelUploadOneTweet(QString::fromUtf8("a b 中!"), picture, latitude,
                                                longitude, TypeWithPicture),
             0);
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toInt(), 200);

    const Request upload = requestsTo("/statuses/upload.xml").value(0);
    QCOMPARE(upload.method, QByteArray("POST"));
    const QByteArray contentType = upload.headers.value("content-type");
    QVERIFY(contentType.startsWith("multipart/form-data; boundary="));
    // "multipart/form-data; boundary=" is 30 characters long, so the rest of the header is the
    // boundary, which must be a UUID without braces.
    const QByteArray boundary = contentType.mid(30);
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(QString::fromLatin1(boundary)).hasMatch());
    // The status part is percent-encoded UTF-8, so the space becomes %20, 中 becomes %E4%B8%AD and
    // "!" becomes %21. The picture part always carries the filename nga_870990.png rather than
    // p.png, and "--B" stands in for the real boundary until the replace below.
    QByteArray expected = "--B\r\nContent-Disposition: form-data; name=\"status\"\r\n\r\n"
                          "a%20b%20%E4%B8%AD%21\r\n"
            + locationParts
            + "--B\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"nga_870990.png\"\r\n"
              "Content-Type: image/png\r\n\r\n"
            + pictureBytes + "\r\n--B--\r\n";
    expected.replace("--B", "--" + boundary);
    QCOMPARE(upload.body, expected);
    // Every field travels in the body and none in the query, yet the Authorization header is still
    // signed.
    QCOMPARE(upload.query(), QByteArray());
    QCOMPARE(headerField(upload, "oauth_signature").isEmpty(), false);
}

// A picture that cannot be read is refused at once with -2: nothing is sent, no signal follows,
// and the upload flag is left cleared.
void TestFacade::unreadablePicture()
{
    QSignalSpy done(model, &KeloTuvoModel::finishedUpdateOrUploadOneTweet);
    QCOMPARE(model->keloTuvoModelUploadOneTweet("text", "/no/such/picture.png", 39.9f, 116.4f,
                                                TypeWithPicture),
             -2);
    QVERIFY(!model->isRunning());
    QTest::qWait(50);
    QCOMPARE(server->requests.size(), 0);
    QCOMPARE(done.count(), 0);
    QVERIFY(!Protocol::getIsUploadPic());
}

// The error code at the start of the error text, 40028, is reported instead of the HTTP status
// 400. The status value in the query is encoded twice, so the space becomes %20 and then %2520.
void TestFacade::textPost()
{
    route("/statuses/update.xml",
          {400, "<hash><error_code>400</error_code><error>40028:text too long</error></hash>"});
    QSignalSpy done(model, &KeloTuvoModel::finishedUpdateOrUploadOneTweet);
    QCOMPARE(model->keloTuvoModelUploadOneTweet("a b", QString(), 39.9f, 116.4f, TypeText), 0);
    QVERIFY(done.wait());
    QCOMPARE(done.first().first().toInt(), 40028);
    const Request update = requestsTo("/statuses/update.xml").value(0);
    QCOMPARE(update.method, QByteArray("POST"));
    QCOMPARE(update.query(), QByteArray("status=a%2520b&lat=39.9&long=116.4"));
}

// The server takes all three requests but never answers them. cancelRequest returns false, yet
// running stops, and once the server is gone, closing its connections, none of the three signals
// fires during the wait.
void TestFacade::cancelRequestSilencesEverything()
{
    server->setHandler([](const Request &) {
        Response r;
        r.answer = false;
        return r;
    });
    QSignalSpy timeline(model, &KeloTuvoModel::friendsTimelinefinished);
    QSignalSpy posted(model, &KeloTuvoModel::finishedUpdateOrUploadOneTweet);
    QSignalSpy verified(model, &KeloTuvoModel::finishedUserLoginWithXOuth);
    model->keloTuvoModelGetTweet(20, 1, 0, 0);
    model->keloTuvoModelUploadOneTweet("x", QString(), 1000, 1000, TypeText);
    model->keloTuvoModelLoginWithXOuth("T", "S");
    QTRY_COMPARE(server->requests.size(), 3);
    QCOMPARE(model->cancelRequest(), false);
    QVERIFY(!model->isRunning());
    server.reset();
    QTest::qWait(100);
    QCOMPARE(timeline.count() + posted.count() + verified.count(), 0);
}

QTEST_GUILESS_MAIN(TestFacade)
#include "tst_facade.moc"
