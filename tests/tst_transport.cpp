/*
 * Drives requests through KeloSession, one named session per exchange, against a local
 * TestHttpServer, and checks what reaches the wire and what each request holds afterwards: its
 * received bytes and its error code. Each test gets a fresh server in init(), and cleanup()
 * disconnects every session, sets the reply time-out back to 30000 ms and drops the server, so
 * nothing of one test reaches the next. The send() helper creates a session and attaches a spy
 * before sending. Further tests cover the OAuthTwitter token exchange, session lifetimes by name
 * (replaced, abandoned, destroyed from their own signal), uploads, time-outs and the reply-size
 * limit.
 */
#include "connection.h"
#include "httpcommunicator.h"
#include "kelosession.h"
#include "oauthtwitter.h"
#include "replytimeout.h"
#include "testhttpserver.h"
#include "testrequest.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Response = TestHttpServer::Response;

class TestTransport : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void wireCarriesWhatTheRequestBuilt_data();
    void wireCarriesWhatTheRequestBuilt();
    void replyRules_data();
    void replyRules();
    void tokenExchangeErrorCodes_data();
    void tokenExchangeErrorCodes();
    void networkFailures_data();
    void networkFailures();
    void sameNameTwiceAnswersOnlyTheSecond();
    void disconnectSessionAbandonsEverything();
    void destroyUnknownNameDoesNothing();
    void sessionDestroyedFromItsOwnSignal();
    void upload();
    void sessionEndTakesItsConnection_data();
    void sessionEndTakesItsConnection();
    void timeOut();
    void replyBodyLimit_data();
    void replyBodyLimit();
    void unknownRequestTypeIsNotSent();
    void baseStringMethodIsResetAfterSending();
    void secondSendOnOneSessionUsesTheSecondRequest();

private:
    // These read KeloSession's static tables directly: sessionList for the live sessions,
    // netConnect for the Connection held under each session name.
    static int sessionCount() { return KeloSession::sessionList.size(); }
    static int connectionCount() { return KeloSession::netConnect.size(); }
    static Connection *connectionOf(const QString &name) { return KeloSession::netConnect.value(name); }

    // Sends through a fresh session of that name; the spy counts its finishedRecv().
    std::unique_ptr<QSignalSpy> send(const QString &name, TestRequest &request)
    {
        // The session is not kept here; it stays in KeloSession's tables under its name, and a
        // second call with the same name replaces it.
        KeloSession *session = KeloSession::createSession(name);
        // The spy is attached before sendRequest(), so a finishedRecv emitted during the call
        // would still be counted; the unique_ptr keeps it alive after the helper returns.
        auto spy = std::make_unique<QSignalSpy>(session, &KeloSession::finishedRecv);
        session->sendRequest(&request);
        return spy;
    }

    std::unique_ptr<TestHttpServer> server;
};

void TestTransport::init()
{
    // A fresh server per test keeps its request list and handler from leaking between rows;
    // without setHandler it answers with the body "<ok/>", as sameNameTwiceAnswersOnlyTheSecond
    // relies on.
    server = std::make_unique<TestHttpServer>();
}

void TestTransport::cleanup()
{
    // Sessions go first, while the server is still up, so no open exchange ends with an error
    // after this test is over; the interval is restored because timeOut() shortens it to 200 ms.
    KeloSession::disconnectSession();
    ReplyTimeout::setInterval(30000);
    server.reset();
}

void TestTransport::wireCarriesWhatTheRequestBuilt_data()
{
    QTest::addColumn<int>("requestType");
    QTest::addColumn<QByteArray>("method");
    // The integers are the request types passed to setHttpRequestType(); each row checks that the
    // matching HTTP method is the one sent.
    QTest::newRow("GET") << 0 << QByteArray("GET");
    QTest::newRow("POST") << 1 << QByteArray("POST");
    QTest::newRow("DELETE") << 2 << QByteArray("DELETE");
    QTest::newRow("PUT") << 3 << QByteArray("PUT");
    QTest::newRow("HEAD") << 4 << QByteArray("HEAD");
}

void TestTransport::wireCarriesWhatTheRequestBuilt()
{
    QFETCH(int, requestType);
    QFETCH(QByteArray, method);

    // The ":id" part is sent literally; nothing in this path is substituted before sending.
    TestRequest request(server->baseUrl() + "/direct_messages/destroy/:id.xml");
    // Encodings traced below: "a b!" becomes a%20b%21, the pre-encoded "a%20b" has its percent
    // encoded again as a%2520b, 中 becomes its UTF-8 bytes %E4%B8%AD with the comma as %2C, and the
    // trailing space of the key becomes %20; the items stay in the order they were added.
    request.addItem("q", "a b!");
    request.addItem("status", "a%20b");                   // pre-encoded by the request
    request.addItem("name", QString::fromUtf8("中,x"));
    request.addItem("without_mention ", "0");
    request.setXouthAuthentication("TOK", "TS");
    request.setHttpRequestType(requestType);
    // Signed as GET for every row; the method on the wire comes from the request type alone.
    request.sign(Protocol::GET);

    auto spy = send("ProtocolWire", request);
    QVERIFY(spy->wait());
    QCOMPARE(server->requests.size(), 1);
    const TestHttpServer::Request &got = server->requests.first();
    QCOMPARE(got.method, method);
    QCOMPARE(got.path(), QByteArray("/direct_messages/destroy/:id.xml"));
    QCOMPARE(got.query(), QByteArray("q=a%20b%21&status=a%2520b&name=%E4%B8%AD%2Cx"
                                     "&without_mention%20=0"));
    QCOMPARE(got.headers.value("authorization"), request.getHeaders());
    // Without this, two empty values would also pass the equality above.
    QVERIFY(!got.headers.value("authorization").isEmpty());
}

void TestTransport::replyRules_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("expectedBody");
    QTest::addColumn<int>("expectedCode");
    const QByteArray errorDoc = "<?xml version=\"1.0\"?><hash><error>40028:text too long</error>"
                                "<error_code>400</error_code></hash>";
    QTest::newRow("200 with a body") << 200 << QByteArray("<ok/>") << QByteArray("<ok/>") << 0;
    QTest::newRow("400 with an error document: code 0, whole body")
            << 400 << errorDoc << errorDoc << 0;
    QTest::newRow("500 with a body") << 500 << QByteArray("<e/>") << QByteArray("<e/>") << 0;
    // An empty 200 leaves both the buffer "old" and the code 77 that setRecvBuffer() put there.
    QTest::newRow("200 empty: request untouched") << 200 << QByteArray() << QByteArray("old") << 77;
    // Empty client errors map into the client's own codes: 401 to 204, 404 to 203, 400 to 302.
    QTest::newRow("401 empty: authentication required") << 401 << QByteArray() << QByteArray() << 204;
    QTest::newRow("404 empty: content not found") << 404 << QByteArray() << QByteArray() << 203;
    QTest::newRow("400 empty: invalid operation") << 400 << QByteArray() << QByteArray() << 302;
    // A server error without a body is its HTTP status: the network layer's own numbers for
    // them (401 to 403, 499) are the service's statuses 401 to 403 in the client's code space.
    QTest::newRow("500 empty: the status") << 500 << QByteArray() << QByteArray() << 500;
    QTest::newRow("501 empty: the status") << 501 << QByteArray() << QByteArray() << 501;
    QTest::newRow("503 empty: the status") << 503 << QByteArray() << QByteArray() << 503;
    QTest::newRow("505 empty: the status") << 505 << QByteArray() << QByteArray() << 505;
}

void TestTransport::replyRules()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, expectedBody);
    QFETCH(int, expectedCode);

    // The handler captures the row's values by reference; it runs only while this test waits, when
    // they are still alive.
    server->setHandler([&](const TestHttpServer::Request &) { return Response{status, body}; });
    TestRequest request(server->baseUrl() + "/statuses/update.xml");
    request.setRecvBuffer("old", 77);
    request.sign(Protocol::GET);
    auto spy = send("ProtocolReply", request);
    QVERIFY(spy->wait());
    QCOMPARE(spy->count(), 1);
    QCOMPARE(request.recvBuffer, expectedBody);
    QCOMPARE(request.getErrorCode(), expectedCode);
}

void TestTransport::tokenExchangeErrorCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("401 empty: authentication required") << 401 << QByteArray() << 204;
    QTest::newRow("400 empty: invalid operation") << 400 << QByteArray() << 302;
    QTest::newRow("500 empty: the status") << 500 << QByteArray() << 500;
    QTest::newRow("503 empty: the status") << 503 << QByteArray() << 503;
    // Unlike the transport's replyRules, a 500 with a body is still reported as 500 here.
    QTest::newRow("500 with a body: the status") << 500 << QByteArray("<e/>") << 500;
}

// The token exchange reads no error documents: every failure, with a body or not, is the code
// of the exchange, in the same space as the transport's.
void TestTransport::tokenExchangeErrorCodes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, expectedCode);

    server->setHandler([&](const TestHttpServer::Request &) { return Response{status, body}; });
    // The environment variable points the exchange at the local server.
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    QNetworkAccessManager manager;
    OAuthTwitter oauth;
    oauth.setNetworkAccessManager(&manager);
    QSignalSpy failed(&oauth, &OAuthTwitter::authorizeXAuthError);
    QSignalSpy finished(&oauth, &OAuthTwitter::authorizeXAuthFinished);
    oauth.authorizeXAuth("u", "p");
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().first().toInt(), expectedCode);
    // A failure never emits the finished signal as well.
    QCOMPARE(finished.count(), 0);
}

void TestTransport::networkFailures_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("expectedCode");
    // A port with nothing listening gives code 1; a name under the .invalid domain never resolves
    // and gives code 3.
    QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/x.xml").arg(TestHttpServer::closedPort())
                             << 1;
    QTest::newRow("unknown host") << QStringLiteral("http://no-such-host.invalid/x.xml") << 3;
}

void TestTransport::networkFailures()
{
    QFETCH(QString, url);
    QFETCH(int, expectedCode);
    TestRequest request(url);
    // The buffer starts as "old" so the test shows a failure clears it.
    request.setRecvBuffer("old", 0);
    request.sign(Protocol::GET);
    auto spy = send("ProtocolFailure", request);
    QVERIFY(spy->wait(20000));
    QCOMPARE(request.recvBuffer, QByteArray());
    QCOMPARE(request.getErrorCode(), expectedCode);
}

void TestTransport::sameNameTwiceAnswersOnlyTheSecond()
{
    TestRequest first(server->baseUrl() + "/first.xml");
    TestRequest second(server->baseUrl() + "/second.xml");
    auto firstSpy = send("ProtocolSame", first);
    auto secondSpy = send("ProtocolSame", second);
    QVERIFY(secondSpy->wait());
    // Without this wait, a late answer to the replaced session could arrive after the counts below
    // were read.
    QTest::qWait(100); // let anything still travelling for the first one arrive
    QCOMPARE(firstSpy->count(), 0);
    QCOMPARE(secondSpy->count(), 1);
    QCOMPARE(first.recvBuffer, QByteArray());
    QCOMPARE(second.recvBuffer, QByteArray("<ok/>"));
    QCOMPARE(sessionCount(), 1);
}

void TestTransport::disconnectSessionAbandonsEverything()
{
    server->setHandler([](const TestHttpServer::Request &) {
        Response r;
        // With answer false the server takes the request and never replies, so all three exchanges
        // stay open.
        r.answer = false;
        return r;
    });
    TestRequest a(server->baseUrl() + "/a.xml"), b(server->baseUrl() + "/b.xml"),
            c(server->baseUrl() + "/c.xml");
    auto spyA = send("ProtocolA", a);
    auto spyB = send("ProtocolB", b);
    auto spyC = send("ProtocolC", c);
    // Waits until all three requests have reached the server, so disconnecting interrupts live
    // exchanges.
    QTRY_COMPARE(server->requests.size(), 3);
    QCOMPARE(sessionCount(), 3);

    KeloSession::disconnectSession();
    QCOMPARE(sessionCount(), 0);
    server.reset(); // the server goes away: the exchanges would now end with an error
    QTest::qWait(100);
    // Spies and codes all zero show that the abandoned exchanges reported nothing to their
    // requests.
    QCOMPARE(spyA->count() + spyB->count() + spyC->count(), 0);
    QCOMPARE(a.getErrorCode() + b.getErrorCode() + c.getErrorCode(), 0);
}

void TestTransport::destroyUnknownNameDoesNothing()
{
    TestRequest request(server->baseUrl() + "/x.xml");
    auto spy = send("ProtocolKnown", request);
    // Destroying a name with no session leaves the other session counted and still answered.
    KeloSession::destroySession("ProtocolUnknown");
    QCOMPARE(sessionCount(), 1);
    QVERIFY(spy->wait());
    QCOMPARE(spy->count(), 1);
}

void TestTransport::sessionDestroyedFromItsOwnSignal()
{
    // The facade destroys the session, and may start another of the same name, from inside
    // the session's own finishedRecv().
    TestRequest first(server->baseUrl() + "/first.xml");
    TestRequest second(server->baseUrl() + "/second.xml");
    KeloSession *session = KeloSession::createSession("ProtocolChain");
    int answered = 0;
    // Both lambdas capture answered and second by reference; the first replaces its own session
    // while its signal is being delivered.
    connect(session, &KeloSession::finishedRecv, this, [&] {
        ++answered;
        KeloSession::destroySession("ProtocolChain");
        KeloSession *next = KeloSession::createSession("ProtocolChain");
        connect(next, &KeloSession::finishedRecv, this, [&] {
            ++answered;
            KeloSession::destroySession("ProtocolChain");
        });
        next->sendRequest(&second);
    });
    session->sendRequest(&first);
    // Reaching 2 shows the session created inside the handler sent and was answered.
    QTRY_COMPARE(answered, 2);
    QCOMPARE(second.recvBuffer, QByteArray("<ok/>"));
    QCOMPARE(sessionCount(), 0);
}

void TestTransport::upload()
{
    TestRequest request(server->baseUrl() + "/statuses/upload.xml");
    request.addItem("status", "hello");
    request.addItem("keep", "1");
    // Two items share the name "status"; the expected query below keeps only keep=1.
    request.addItem("status", "again");
    request.setHttpRequestType(HttpCommunicator::HttpRequestTypePost);
    const QByteArray body = "--B\r\nContent-Disposition: form-data; name=\"pic\"\r\n\r\n\x89PNG\0\x01\r\n--B--\r\n";
    request.setPostData(QByteArray(body.constData(), body.size()));
    request.sign(Protocol::POST);
    // Boundary and upload flag are static settings made before sending.
    Protocol::setBoundary("multipart/form-data; boundary=B");
    Protocol::setIsUploadPic(true);

    auto spy = send("ProtocolUpload", request);
    // Checked before waiting: the flag is already cleared by the send itself.
    QVERIFY(!Protocol::getIsUploadPic());
    QVERIFY(spy->wait());
    const TestHttpServer::Request &got = server->requests.first();
    QCOMPARE(got.method, QByteArray("POST"));
    QCOMPARE(got.headers.value("content-type"), QByteArray("multipart/form-data; boundary=B"));
    QCOMPARE(got.query(), QByteArray("keep=1"));
    QCOMPARE(got.body, request.getPostData());
}

void TestTransport::sessionEndTakesItsConnection_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("destroyed from its own signal") << QStringLiteral("destroy");
    QTest::newRow("abandoned") << QStringLiteral("abandon");
    QTest::newRow("replaced by a session of its name") << QStringLiteral("replace");
}

void TestTransport::sessionEndTakesItsConnection()
{
    // A connection holds its last exchange: the reply and the posted body (a picture upload).
    QFETCH(QString, ending);
    TestRequest request(server->baseUrl() + "/statuses/upload.xml");
    request.setHttpRequestType(HttpCommunicator::HttpRequestTypePost);
    // A body of 1 << 20 = 1048576 bytes, so a Connection still holding it would be a large leak.
    request.setPostData(QByteArray(1 << 20, 'p'));
    KeloSession *session = KeloSession::createSession("ProtocolUpload");
    // QPointer turns null once the Connection object is deleted, which is what each ending must
    // bring about.
    QPointer<Connection> connection = connectionOf("ProtocolUpload");
    QVERIFY(connection);
    bool answered = false;
    connect(session, &KeloSession::finishedRecv, this, [&] {
        answered = true;
        if (ending == "destroy")
            KeloSession::destroySession("ProtocolUpload");
    });
    session->sendRequest(&request);
    QTRY_VERIFY(answered);
    if (ending == "abandon")
        KeloSession::abandonSession("ProtocolUpload");
    if (ending == "replace")
        KeloSession::createSession("ProtocolUpload");
    QTRY_VERIFY(connection.isNull());
    // A replacing session has its own connection, hence one left; the other endings leave none.
    QCOMPARE(connectionCount(), ending == "replace" ? 1 : 0);
}

void TestTransport::timeOut()
{
    // 200 ms against a server that never answers gives code 4 well inside the 10000 ms wait.
    ReplyTimeout::setInterval(200);
    server->setHandler([](const TestHttpServer::Request &) {
        Response r;
        r.answer = false;
        return r;
    });
    TestRequest request(server->baseUrl() + "/slow.xml");
    request.setRecvBuffer("old", 0);
    auto spy = send("ProtocolSlow", request);
    QVERIFY(spy->wait(10000));
    QCOMPARE(spy->count(), 1);
    QCOMPARE(request.recvBuffer, QByteArray());
    QCOMPARE(request.getErrorCode(), 4);
}

void TestTransport::replyBodyLimit_data()
{
    QTest::addColumn<bool>("endless");
    QTest::addColumn<qint64>("declaredLength");
    QTest::addColumn<int>("expectedCode");
    const qint64 limit = HttpCommunicator::maxReplyBody;
    // The rows sit on either side of maxReplyBody: exactly the limit is kept with code 0, one byte
    // past a declared length, or a stream with no length, ends with code 298.
    QTest::newRow("a body of exactly the limit is kept") << false << limit << 0;
    QTest::newRow("no length, never ends: cut off") << true << qint64(0) << 298;
    QTest::newRow("declared past the limit: cut off") << true << limit + 1 << 298;
}

void TestTransport::replyBodyLimit()
{
    QFETCH(bool, endless);
    QFETCH(qint64, declaredLength);
    QFETCH(int, expectedCode);
    server->setHandler([&](const TestHttpServer::Request &) {
        Response r;
        r.endless = endless;
        r.declaredLength = declaredLength;
        // Only the finite row builds a body, of declaredLength 'x' bytes; the endless ones stream
        // from the server.
        if (!endless)
            r.body = QByteArray(int(declaredLength), 'x');
        return r;
    });
    TestRequest request(server->baseUrl() + "/endless.xml");
    request.setRecvBuffer("old", 0);
    auto spy = send("ProtocolEndless", request);
    QVERIFY(spy->wait(20000));
    QCOMPARE(request.getErrorCode(), expectedCode);
    if (expectedCode != 0) {
        QCOMPARE(request.recvBuffer, QByteArray());
        // The exchange is over: once the hang-up has reached it, the server sends no more.
        QTest::qWait(100);
        // Two readings 300 ms apart that agree show the server has stopped sending, so the client
        // hung up.
        const qint64 sent = server->streamedBytes;
        QTest::qWait(300);
        QCOMPARE(server->streamedBytes, sent);
        // Staying under twice the limit shows the cut-off came near the limit and not after an
        // unbounded read.
        QVERIFY2(sent < 2 * HttpCommunicator::maxReplyBody, QByteArray::number(sent));
    } else {
        QCOMPARE(request.recvBuffer.size(), declaredLength);
    }
    QCOMPARE(spy->count(), 1);
}

void TestTransport::unknownRequestTypeIsNotSent()
{
    TestRequest request(server->baseUrl() + "/x.xml");
    // Type 7 is outside the 0 to 4 used above.
    request.setHttpRequestType(7);
    request.setRecvBuffer("old", 0);
    auto spy = send("ProtocolOdd", request);
    // The failure is reported later, from the event loop, as code 302, and no request reaches the
    // server.
    QCOMPARE(spy->count(), 0); // never from inside sendRequest
    QVERIFY(spy->wait());
    QCOMPARE(request.recvBuffer, QByteArray());
    QCOMPARE(request.getErrorCode(), 302);
    QCOMPARE(server->requests.size(), 0);
}

void TestTransport::baseStringMethodIsResetAfterSending()
{
    TestRequest request(server->baseUrl() + "/x.xml");
    request.setBaseStringMethod(Protocol::TEXT);
    auto spy = send("ProtocolReset", request);
    // Checked right after sendRequest(), before any answer: sending alone puts the method back to
    // NONE.
    QCOMPARE(request.getBaseStringMethod(), Protocol::NONE);
    QVERIFY(spy->wait());
}

void TestTransport::secondSendOnOneSessionUsesTheSecondRequest()
{
    TestRequest first(server->baseUrl() + "/first.xml");
    TestRequest second(server->baseUrl() + "/second.xml");
    // The body echoes the path, so each request's buffer shows which one was sent.
    server->setHandler([](const TestHttpServer::Request &r) { return Response{200, r.path()}; });
    KeloSession *session = KeloSession::createSession("ProtocolTwice");
    QSignalSpy spy(session, &KeloSession::finishedRecv);
    session->sendRequest(&first);
    session->sendRequest(&second);
    // One signal and only the second buffer filled show the second send replaced the first on the
    // same session.
    QVERIFY(spy.wait());
    QTest::qWait(100);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(second.recvBuffer, QByteArray("/second.xml"));
    QCOMPARE(first.recvBuffer, QByteArray());
}

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
