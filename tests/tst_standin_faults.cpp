// The stand-in injects faults on request, at start (--fault) or through its admin path, for
// every request or a number of them, for every path or one.

#include "standinclient.h"

#include <QNetworkProxy>
#include <QtTest>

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

private:
    StandinReply home();

    StandinProcess m_standin;
    QScopedPointer<StandinClient> m_client;
};

namespace {

const QString homePath = QStringLiteral("/statuses/friends_timeline.xml");
const StandinClient::Items homePage{{"count", "0"}, {"page", "1"}, {"max_id", "0"},
                                    {"since_id", "0"}};

bool wellFormed(const QByteArray &body)
{
    StandinNode root;
    return StandinNode::parse(body, &root);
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
    QVERIFY(m_client->login(QStringLiteral("marco"), QStringLiteral("marco2010")));
}

void TestStandinFaults::cleanup()
{
    QCOMPARE(m_client->admin("DELETE", QStringLiteral("/_admin/fault")).status, 200);
}

void TestStandinFaults::eachFaultReachesTheClient_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("error");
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
    const QByteArray normal = home().body;
    QVERIFY(wellFormed(normal));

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
        QVERIFY(normal.startsWith(reply.body));
        QVERIFY(!wellFormed(reply.body));
    } else if (body == QLatin1String("not xml")) {
        QVERIFY(!reply.body.isEmpty());
        QVERIFY(!wellFormed(reply.body));
    } else {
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
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "delay:3000,count=1").status,
             200);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QUrl url = m_client->url(homePath, homePage);
    QNetworkRequest request(url);
    request.setRawHeader("Authorization",
                         m_client->authorization("GET", url, StandinClient::PlainValues,
                                                 QDateTime::currentSecsSinceEpoch()));
    request.setTransferTimeout(200);
    QNetworkReply *impatient = manager.get(request);
    QVERIFY(QSignalSpy(impatient, &QNetworkReply::finished).wait(30000));
    QCOMPARE(impatient->error(), QNetworkReply::OperationCanceledError);
    delete impatient;

    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "delay:300,count=1").status,
             200);
    const StandinReply patient = home();
    QCOMPARE(patient.status, 200);
    QVERIFY(wellFormed(patient.body));
}

void TestStandinFaults::countLimitsTheFault()
{
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "500,count=2").status, 200);
    QCOMPARE(home().status, 500);
    QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body,
             QByteArray("500,count=1\n"));
    QCOMPARE(home().status, 500);
    QCOMPARE(home().status, 200);
    QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body, QByteArray());
}

void TestStandinFaults::pathLimitsTheFault()
{
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"),
                             "error:40018,path=/statuses/mentions.xml")
                 .status,
             200);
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
    QVERIFY2(standin.start({QStringLiteral("--fault"), QStringLiteral("drop,count=1"),
                            QStringLiteral("--fault"),
                            QStringLiteral("not-xml,path=/statuses/counts.xml")}),
             qPrintable(standin.errorText()));
    StandinClient client(standin.baseUrl());
    // The first request of all, the token exchange itself, is dropped.
    const StandinReply dropped = client.exchangeToken(QStringLiteral("marco"),
                                                      QStringLiteral("marco2010"));
    QCOMPARE(dropped.error, QNetworkReply::RemoteHostClosedError);
    QVERIFY(client.login(QStringLiteral("marco"), QStringLiteral("marco2010")));
    QCOMPARE(client.get(homePath, homePage).status, 200);
    const StandinReply counts = client.get(QStringLiteral("/statuses/counts.xml"), {{"ids", "1"}});
    QCOMPARE(counts.status, 200);
    QVERIFY(!wellFormed(counts.body));
}

void TestStandinFaults::badPlansAreRefused()
{
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), "cut,count=1").status, 200);
    for (const QByteArray &plan : {QByteArray("explode"), QByteArray("delay:soon"),
                                   QByteArray("drop,count=0"), QByteArray("500,path=relative")}) {
        QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"), plan).status, 400);
        QCOMPARE(m_client->admin("GET", QStringLiteral("/_admin/fault")).body,
                 QByteArray("cut,count=1\n"));
    }

    StandinProcess standin;
    QVERIFY(!standin.start({QStringLiteral("--fault"), QStringLiteral("explode")}));
    QVERIFY2(standin.errorText().contains(QStringLiteral("unknown fault")),
             qPrintable(standin.errorText()));
}

void TestStandinFaults::faultsAreLogged()
{
    QCOMPARE(m_client->admin("DELETE", QStringLiteral("/_admin/log")).status, 200);
    QCOMPARE(m_client->admin("POST", QStringLiteral("/_admin/fault"),
                             "drop,count=1;error:40018,count=1")
                 .status,
             200);
    QCOMPARE(home().error, QNetworkReply::RemoteHostClosedError);
    QCOMPARE(home().status, 400);
    QCOMPARE(home().status, 200);
    const QList<QByteArray> lines =
        m_client->admin("GET", QStringLiteral("/_admin/log")).body.trimmed().split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).endsWith("status=- fault=drop"), lines.at(0).constData());
    QVERIFY2(lines.at(1).endsWith("status=400 fault=error:40018"), lines.at(1).constData());
    QVERIFY2(lines.at(2).contains("signature=ok") && lines.at(2).endsWith("status=200"),
             lines.at(2).constData());
}

QTEST_GUILESS_MAIN(TestStandinFaults)
#include "tst_standin_faults.moc"
