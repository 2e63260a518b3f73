/*
 * Tests the login model and the stored-account model against a local TestHttpServer. By default
 * the server answers the token exchange path with the pair T/S and every other path with
 * verifyBody. init() empties the account store, points KELOTUVO_API_BASE at the server and fetches
 * the facade with a login model parented to it, and cleanup() deletes both, so each test starts
 * with no accounts. Tests seed the store through storeAccount(), drive logins through either
 * model, then read the Authorization header of recorded requests with tokenOf() and
 * tokenOfNextRequest() to see which token pair signs each request.
 */
#include "kelotuvoaccountmodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomodellogin.h"
#include "testhttpserver.h"

#include <Accounts/Account>
#include <Accounts/Manager>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Response = TestHttpServer::Response;
using Request = TestHttpServer::Request;

class TestLoginModels : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loginModelReportsProgressThenResult_data();
    void loginModelReportsProgressThenResult();
    void clearDataKeepsWhatThePageTyped();
    void accountRowsAndRoles();
    void loginAsCurrentAccount();
    void loginWithoutCurrentAccountSendsNothing();
    void storedAccountLoginStopsWaitingOnFailure_data();
    void storedAccountLoginStopsWaitingOnFailure();
    void addAccountFillsTheLoginModel();
    void passwordExchangeCarriesNoAccountToken_data();
    void passwordExchangeCarriesNoAccountToken();
    void removedAccountSignsNothing();
    void pairTheServiceRefusedSignsNothing();
    void logOutForgetsThePair();

private:
    // The token named in a request's Authorization header; empty when it carries none.
    static QByteArray tokenOf(const Request &request);
    // Sends a request (the relation to a user) and returns the token it went out with.
    QByteArray tokenOfNextRequest();

    // Writes one account straight into the account store with token "tok" + userId and secret
    // "sec" + userId, so user "42" signs with "tok42"; the write is synced before returning, so
    // models built afterwards see it.
    void storeAccount(const QString &userId, const QString &name, bool current);

    // Recreated by each init() and destroyed by cleanup(), so recorded requests never carry over
    // between tests.
    std::unique_ptr<TestHttpServer> server;
    KeloTuvoModel *model = nullptr;
    KeloTuvoModelLogin *loginModel = nullptr;
    // Read by the default handler at the moment each request arrives, so a test can assign it
    // before a login to change what the credential check answers.
    QByteArray verifyBody;
};

void TestLoginModels::init()
{
    // A full user record: later tests read id 42 and gender f back from the login model after a
    // password login.
    verifyBody = "<user><id>42</id><screen_name>alice</screen_name><gender>f</gender>"
                 "<profile_image_url>http://img/42.png</profile_image_url></user>";
    // Accounts left by an earlier test are removed and each removal synced before any model is
    // built, so row counts and the current-account lookup start from an empty store.
    Accounts::Manager store(Accounts::Manager::DisableNotifications);
    for (Accounts::AccountId id : store.accountList()) {
        store.account(id)->remove();
        store.account(id)->syncAndBlock();
    }
    server = std::make_unique<TestHttpServer>();
    // The lambda reads the member verifyBody rather than a copy, so a later assignment to it takes
    // effect on the next request.
    server->setHandler([this](const Request &request) {
        if (request.path() == "/oauth/access_token")
            return Response{200, "oauth_token=T&oauth_token_secret=S"};
        return Response{200, verifyBody};
    });
    // Set before the facade is fetched, so that the models' requests go to this test server's
    // port.
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    model = KeloTuvoModel::GetInstance();
    loginModel = new KeloTuvoModelLogin(model, model);
}

void TestLoginModels::cleanup()
{
    delete model; // and the login model with it
    server.reset();
}

void TestLoginModels::storeAccount(const QString &userId, const QString &name, bool current)
{
    Accounts::Manager store(Accounts::Manager::DisableNotifications);
    Accounts::Account *account = store.createAccount(userId);
    account->setValue("appName", "KeloBlog");
    account->setValue("userID", userId);
    account->setValue("userName", name);
    account->setValue("token", "tok" + userId);
    account->setValue("secret", "sec" + userId);
    account->setValue("isCurrent", current);
    account->syncAndBlock();
}

// A complete user gives 200; a cut-off document that still names a screen name gives -1 but sets
// that nick name; an HTML page gives -1 and no nick name.
void TestLoginModels::loginModelReportsProgressThenResult_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("nickName");
    QTest::newRow("success") << QByteArray("<user><id>42</id><screen_name>alice</screen_name></user>")
                             << 200 << "alice";
    QTest::newRow("not XML") << QByteArray("<user><screen_name>bob</screen_name><cut")
                             << -1 << "bob";
    QTest::newRow("no user named") << QByteArray("<html><body>gateway</body></html>") << -1 << "";
}

void TestLoginModels::loginModelReportsProgressThenResult()
{
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    QFETCH(QString, nickName);
    verifyBody = body;
    QSignalSpy results(loginModel, &KeloTuvoModelLogin::getloginResult);
    QSignalSpy nickChanged(loginModel, &KeloTuvoModelLogin::nickNameChanged);
    QSignalSpy busyChanged(loginModel, &KeloTuvoModelLogin::busyChanged);
    // login() is expected to emit -1 and turn busy on synchronously, before any reply, so the
    // first result is already spied when the call returns.
    loginModel->login("alice", "pw");
    QCOMPARE(results.count(), 1);
    QCOMPARE(results.first().first().toInt(), -1);
    QVERIFY(loginModel->busy());
    // QTRY_COMPARE runs the event loop until the reply is handled and the second result arrives.
    QTRY_COMPARE(results.count(), 2);
    // Busy ends before the code: a -1 then means the reply could not be read.
    QVERIFY(!loginModel->busy());
    // Exactly two busy changes: on at the call and off at the reply.
    QCOMPARE(busyChanged.count(), 2);
    QCOMPARE(results.last().first().toInt(), result);
    QCOMPARE(loginModel->nickName(), nickName);
    // nickNameChanged must fire only when a name was read, so the row with no user expects it
    // silent.
    QCOMPARE(nickChanged.count(), nickName.isEmpty() ? 0 : 1);
    Accounts::Manager store(Accounts::Manager::DisableNotifications);
    // Only a successful login is expected to leave an account in the store; unreadable replies
    // store none.
    QCOMPARE(store.accountList().isEmpty(), result != 200);
}

void TestLoginModels::clearDataKeepsWhatThePageTyped()
{
    loginModel->setLoginName("alice");
    loginModel->setNeedToSave(true);
    // setUser() fills the user fields; clearData() is expected to empty those three but keep the
    // login name and the save flag set by the page.
    loginModel->setUser("42", "alice", "f", "http://img");
    QSignalSpy changed(loginModel, &KeloTuvoModelLogin::loginNameChanged);
    loginModel->setLoginName("alice"); // same value: no signal
    QCOMPARE(changed.count(), 0);
    loginModel->clearData();
    QCOMPARE(loginModel->userID(), QString(""));
    QCOMPARE(loginModel->nickName(), QString(""));
    QCOMPARE(loginModel->profileImageUrl(), QString(""));
    QCOMPARE(loginModel->loginName(), QString("alice"));
    QCOMPARE(loginModel->needToSave(), true);
}

void TestLoginModels::accountRowsAndRoles()
{
    storeAccount("1", "one", false);
    storeAccount("2", "two", true);
    KeloTuvoAccountModel accounts(model, loginModel);
    // QAbstractItemModelTester checks the model's rows and changes against the item model rules
    // and fails the test on a breach.
    QAbstractItemModelTester tester(&accounts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(accounts.roleNames().value(33), QByteArray("userName"));
    QCOMPARE(accounts.roleNames().value(34), QByteArray("isCurrent"));
    QCOMPARE(accounts.rowCount(), 2);
    QCOMPARE(accounts.getAccountCount(), 2);
    // Newest first, in the store's order.
    QCOMPARE(accounts.data(accounts.index(0), 33).toString(), QString("two"));
    QCOMPARE(accounts.data(accounts.index(0), 34).toBool(), true);
    QCOMPARE(accounts.data(accounts.index(1), 34).toBool(), false);
    // Row 1 is the older, non-current account, whose token is tok1.
    QCOMPARE(accounts.getAccountId(1), QString("1"));
    QCOMPARE(accounts.getAccountToken(1), QString("tok1"));
    // Rows past the end or negative give an empty string, and an index past the rows gives an
    // invalid QVariant.
    QCOMPARE(accounts.getAccountSecret(5), QString());
    QCOMPARE(accounts.getAccountId(-1), QString());
    QVERIFY(!accounts.data(accounts.index(7), 33).isValid());
    // The invalid root index has no flags, while real rows are editable.
    QCOMPARE(accounts.flags(QModelIndex()), Qt::NoItemFlags);
    QVERIFY(accounts.flags(accounts.index(0)) & Qt::ItemIsEditable);

    accounts.deleteAccount("2");
    QCOMPARE(accounts.rowCount(), 2); // rows change only on getAccountList()
    accounts.getAccountList();
    QCOMPARE(accounts.rowCount(), 1);
    // The account left behind is expected to read as current, although storeAccount() wrote it
    // with isCurrent false.
    QCOMPARE(accounts.data(accounts.index(0), 34).toBool(), true);
}

void TestLoginModels::loginAsCurrentAccount()
{
    // login() with no arguments signs with the pair of the account marked current (tok42 here) and
    // fills the login model from the verified user; login(token, secret) signs with the given pair
    // instead.
    storeAccount("1", "one", false);
    storeAccount("42", "alice", true);
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy finished(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    // -1 is emitted before the reply; the result code follows it.
    QCOMPARE(finished.first().first().toInt(), -1);
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.last().first().toInt(), 200);
    QVERIFY(server->requests.first().headers.value("authorization").contains("oauth_token=\"tok42\""));
    QCOMPARE(loginModel->userID(), QString("42"));

    accounts.login(accounts.getAccountToken(1), accounts.getAccountSecret(1));
    // The second login adds its own -1 and result, bringing the count to four.
    QTRY_COMPARE(finished.count(), 4);
    QVERIFY(server->requests.last().headers.value("authorization").contains("oauth_token=\"tok1\""));
}

void TestLoginModels::loginWithoutCurrentAccountSendsNothing()
{
    storeAccount("1", "one", false);
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy finished(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    // The page is not left waiting: the -1 is followed at once by "log in first".
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.first().first().toInt(), -1);
    // The code reported when there is no current account to log in with.
    QCOMPARE(finished.last().first().toInt(), int(KeloAuthenticationRequiredError));
    QVERIFY(!accounts.busy());
    // A short wait, so that a late request, had one been sent, would already be recorded.
    QTest::qWait(50);
    QCOMPARE(server->requests.size(), 0);
}

void TestLoginModels::storedAccountLoginStopsWaitingOnFailure_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("result");
    // An HTML page and an empty 200 body both give -1; a 500 carrying an error document gives its
    // error_code, 500.
    QTest::newRow("not XML") << 200 << QByteArray("<html><body>Bad Gateway") << -1;
    QTest::newRow("empty 200") << 200 << QByteArray() << -1;
    QTest::newRow("service error")
        << 500
        << QByteArray("<hash><request>/account/verify_credentials.xml</request>"
                      "<error_code>500</error_code><error>500:internal error</error></hash>")
        << 500;
}

void TestLoginModels::storedAccountLoginStopsWaitingOnFailure()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, result);
    storeAccount("42", "alice", true);
    // Every request, the credential check included, gets the row's status and body.
    server->setHandler([&](const Request &) { return Response{status, body}; });
    KeloTuvoAccountModel accounts(model, loginModel);
    QAbstractItemModelTester tester(&accounts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy finished(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    QVERIFY(accounts.busy());
    QTRY_COMPARE(finished.count(), 2);
    QVERIFY(!accounts.busy());
    QCOMPARE(finished.last().first().toInt(), result);
    accounts.getAccountList();
    QCOMPARE(accounts.rowCount(), 1); // no account without a user was stored

    // Once the service answers again, the same login works.
    server->setHandler([this](const Request &) { return Response{200, verifyBody}; });
    accounts.login();
    QTRY_COMPARE(finished.count(), 4);
    QCOMPARE(finished.last().first().toInt(), 200);
    QVERIFY(!accounts.busy());
}

// addAccount() reports on its own signal, loginFinish_ForAddAccount, with the same -1 then result
// pattern; a success fills the login model from verifyBody and makes checkExist() find the login
// name.
void TestLoginModels::addAccountFillsTheLoginModel()
{
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy added(&accounts, &KeloTuvoAccountModel::loginFinish_ForAddAccount);
    accounts.addAccount("alice", "pw");
    QCOMPARE(added.first().first().toInt(), -1);
    QTRY_COMPARE(added.count(), 2);
    QCOMPARE(added.last().first().toInt(), 200);
    QCOMPARE(loginModel->userID(), QString("42"));
    QCOMPARE(loginModel->gender(), QString("f"));
    QVERIFY(accounts.checkExist("alice"));
}

// Slices the quoted value after oauth_token=" up to the next quote; a header containing
// oauth_token="tok1", gives tok1, and a header without that parameter gives an empty array.
QByteArray TestLoginModels::tokenOf(const Request &request)
{
    const QByteArray header = request.headers.value("authorization");
    const int start = header.indexOf("oauth_token=\"");
    if (start < 0)
        return QByteArray();
    // from is the first byte after the opening quote.
    const int from = start + int(qstrlen("oauth_token=\""));
    return header.mid(from, header.indexOf('"', from) - from);
}

// Asks for user 7's friendships and waits for finishedRecvUserFriendships, which
// QSignalSpy::wait() gives five seconds by default; no answer, or other than exactly one new
// request, returns "(no request)", which matches no expected token.
QByteArray TestLoginModels::tokenOfNextRequest()
{
    const int before = server->requests.size();
    QSignalSpy answered(model, &KeloTuvoModel::finishedRecvUserFriendships);
    model->keloTuvoModelGetUserFriendships("7", QString());
    if (!answered.wait() || server->requests.size() != before + 1)
        return "(no request)";
    return tokenOf(server->requests.last());
}

void TestLoginModels::passwordExchangeCarriesNoAccountToken_data()
{
    // The password exchange is made either through the login model or by adding an account.
    QTest::addColumn<bool>("addAccount");
    QTest::newRow("login") << false;
    QTest::newRow("add an account") << true;
}

// The token exchange proves a user name and password; a pair in use (another account's)
// must not sign it.
void TestLoginModels::passwordExchangeCarriesNoAccountToken()
{
    QFETCH(bool, addAccount);
    storeAccount("1", "one", true);
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy switched(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    QTRY_COMPARE(switched.count(), 2);
    // Before the password login, the current account's pair signs ordinary requests.
    QCOMPARE(tokenOfNextRequest(), QByteArray("tok1"));

    QSignalSpy added(&accounts, &KeloTuvoAccountModel::loginFinish_ForAddAccount);
    QSignalSpy loggedIn(loginModel, &KeloTuvoModelLogin::getloginResult);
    if (addAccount)
        accounts.addAccount("alice", "pw");
    else
        loginModel->login("alice", "pw");
    // Each path emits -1 then a result on its own spy, so the sum reaches two whichever path ran.
    QTRY_COMPARE(added.count() + loggedIn.count(), 2);
    // The last two requests are the exchange and then the credential check: the exchange must
    // carry no token, and the check the new pair T.
    const Request &exchange = server->requests.at(server->requests.size() - 2);
    QCOMPARE(exchange.path(), QByteArray("/oauth/access_token"));
    QCOMPARE(tokenOf(exchange), QByteArray());
    QCOMPARE(tokenOf(server->requests.last()), QByteArray("T"));
    // Afterwards the new pair, not tok1, signs ordinary requests.
    QCOMPARE(tokenOfNextRequest(), QByteArray("T"));
}

void TestLoginModels::removedAccountSignsNothing()
{
    storeAccount("1", "one", false);
    storeAccount("2", "two", true);
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy switched(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    QTRY_COMPARE(switched.count(), 2);
    QCOMPARE(tokenOfNextRequest(), QByteArray("tok2"));

    // Deleting the current account is expected to leave ordinary requests unsigned, and no later
    // request, the password login included, may carry its token.
    accounts.deleteAccount("2");
    const int removedAt = server->requests.size();
    QCOMPARE(tokenOfNextRequest(), QByteArray());
    QSignalSpy loggedIn(loginModel, &KeloTuvoModelLogin::getloginResult);
    loginModel->login("alice", "pw");
    QTRY_COMPARE(loggedIn.count(), 2);
    for (int i = removedAt; i < server->requests.size(); ++i)
        QVERIFY2(tokenOf(server->requests.at(i)) != "tok2", server->requests.at(i).target.constData());
    const int exchange = server->requests.size() - 2;
    QCOMPARE(tokenOf(server->requests.at(exchange)), QByteArray());
    QCOMPARE(tokenOf(server->requests.at(exchange + 1)), QByteArray("T"));

    // A switch to the account that is left signs with that account's pair alone.
    accounts.getAccountList();
    // The password login stored a second account, so the row of account 1 is found by its id
    // rather than assumed.
    const int row = accounts.getAccountId(0) == "1" ? 0 : 1;
    accounts.login(accounts.getAccountToken(row), accounts.getAccountSecret(row));
    QTRY_COMPARE(switched.count(), 4);
    QCOMPARE(tokenOfNextRequest(), QByteArray("tok1"));
}

// A pair the service did not confirm belongs to no account in use: the account in use goes on.
void TestLoginModels::pairTheServiceRefusedSignsNothing()
{
    storeAccount("42", "alice", true);
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy switched(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    QTRY_COMPARE(switched.count(), 2);

    // Only requests signed with the new pair T get a 401; the exchange and requests signed with
    // tok42 still succeed.
    server->setHandler([this](const Request &request) {
        if (request.path() == "/oauth/access_token")
            return Response{200, "oauth_token=T&oauth_token_secret=S"};
        if (tokenOf(request) == "T")
            return Response{401, "<hash><error_code>401</error_code><error>no</error></hash>"};
        return Response{200, verifyBody};
    });
    QSignalSpy loggedIn(loginModel, &KeloTuvoModelLogin::getloginResult);
    loginModel->login("bob", "pw");
    QTRY_COMPARE(loggedIn.count(), 2);
    // The refused login reports 401, and tok42 is expected to go on signing.
    QCOMPARE(loggedIn.last().first().toInt(), 401);
    QCOMPARE(tokenOfNextRequest(), QByteArray("tok42"));
}

void TestLoginModels::logOutForgetsThePair()
{
    storeAccount("42", "alice", true);
    KeloTuvoAccountModel accounts(model, loginModel);
    QSignalSpy switched(&accounts, &KeloTuvoAccountModel::loginFinish);
    accounts.login();
    QTRY_COMPARE(switched.count(), 2);
    // forgetTokenPair() is expected to leave later requests with no token.
    model->forgetTokenPair();
    QCOMPARE(tokenOfNextRequest(), QByteArray());
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestLoginModels)
#include "tst_loginmodels.moc"
