// The stand-in injects faults on request, at start (--fault) or through its admin path, for
// every request or a number of them, for every path or one. It withstands the faults of its own
// clients: escaped paths, connections left half-sent, a stop in the middle of a request.

#include "standinclient.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QtTest>

#include <memory>
#include <vector>

// Each test runs against one server process that initTestCase starts and signs in to; cleanup
// empties the fault plan after every test function and every data row, so no plan or leftover
// count carries into the next.
class TestStandinFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void eachFaultReachesTheClient_data();
    void eachFaultReachesTheClient();
    void delayHoldsTheAnswerBack();
    void countLimitsTheFault();
    void pathLimitsTheFault();
    void faultsGivenAtStart();
    void badPlansAreRefused();
    void faultsAreLogged();
    void escapedPathsMeanTheirPlainForm();
    void ambiguousEscapesAreRefused_data();
    void ambiguousEscapesAreRefused();
    void halfSentRequestsHoldUpNobody();
    void connectionsWithoutARequestHeadAreClosed_data();
    void connectionsWithoutARequestHeadAreClosed();
    void oversizedBodyIsRefusedUnread();
    void unsignedBodyIsRefusedBeforeItIsRead_data();
    void unsignedBodyIsRefusedBeforeItIsRead();
    void stopsInTheMiddleOfADelay();

private:
    // Fetches the home timeline with the fixed query below through the signed-in client; most
    // tests use it as the ordinary request that a fault should or should not hit.
    StandinReply home();

    // Shared by every test except those that start a process of their own to pass start options or
    // to stop it.
    StandinProcess m_standin;
    // Created only in initTestCase, because the base URL is known only once the process has
    // started.
    QScopedPointer<StandinClient> m_client;
};

namespace {

const QString homePath = QStringLiteral("/statuses/friends_timeline.xml");
// Query items sent with every home timeline request, in this order.
const StandinClient::Items homePage{{"count", "0"}, {"page", "1"}, {"max_id", "0"},
                                    {"since_id", "0"}};

// Only the success of the parse matters; the parsed tree is thrown away.
bool wellFormed(const QByteArray &body)
{
    StandinNode root;
    return StandinNode::parse(body, &root);
}

// Sends a request exactly as written (a network manager would tidy its path), on a connection
// of its own; the status is 0 when no answer came.
StandinReply rawRequest(quint16 port, const QByteArray &verb, const QByteArray &target,
                        const QByteArray &body = {})
{
    StandinReply reply;
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(10000))
        return reply;
    // Content-Length is always sent, 0 for an empty body; "Connection: close" makes the server end
    // the connection after its answer, which is what ends the read loop below.
    socket.write(verb + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                 + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
                 + "\r\n\r\n" + body);
    QByteArray answer;
    // Reads until the server closes or 30 seconds pass with no data.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(30000))
        answer += socket.readAll();
    // Picks up bytes that arrived together with the close, which the loop above may have left
    // unread.
    answer += socket.readAll();
    const int headEnd = answer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return reply;
    // The status is the second space-separated field of the status line, so "HTTP/1.1 400 Bad
    // Request" gives 400; a line with no second field gives 0.
    reply.status = answer.left(answer.indexOf("\r\n")).split(' ').value(1).toInt();
    // Skips the four bytes of the blank line, so the body is everything after the head.
    reply.body = answer.mid(headEnd + 4);
    return reply;
}

} // namespace

StandinReply TestStandinFaults::home()
{
    return m_client->get(homePath, homePage);
}

void TestStandinFaults::initTestCase()
{
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorText()));
    m_client.reset(new StandinClient(m_standin.baseUrl()));
    // The service paths check a signature, so the client must hold a token before any test uses
    // home().
    QVERIFY(m_client->login(QStringLiteral("marco"), QStringLiteral("marco2010")));
}

void TestStandinFaults::cleanup()
{
    // A QCOMPARE here fails the test that just ran if its plan could not be cleared.
    QCOMPARE(m_client->admin("DELETE", QStringLiteral("/_admin/fault")).status, 200);
}

void TestStandinFaults::eachFaultReachesTheClient_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("error");
    // The body column names a check: "empty", "cut", "not xml", or "error <code> [<prefix>]",
    // where the code must equal error_code and the prefix, when given, must begin the error text.
    QTest::addColumn<QString>("body");

    QTest::newRow("500 with an XML body")
        << "500" << 500 << int(QNetworkReply::InternalServerError) << "error 500";
    QTest::newRow("500 without a body")
        << "500-empty" << 500 << int(QNetworkReply::InternalServerError) << "empty";
    QTest::newRow("dropped connection")
        << "drop" << 200 << int(QNetworkReply::RemoteHostClosedError) << "empty";
    QTest::newRow("body cut in the middle")
        << "cut" << 200 << int(QNetworkReply::RemoteHostClosedError) << "cut";
    QTest::newRow("body that is not XML") << "not-xml" << 200 << int(QNetworkReply::NoError)
                                          << "not xml";
    QTest::newRow("service detail code")
        << "error:40018" << 400 << int(QNetworkReply::ProtocolInvalidOperationError)
        << "error 400 40018";
    QTest::newRow("service status code")
        << "error:403" << 403 << int(QNetworkReply::ContentAccessDenied) << "error 403 403";
    // A plan starting with '?' is sent as the admin path's query rather than as the body; see the
    // branch where the plan is set.
    QTest::newRow("plan in the query") << "?plan=error:40013" << 400
                                       << int(QNetworkReply::ProtocolInvalidOperationError)
                                       << "error 400 40013";
}

void TestStandinFaults::eachFaultReachesTheClient()
{
    QFETCH(QString, plan);
    QFETCH(int, status);
    QFETCH(int, error);
    QFETCH(QString, body);
    // Fetched before the plan is set, so the "cut" case has a whole answer to compare its prefix
    // with.
    const QByteArray normal = home().body;
    QVERIFY(wellFormed(normal));

    // For example "?plan=error:40013" becomes the target "/_admin/fault?plan=error:40013" with no
    // body, while "drop" goes in the body of a plain POST.
    const StandinReply set = plan.startsWith(QLatin1Char('?'))
        ? m_client->admin("POST", QStringLiteral("/_admin/fault") + plan)
        : m_client->admin("POST", QStringLiteral("/_admin/fault"), plan.toUtf8());
    QCOMPARE(set.status, 200);
    const StandinReply reply = home();
    QCOMPARE(reply.status, status);
    QCOMPARE(int(reply.error), error);
    if (body == QLatin1String("empty")) {
        QVERIFY(reply.body.isEmpty());
    } else if (body == QLatin1String("cut")) {
        QVERIFY(!reply.body.isEmpty());
        QVERIFY(reply.body.size() < normal.size());
        // A cut body must be a true prefix of the normal one, not some other short text.
        QVERIFY(normal.startsWith(reply.body));
        QVERIFY(!wellFormed(reply.body));
    } else if (body == QLatin1String("not xml")) {
        QVERIFY(!reply.body.isEmpty());
        QVERIFY(!wellFormed(reply.body));
    } else {
        // "error 400 40018" splits into ["error", "400", "40018"]: index 1 is compared with
        // error_code and index 2 must begin the error text; "error 500" has only two parts, so its
        // error text goes unchecked.
        const QStringList expected = body.split(QLatin1Char(' '));
        StandinNode document;
        QVERIFY(StandinNode::parse(reply.body, &document));
        QCOMPARE(document.value(QStringLiteral("error_code")), expected.at(1));
        if (expected.size() > 2)
            QVERIFY(document.value(QStringLiteral("error")).startsWith(expected.at(2)));
    }
    // Until the plan changes, every request gets the fault.
    QCOMPARE(home().status, status);
}

// No timing is measured: a client that gives up well before the delay ends never sees an
// answer, and one that waits gets the normal answer.
void TestStandinFaults::delayHoldsTheAnswerBack()
{
    // count=1, so only the impatient request below is held back.
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "delay:3000,count=1").status,
             200);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QUrl url = m_client->url(homePath, homePage);
    QNetworkRequest request(url);
    // The request is built and signed by hand (GET, plain values, the current time) so that it can
    // carry a transfer time-out, which the client's own get does not take.
    request.setRawHeader("Authorization",
                         m_client->authorization("GET", url, StandinClient::PlainValues,
                                                 QDateTime::currentSecsSinceEpoch()));
    // 200 ms is far below the 3000 ms delay, so the manager gives up first and reports the request
    // as cancelled.
    request.setTransferTimeout(200);
    QNetworkReply *impatient = manager.get(request);
    QVERIFY(QSignalSpy(impatient, &QNetworkReply::finished).wait(30000));
    QCOMPARE(impatient->error(), QNetworkReply::OperationCanceledError);
    // Deleted only after finished, so the manager no longer uses it.
    delete impatient;

    // A delay short enough for home() to wait out, after which the normal answer must still come.
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "delay:300,count=1").status,
             200);
    const StandinReply patient = home();
    QCOMPARE(patient.status, 200);
    QVERIFY(wellFormed(patient.body));
}

void TestStandinFaults::countLimitsTheFault()
{
    // Trace: the first fault lowers the count from 2 to 1, as the plan read back shows; the second
    // uses it up, the rule disappears and the third request is answered normally.
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "500,count=2").status, 200);
    QCOMPARE(home().status, 500);
    // Reading the plan through the admin path does not use up the count, since the next home()
    // still gets 500.
    QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body,
             QByteArray("500,count=1\n"));
    QCOMPARE(home().status, 500);
    QCOMPARE(home().status, 200);
    QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body, QByteArray());
}

void TestStandinFaults::pathLimitsTheFault()
{
    // No count is given, so the rule stays in force for that one path for as long as the plan
    // holds.
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"),
                             "error:40018,path=/statuses/mentions.xml")
                 .status,
             200);
    // Two rounds show the rule is not used up and, in between, that the home path is never hit.
    for (int round = 0; round < 2; ++round) {
        const StandinReply mentions =
            m_client->get(QStringLiteral("/statuses/mentions.xml"), homePage);
        QCOMPARE(mentions.status, 400);
        StandinNode error;
        QVERIFY(StandinNode::parse(mentions.body, &error));
        QVERIFY(error.value(QStringLiteral("error")).startsWith(QStringLiteral("40018")));
        QCOMPARE(home().status, 200);
    }
}

void TestStandinFaults::faultsGivenAtStart()
{
    StandinProcess standin;
    // Two --fault options add two rules, one limited by count and one by path.
    QVERIFY2(standin.start({QStringLiteral("--fault"), QStringLiteral("drop,count=1"),
                            QStringLiteral("--fault"),
                            QStringLiteral("not-xml,path=/statuses/counts.xml")}),
             qPrintable(standin.errorText()));
    StandinClient client(standin.baseUrl());
    // The first request of all, the token exchange itself, is dropped.
    const StandinReply dropped = client.exchangeToken(QStringLiteral("marco"),
                                                      QStringLiteral("marco2010"));
    // The drop rule has count=1, so the login that follows goes through.
    QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    QVERIFY(client.login(QStringLiteral("marco"), QStringLiteral("marco2010")));
    // The not-xml rule is tied to the counts path, so the home timeline stays normal.
    QCOMPARE(client.get(homePath, homePage).status, 200);
    const StandinReply counts = client.get(QStringLiteral("/statuses/counts.xml"), {{"ids", "1"}});
    QCOMPARE(counts.status, 200);
    QVERIFY(!wellFormed(counts.body));
}

void TestStandinFaults::badPlansAreRefused()
{
    // A known plan is set first, so each refused plan can be checked to leave it untouched.
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "cut,count=1").status, 200);
    // Refused: an unknown name, a delay that is not a number, a zero count, a path not starting
    // with '/', delays of 60001 and -1, and error codes 100, 199, 304, 600, 9999 and 100000; 40018
    // and 40013 are taken elsewhere.
    for (const QByteArray &plan :
         {QByteArray("explode"), QByteArray("delay:soon"), QByteArray("drop,count=0"),
          QByteArray("500,path=relative"), QByteArray("delay:60001"), QByteArray("delay:-1"),
          QByteArray("error:100"), QByteArray("error:199"), QByteArray("error:304"),
          QByteArray("error:600"), QByteArray("error:9999"), QByteArray("error:100000")}) {
        // The plan read back after each refusal must still be the one set above.
        QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), plan).status, 400);
        QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body,
                 QByteArray("cut,count=1\n"));
    }

    // The bounds themselves are taken.
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"),
                             "delay:60000,count=1;error:200,count=1;error:599,count=1")
                 .status,
             200);

    StandinProcess standin;
    // A plan refused on the admin path also stops the process from starting, and the error text
    // says why.
    QVERIFY(!standin.start({QStringLiteral("--fault"), QStringLiteral("explode")}));
    QVERIFY2(standin.errorText().contains(QStringLiteral("unknown fault")),
             qPrintable(standin.errorText()));
    QVERIFY(!standin.start({QStringLiteral("--fault"), QStringLiteral("error:100")}));
}

void TestStandinFaults::faultsAreLogged()
{
    // The log is cleared so only the three requests below are in it; the test expects exactly
    // three lines, so the admin requests around them add none.
    QCOMPARE(m_client->admin("DELETE", QStringLiteral("/_admin/log")).status, 200);
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"),
                             "drop,count=1;error:40018,count=1")
                 .status,
             200);
    // Rules separated by ';' are used in the order given: the first request is dropped, the second
    // gets the error, the third is normal.
    QCOMPARE(home().error, QNetworkReply::RemoteHostClosedError);
    QCOMPARE(home().status, 400);
    QCOMPARE(home().status, 200);
    const QList<QByteArray> lines =
        m_client->admin("GET", QStringLiteral("/_admin/log")).body.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    // A dropped request is logged with status "-" because no answer was sent.
    QVERIFY2(lines.at(0).endsWith("status=- fault=drop"), lines.at(0).constData());
    QVERIFY2(lines.at(1).endsWith("status=400 fault=error:40018"), lines.at(1).constData());
    // The normal request's line ends with its status and, unlike the faulted ones, names no fault.
    QVERIFY2(lines.at(2).contains("signature=ok") && lines.at(2).endsWith("status=200"),
             lines.at(2).constData());
}

// An escaped character means what it stands for, so a path reaches the same answer, the same
// admin path and the same fault whether it is sent escaped or plain.
void TestStandinFaults::escapedPathsMeanTheirPlainForm()
{
    // rawRequest is used because a network manager would rewrite the escapes before sending.
    const quint16 port = m_standin.port();
    // "%5F" decodes to '_', so this sets the plan exactly as a plain "/_admin/fault" would.
    QCOMPARE(rawRequest(port, "POST", "/%5Fadmin/fault", "500,count=3").status, 200);
    QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body,
             QByteArray("500,count=3\n"));
    // Lower-case hex digits and an escaped ordinary letter ("f%61ult") decode the same way.
    QCOMPARE(rawRequest(port, "GET", "/%5fadmin/f%61ult").body, QByteArray("500,count=3\n"));

    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"),
                             "error:40018,path=/statuses/friends_timeline.xml")
                 .status,
             200);
    // The path rule matches the decoded path, so the escaped form still gets the fault.
    const StandinReply faulted = rawRequest(port, "GET", "/statuses/friends%5Ftimeline.xml");
    QCOMPARE(faulted.status, 400);
    StandinNode error;
    QVERIFY(StandinNode::parse(faulted.body, &error));
    QVERIFY(error.value(QStringLiteral("error")).startsWith(QStringLiteral("40018")));
}

// Escapes that would make the decoded path say more than the path as sent (where a segment
// ends, a control character) or that cannot be decoded are refused; they reach nothing.
void TestStandinFaults::ambiguousEscapesAreRefused_data()
{
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("escaped slash") << QByteArray("/_admin%2Ffault");
    QTest::newRow("escaped slash, small letters") << QByteArray("/_admin%2ffault");
    QTest::newRow("escaped nul") << QByteArray("/_admin/fault%00");
    QTest::newRow("escaped line feed") << QByteArray("/_admin/fault%0A");
    // Only one hex digit follows the '%'.
    QTest::newRow("escape cut short") << QByteArray("/_admin/fault%2");
    // "zz" are not hex digits.
    QTest::newRow("escape of no digits") << QByteArray("/%zz_admin/fault");
    // The refusal holds for service paths as well, not only for the admin path.
    QTest::newRow("escaped slash in a service path")
        << QByteArray("/statuses%2Ffriends_timeline.xml?count=1");
}

void TestStandinFaults::ambiguousEscapesAreRefused()
{
    QFETCH(QByteArray, target);
    // The body "drop" would become the plan if the target had reached the admin path; the last
    // check shows it did not.
    const StandinReply reply = rawRequest(m_standin.port(), "POST", target, "drop");
    QCOMPARE(reply.status, 400);
    StandinNode error;
    QVERIFY2(StandinNode::parse(reply.body, &error), reply.body.constData());
    // The refusal comes as an XML error document, not a bare status.
    QCOMPARE(error.value(QStringLiteral("error_code")), QStringLiteral("400"));
    QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body, QByteArray());
}

// Clients that send part of a request and then all but stop (a byte now and then, so that no
// read time-out frees the server of them) hold up nobody else: a request sent meanwhile is
// answered.
void TestStandinFaults::halfSentRequestsHoldUpNobody()
{
    // Fifty connections each send a request line and one header but never the blank line that ends
    // the head.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 50; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, m_standin.port());
        QVERIFY(idle.back()->waitForConnected(10000));
        idle.back()->write("GET /statuses/public_timeline.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        QVERIFY(idle.back()->waitForBytesWritten(10000));
    }
    QTimer trickle;
    // Each byte lengthens the unfinished header line, so the head never completes yet the
    // connection never falls silent.
    connect(&trickle, &QTimer::timeout, [&idle] {
        for (const auto &socket : idle)
            socket->write("X");
    });
    trickle.start(500);

    // The trickle keeps running while this request is made and answered.
    const StandinReply reply = home();
    QCOMPARE(reply.status, 200);
    QVERIFY(wellFormed(reply.body));
    // The server has not closed any of the half-sent connections in this time; it just served the
    // home request alongside them.
    for (const auto &socket : idle)
        QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
}

// A connection gets a few seconds for each request head: one that sends its head a byte at a
// time, or that stays idle after an answer, is closed then, however often it sends a byte; the
// others are answered meanwhile.
void TestStandinFaults::connectionsWithoutARequestHeadAreClosed_data()
{
    // false sends an unfinished head a byte at a time; true answers one full request on a
    // kept-alive connection and then stays silent.
    QTest::addColumn<bool>("answeredFirst");

    QTest::newRow("head sent a byte at a time") << false;
    QTest::newRow("kept alive, idle after an answer") << true;
}

void TestStandinFaults::connectionsWithoutARequestHeadAreClosed()
{
    QFETCH(bool, answeredFirst);
    std::vector<std::unique_ptr<QTcpSocket>> slow;
    for (int i = 0; i < 20; ++i) {
        slow.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket &socket = *slow.back();
        socket.connectToHost(QHostAddress::LocalHost, m_standin.port());
        QVERIFY(socket.waitForConnected(10000));
        if (answeredFirst) {
            socket.write("GET /images/pic/d1/thumbnail.png HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QByteArray answer;
            // Reads only until the head of the answer has arrived.
            while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(30000))
                answer += socket.readAll();
            QVERIFY2(answer.startsWith("HTTP/1.1 200 "), answer.constData());
            // The answer must not announce a close, so the later close can only come from the time
            // limit on the next head.
            QVERIFY(!answer.toLower().contains("connection: close"));
        } else {
            socket.write("GET /statuses/public_timeline.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        }
    }
    QTimer trickle;
    // In the answered case nothing is written; bytes go only to connections that are still open.
    connect(&trickle, &QTimer::timeout, [&slow, answeredFirst] {
        for (const auto &socket : slow) {
            if (!answeredFirst && socket->state() == QAbstractSocket::ConnectedState)
                socket->write("X");
        }
    });
    trickle.start(200);

    // Another client is served while the twenty slow connections are pending.
    QCOMPARE(home().status, 200);
    for (const auto &socket : slow)
        QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QAbstractSocket::UnconnectedState, 60000);
    // Closing them leaves the server still serving.
    QCOMPARE(home().status, 200);
}

// A body past what any request needs (a picture upload is the largest) is refused as announced,
// before the stand-in takes in any of it.
void TestStandinFaults::oversizedBodyIsRefusedUnread()
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_standin.port());
    QVERIFY(socket.waitForConnected(10000));
    // 40000000 bytes are announced but none are sent.
    socket.write("POST /statuses/upload.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Content-Type: application/octet-stream\r\nContent-Length: 40000000\r\n\r\n");
    QByteArray answer;
    // Waits only for the status line, which is all the check needs.
    while (!answer.contains("\r\n") && socket.waitForReadyRead(30000))
        answer += socket.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 413 "), answer.constData());
}

// The signature is checked on the head of a request: a picture post whose signature does not
// hold is refused while its client is still sending the body, which is never read.
void TestStandinFaults::unsignedBodyIsRefusedBeforeItIsRead_data()
{
    QTest::addColumn<bool>("signedRequest");
    // Text the log line of the refused request must contain.
    QTest::addColumn<QByteArray>("logged");

    QTest::newRow("no signature") << false << QByteArray("signature=missing status=401");
    // The logged status is not checked here; the answer on the wire must still be 401.
    QTest::newRow("altered signature") << true << QByteArray("signature=bad");
}

void TestStandinFaults::unsignedBodyIsRefusedBeforeItIsRead()
{
    QFETCH(bool, signedRequest);
    QFETCH(QByteArray, logged);
    QCOMPARE(m_client->admin("DELETE", QStringLiteral("/_admin/log")).status, 200);
    QByteArray authorization;
    if (signedRequest) {
        // Signed for another path than the one it is sent to.
        const QUrl other = m_client->url(QStringLiteral("/statuses/update.xml"), {});
        // Signed as a POST to update.xml, so the signature is well formed but does not match the
        // upload path.
        authorization = "Authorization: "
            + m_client->authorization("POST", other, StandinClient::UrlFormValues,
                                      QDateTime::currentSecsSinceEpoch())
            + "\r\n";
    }
    // 31 MiB is 32505856 bytes; the test expects 401, so this size passes the size check that
    // refuses 40000000, while only 64 KiB (65536 bytes) are actually sent.
    const int announced = 31 * 1024 * 1024;
    const QByteArray firstPart(64 * 1024, 'p');

    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_standin.port());
    QVERIFY(socket.waitForConnected(10000));
    socket.write("POST /statuses/upload.xml HTTP/1.1\r\nHost: 127.0.0.1\r\n" + authorization
                 + "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: "
                 + QByteArray::number(announced) + "\r\n\r\n" + firstPart);
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(30000))
        answer += socket.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 401 "), answer.constData());
    // The server closes the connection instead of waiting for the rest of the announced body.
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 30000);

    const QByteArray log = m_client->admin("GET", QStringLiteral("/_admin/log")).body;
    // The log must begin with this upload request and hold the expected signature text.
    QVERIFY2(log.startsWith("POST /statuses/upload.xml ") && log.contains(logged),
             log.constData());
}

// A stop asked for while a request waits out a long delay ends the stand-in at once, not when
// the delay is over.
void TestStandinFaults::stopsInTheMiddleOfADelay()
{
    StandinProcess standin;
    // 60000 ms, the largest delay the plan accepts, for the first request only.
    QVERIFY2(standin.start({QStringLiteral("--fault"), QStringLiteral("delay:60000,count=1")}),
             qPrintable(standin.errorText()));
    StandinClient client(standin.baseUrl());
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    // A public path, asked for without a signature.
    QUrl url = standin.baseUrl();
    url.setPath(QStringLiteral("/statuses/public_timeline.xml"));
    // The reply is still pending when the process stops; the scoped pointer deletes it on exit.
    QScopedPointer<QNetworkReply> delayed(manager.get(QNetworkRequest(url)));
    // The rule is used up when the request reaches it.
    QTRY_COMPARE_WITH_TIMEOUT(client.admin("GET", QStringLiteral("/_admin/fault")).body,
                              QByteArray(), 30000);
    // The admin polls above were answered while the delayed request waited, and stop must return
    // well before that delay ends.
    QVERIFY(standin.stop());
}

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestStandinFaults)
#include "tst_standin_faults.moc"
