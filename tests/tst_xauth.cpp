/*
 * Tests OAuthTwitter's exchange of a username and password for a token pair, against a local HTTP
 * server. The server records each request and answers through a handler that each test sets. init
 * points the client at that server through the KELOTUVO_API_BASE environment variable and gives it
 * a fresh network manager. The signature in each recorded request is checked against one rebuilt
 * here from what actually arrived. Other tests cover pulling tokens out of a reply body, which of
 * two running exchanges gets to report, and the error code reported for each kind of failure.
 */
#include "oauthtwitter.h"
#include "replytimeout.h"
#include "testhttpserver.h"

#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Response = TestHttpServer::Response;

namespace {

// Splits an Authorization header into names and values. It skips the six leading characters "OAuth
// ", cuts each comma-separated pair at '=', and drops the quotes around the value. For OAuth
// a="1",b="2" it gives a→1 and b→2, with the values still percent-encoded. Pairs must be joined by
// a bare comma, or the space becomes part of the next name.
QMap<QByteArray, QByteArray> headerFields(const QByteArray &header)
{
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray &pair : header.mid(6).split(',')) {
        const int eq = pair.indexOf('=');
        fields.insert(pair.left(eq), pair.mid(eq + 2, pair.size() - eq - 3));
    }
    return fields;
}

// The signature the service expects, rebuilt from the request as received: the base string
// takes every query value in the form it travelled in.
QByteArray expectedSignature(const TestHttpServer::Request &request, const QByteArray &host,
                             const QByteArray &tokenSecret)
{
    const auto fields = headerFields(request.headers.value("authorization"));
    // The query is used as received, still percent-encoded, and each name=value element is
    // percent-encoded once more below, as the base string needs.
    QList<QByteArray> elements = request.query().split('&');
    // Only these header parameters join the base string, and each only when the header carries it.
    // oauth_signature itself is never included.
    for (const QByteArray &name : {"oauth_consumer_key", "oauth_token", "oauth_signature_method",
                                   "oauth_timestamp", "oauth_nonce", "oauth_version"}) {
        if (fields.contains(name))
            elements.append(name + '=' + fields.value(name));
    }
    // Sorting the joined name=value strings byte by byte puts them in name order.
    std::sort(elements.begin(), elements.end());
    QByteArrayList encoded;
    for (const QByteArray &element : elements)
        encoded.append(element.toPercentEncoding());
    // The base string is the method, the encoded URL and the encoded parameter list, joined by
    // '&'. The list itself is joined by an encoded '&', that is %26.
    const QByteArray base = "POST&" + QByteArray("http://" + host + request.path()).toPercentEncoding()
            + '&' + encoded.join("%26");
    // The HMAC-SHA1 key is a fixed first part joined by '&' to the token secret, which is empty
    // for a password exchange. The digest is Base64-encoded and then percent-encoded, the form the
    // header carries.
    return QMessageAuthenticationCode::hash(base, "3f9a0c5e7b21d846a0e9c3b5d7f1e248&" + tokenSecret,
                                            QCryptographicHash::Sha1)
            .toBase64().toPercentEncoding();
}

} // namespace

class TestXAuth : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exchangeSendsSignedCredentials();
    void parseTokens_data();
    void parseTokens();
    void laterExchangeCarriesTheConsumerKeyAlone();
    void newerExchangeSupersedesARunningOne();
    void failures_data();
    void failures();

private:
    // Created afresh in init for every test.
    std::unique_ptr<TestHttpServer> server;
    std::unique_ptr<QNetworkAccessManager> manager;
    std::unique_ptr<OAuthTwitter> oauth;
};

void TestXAuth::init()
{
    server = std::make_unique<TestHttpServer>();
    // The base address is set before the client is created, so the first exchange already goes to
    // the local server.
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    manager = std::make_unique<QNetworkAccessManager>();
    oauth = std::make_unique<OAuthTwitter>();
    oauth->setNetworkAccessManager(manager.get());
}

void TestXAuth::cleanup()
{
    // Torn down client first, then manager, then server, so the client never outlives the manager
    // it was handed.
    oauth.reset();
    manager.reset();
    server.reset();
    // Puts back the 30000 ms time-out that the silent-server case lowers to 200 ms.
    ReplyTimeout::setInterval(30000);
}

void TestXAuth::exchangeSendsSignedCredentials()
{
    server->setHandler([](const TestHttpServer::Request &) {
        // The token holds an encoded '+', which shows later that the stored token keeps the
        // percent-encoding it arrived with.
        return Response{200, "oauth_token=tok%2B1&user_id=1404376560&oauth_token_secret=sec1"};
    });
    QSignalSpy finished(oauth.get(), &OAuthTwitter::authorizeXAuthFinished);
    QSignalSpy failed(oauth.get(), &OAuthTwitter::authorizeXAuthError);
    // A non-ASCII username containing a space, and a password containing '&', test how the
    // credentials are encoded.
    oauth->authorizeXAuth(QString::fromUtf8("张三 x"), "p&ss!");
    QVERIFY(finished.wait());

    const TestHttpServer::Request &got = server->requests.first();
    QCOMPARE(got.method, QByteArray("POST"));
    QCOMPARE(got.path(), QByteArray("/oauth/access_token"));
    // The credentials travel in the query as UTF-8 percent-encoding. The password's '&' is escaped
    // as %26, '!' is left as it is, and the body stays empty.
    QCOMPARE(got.query(), QByteArray("x_auth_username=%E5%BC%A0%E4%B8%89%20x"
                                     "&x_auth_password=p%26ss!&x_auth_mode=client_auth"));
    QCOMPARE(got.body, QByteArray());
    const auto fields = headerFields(got.headers.value("authorization"));
    // No token is sent, so the signature must match one keyed with an empty token secret.
    QVERIFY(!fields.contains("oauth_token"));
    QCOMPARE(fields.value("oauth_signature"),
             expectedSignature(got, "127.0.0.1", QByteArray()));

    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 0);
    // The finished signal carries the raw reply body unchanged.
    QCOMPARE(finished.first().first().toByteArray(),
             QByteArray("oauth_token=tok%2B1&user_id=1404376560&oauth_token_secret=sec1"));
    QCOMPARE(oauth->oauthToken(), QByteArray("tok%2B1"));
    QCOMPARE(oauth->oauthTokenSecret(), QByteArray("sec1"));
}

void TestXAuth::parseTokens_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("secret");
    QTest::newRow("usual order") << QByteArray("oauth_token=a&oauth_token_secret=b&user_id=7")
                                 << QByteArray("a") << QByteArray("b");
    // The order of the pairs does not matter, and values are stored without decoding: '+' and %3D
    // stay as written.
    QTest::newRow("secret first, id between")
            << QByteArray("oauth_token_secret=b%3D&user_id=7&oauth_token=a+c")
            << QByteArray("a+c") << QByteArray("b%3D");
    // A reply with neither pair clears both, instead of keeping the earlier values.
    QTest::newRow("missing pairs empty both") << QByteArray("<hash><error>x</error></hash>")
                                              << QByteArray() << QByteArray();
}

void TestXAuth::parseTokens()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, secret);
    // Both start non-empty, so a missing pair shows up as a cleared value.
    oauth->setOAuthToken("old");
    oauth->setOAuthTokenSecret("old");
    oauth->parseTokens(body);
    QCOMPARE(oauth->oauthToken(), token);
    QCOMPARE(oauth->oauthTokenSecret(), secret);
}

// A password exchange proves the consumer and the user's password, nothing else: the pair an
// earlier exchange (another user, or an account removed since) left behind must not sign it.
void TestXAuth::laterExchangeCarriesTheConsumerKeyAlone()
{
    server->setHandler([](const TestHttpServer::Request &) {
        return Response{200, "oauth_token=T1&oauth_token_secret=S1&user_id=1"};
    });
    QSignalSpy finished(oauth.get(), &OAuthTwitter::authorizeXAuthFinished);
    oauth->authorizeXAuth("u", "p");
    QVERIFY(finished.wait());
    // This exchange starts after the first has stored T1 and S1 in the client. Its header must
    // still carry no token, and its signature must be keyed without S1.
    oauth->authorizeXAuth("u", "p");
    QVERIFY(finished.wait());

    const TestHttpServer::Request &second = server->requests.at(1);
    const auto fields = headerFields(second.headers.value("authorization"));
    QVERIFY(!fields.contains("oauth_token"));
    QCOMPARE(fields.value("oauth_signature"), expectedSignature(second, "127.0.0.1", ""));
    // The second reply's token, also T1, is what ends up stored.
    QCOMPARE(oauth->oauthToken(), QByteArray("T1"));
}

void TestXAuth::newerExchangeSupersedesARunningOne()
{
    // The server echoes the first query pair, the username element, back as the token, so the
    // stored token shows which exchange won.
    server->setHandler([](const TestHttpServer::Request &request) {
        Response r{200, "oauth_token=" + request.query().left(request.query().indexOf('&'))
                                + "&oauth_token_secret=s"};
        if (request.query().contains("first"))
            r.delayMs = 300; // the older exchange would answer last
        return r;
    });
    QSignalSpy finished(oauth.get(), &OAuthTwitter::authorizeXAuthFinished);
    QSignalSpy failed(oauth.get(), &OAuthTwitter::authorizeXAuthError);
    oauth->authorizeXAuth("first", "p");
    // Waits until the first request has reached the server, so both exchanges are running at once.
    QTRY_COMPARE(server->requests.size(), 1);
    oauth->authorizeXAuth("second", "p");
    QVERIFY(finished.wait());
    // Leaves time for the first reply, delayed by 300 ms, to arrive. It must emit nothing and must
    // not replace the token.
    QTest::qWait(500);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(oauth->oauthToken(), QByteArray("x_auth_username=second"));
}

void TestXAuth::failures_data()
{
    QTest::addColumn<int>("kind"); // 0 wrong password, 1 refused, 2 silent, 3 endless
    QTest::addColumn<int>("code");
    QTest::newRow("wrong password: HTTP 401") << 0 << 204;
    QTest::newRow("refused") << 1 << 1;
    QTest::newRow("time-out") << 2 << 4;
    QTest::newRow("an answer that never ends: cut off") << 3 << 298;
}

void TestXAuth::failures()
{
    QFETCH(int, kind);
    QFETCH(int, code);
    if (kind == 0)
        server->setHandler([](const TestHttpServer::Request &) { return Response{401, ""}; });
    if (kind == 1)
        qputenv("KELOTUVO_API_BASE", QByteArray("http://127.0.0.1:")
                 + QByteArray::number(TestHttpServer::closedPort()));
    if (kind == 2) {
        // A short time-out, so the case of a server that never answers ends quickly.
        ReplyTimeout::setInterval(200);
        server->setHandler([](const TestHttpServer::Request &) {
            Response r;
            r.answer = false;
            return r;
        });
    }
    if (kind == 3) {
        server->setHandler([](const TestHttpServer::Request &) {
            Response r;
            // The server keeps the reply going without end, so the client has to cut it off and
            // report an error.
            r.endless = true;
            return r;
        });
    }
    // A failed exchange must leave the earlier token in place.
    oauth->setOAuthToken("keep");
    oauth->setOAuthTokenSecret("keep");
    QSignalSpy finished(oauth.get(), &OAuthTwitter::authorizeXAuthFinished);
    QSignalSpy failed(oauth.get(), &OAuthTwitter::authorizeXAuthError);
    oauth->authorizeXAuth("u", "wrong");
    // A generous wait that covers the time-out cases.
    QVERIFY(failed.wait(10000));
    // A short extra wait, so a second error signal would be counted if one came.
    QTest::qWait(50);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toInt(), code);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(oauth->oauthToken(), QByteArray("keep"));
}

QTEST_GUILESS_MAIN(TestXAuth)
#include "tst_xauth.moc"
