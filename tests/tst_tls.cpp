#include "kelosession.h"
#include "oauthtwitter.h"
#include "testrequest.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

QString tlsData(const QString &name)
{
    return QStringLiteral(KELOTUVO_TEST_DATA "/tls/") + name;
}

QByteArray readTlsData(const QString &name)
{
    QFile file(tlsData(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback server that answers every request with a token pair. With a certificate it speaks
// TLS on every connection; without one it speaks plain HTTP. It keeps every byte it reads as
// its sockets give them: for TLS, what arrived inside the encryption, after the handshake.
class LoopbackServer : public QTcpServer
{
public:
    explicit LoopbackServer(const QString &certificate)
    {
        if (!certificate.isEmpty()) {
            m_certificate = QSslCertificate(readTlsData(certificate + ".pem"));
            m_key = QSslKey(readTlsData(certificate + ".key"), QSsl::Ec);
        }
        listen(QHostAddress::LocalHost, 0);
    }

    bool isReady() const { return isListening() && (m_certificate.isNull() == m_key.isNull()); }
    bool speaksTls() const { return !m_certificate.isNull(); }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    QByteArray received;
    static constexpr char answer[] = "oauth_token=T&oauth_token_secret=S&user_id=1";

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        connect(socket, &QSslSocket::readyRead, this, [this, socket] {
            received += socket->readAll();
            // A plain server answers whatever arrives, as it would a request it cannot read.
            if (speaksTls() && !received.contains("\r\n\r\n"))
                return;
            const QByteArray body(answer);
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        if (!speaksTls())
            return;
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

constexpr char token[] = "access-token-of-anna";
constexpr char password[] = "password-of-anna";

} // namespace

// The client talks to an https service through Qt's TLS: a certificate that verifies carries
// the exchange; one that does not (an unknown CA, another name) or a server without TLS ends
// it with code 6 before anything of the request has left the client.
class TestTls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void transport_data();
    void transport();
    void tokenExchange_data();
    void tokenExchange();

private:
    // Trusts the test CA, or not, for the exchanges that follow.
    void trustTestCa(bool trusted);
    // What the server must have seen of the exchange, for the row's expected code.
    void verifyWhatTheServerSaw(int expectedCode, const QByteArray &secret);

    QSslConfiguration m_default;
    std::unique_ptr<LoopbackServer> m_server;
};

void TestTls::initTestCase()
{
    QVERIFY2(QSslSocket::supportsSsl(),
             qPrintable("Qt finds no TLS library; it was built against "
                        + QSslSocket::sslLibraryBuildVersionString()));
    m_default = QSslConfiguration::defaultConfiguration();
}

void TestTls::init()
{
    QFETCH(QString, certificate);
    QFETCH(bool, trusted);
    m_server = std::make_unique<LoopbackServer>(certificate);
    QVERIFY(m_server->isReady());
    trustTestCa(trusted);
}

void TestTls::cleanup()
{
    KeloSession::disconnectSession();
    QSslConfiguration::setDefaultConfiguration(m_default);
    m_server.reset();
}

void TestTls::trustTestCa(bool trusted)
{
    QSslConfiguration configuration = m_default;
    if (trusted) {
        const QList<QSslCertificate> ca = QSslCertificate::fromPath(tlsData("ca.pem"));
        QCOMPARE(ca.size(), 1);
        configuration.addCaCertificates(ca);
    }
    QSslConfiguration::setDefaultConfiguration(configuration);
}

void TestTls::verifyWhatTheServerSaw(int expectedCode, const QByteArray &secret)
{
    if (expectedCode == 0) {
        QVERIFY(m_server->received.contains(secret));
        return;
    }
    // Nothing of the request left the client: a TLS server read nothing after the handshake,
    // and a plain one received only the opening of a TLS handshake.
    if (m_server->speaksTls()) {
        QCOMPARE(m_server->received, QByteArray());
    } else {
        QVERIFY(m_server->received.startsWith("\x16\x03"));
        QVERIFY(!m_server->received.contains(secret));
        QVERIFY(!m_server->received.contains("HTTP/1.1"));
    }
}

void TestTls::transport_data()
{
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("trusted CA, name matches") << "server" << true << 0;
    QTest::newRow("CA not trusted: refused") << "server" << false << 6;
    QTest::newRow("another name: refused") << "wrongname" << true << 6;
    QTest::newRow("server without TLS: refused") << QString() << true << 6;
}

void TestTls::transport()
{
    QFETCH(int, expectedCode);
    TestRequest request(m_server->baseUrl() + "/statuses/mentions.xml");
    request.addItem("count", "3");
    request.setXouthAuthentication(token, "token-secret");
    request.sign(Protocol::GET);
    request.setRecvBuffer("old", 77);

    KeloSession *session = KeloSession::createSession("ProtocolMentions");
    QSignalSpy answered(session, &KeloSession::finishedRecv);
    session->sendRequest(&request);
    QVERIFY(answered.wait(20000));
    QCOMPARE(request.getErrorCode(), expectedCode);
    QCOMPARE(request.recvBuffer,
             expectedCode == 0 ? QByteArray(LoopbackServer::answer) : QByteArray());
    verifyWhatTheServerSaw(expectedCode, token);
}

void TestTls::tokenExchange_data()
{
    transport_data();
}

void TestTls::tokenExchange()
{
    QFETCH(int, expectedCode);
    qputenv("KELOTUVO_API_BASE", m_server->baseUrl().toUtf8());
    QNetworkAccessManager manager;
    OAuthTwitter oauth;
    oauth.setNetworkAccessManager(&manager);
    QSignalSpy finished(&oauth, &OAuthTwitter::authorizeXAuthFinished);
    QSignalSpy failed(&oauth, &OAuthTwitter::authorizeXAuthError);
    oauth.authorizeXAuth("anna", password);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count() + failed.count(), 1, 20000);

    if (expectedCode == 0) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(oauth.oauthToken(), QByteArray("T"));
        QCOMPARE(oauth.oauthTokenSecret(), QByteArray("S"));
        QVERIFY(m_server->received.startsWith("POST /oauth/access_token?x_auth_username=anna&"));
    } else {
        QCOMPARE(failed.first().first().toInt(), expectedCode);
    }
    verifyWhatTheServerSaw(expectedCode, password);
}

QTEST_GUILESS_MAIN(TestTls)
#include "tst_tls.moc"
