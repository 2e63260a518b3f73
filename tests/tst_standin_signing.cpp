// The stand-in checks each request's OAuth signature the way the client makes it: these tests
// sign with the helper's own implementation, then alter requests after signing.

#include "standinclient.h"

#include <QDateTime>
#include <QtTest>

class TestStandinSigning : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void helperBaseStringFollowsTheRules_data();
    void helperBaseStringFollowsTheRules();
    void correctlySignedRequestsPass_data();
    void correctlySignedRequestsPass();
    void alteredRequestsAreRefused_data();
    void alteredRequestsAreRefused();
    void tokenExchangeIssuesAWorkingToken();
    void tokenExchangeRefusesBadLogins_data();
    void tokenExchangeRefusesBadLogins();
    void secondExchangeSignedWithTheOldToken();
    void requestLogTellsWhetherTheSignatureHeld();
    void requestLogHidesSecrets();

private:
    StandinProcess m_standin;
    QByteArray m_token;
    QByteArray m_secret;
    QString m_messageId;
};

// Qt runs initTestCase before any _data function, so m_messageId is already set when the DELETE
// row is built.
void TestStandinSigning::initTestCase()
{
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorText()));
    StandinClient client(m_standin.baseUrl());
    QVERIFY(client.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    m_token = client.token();
    m_secret = client.tokenSecret();
    StandinNode messages;
    QVERIFY(StandinNode::parse(
        client.get(QStringLiteral("/direct_messages.xml"), {{"count", "1"}}).body, &messages));
    m_messageId = messages.value(QStringLiteral("direct_message/id"));
    // An empty id would turn the DELETE row into a request for a message that does not exist.
    QVERIFY(!m_messageId.isEmpty());
}

// The worked examples of the signing rules, so that the helper is anchored to the rules and
// not only to the stand-in.
void TestStandinSigning::helperBaseStringFollowsTheRules_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("urlFormValues");
    QTest::addColumn<QByteArray>("expectedPart");

    // Each row gives a URL and a value mode, and the fragment the base string must contain. With
    // text values the URL's %E4 shows as %25E4 (encoded once by the base string); with plain
    // values it shows as %2525E4, one level more.
    QTest::newRow("comma strict-encoded again with plain values")
        << "http://h/p?center_coordinates=116.4%2C39.9" << false
        << QByteArray("center_coordinates%3D116.4%252C39.9");
    QTest::newRow("non-ASCII in URL form with text values")
        << "http://h/p?q=%E4%B8%AD" << true << QByteArray("q%3D%25E4%25B8%25AD");
    QTest::newRow("non-ASCII strict-encoded again with plain values")
        << "http://h/p?q=%E4%B8%AD" << false << QByteArray("q%3D%2525E4%2525B8%2525AD");
    QTest::newRow("pre-encoded text keeps its escapes escaped")
        << "http://h/p?status=a%2520b" << true << QByteArray("status%3Da%252520b");
    // The query lists comment_ori first, so the expected order can only come from sorting.
    QTest::newRow("whole elements sorted: comment before comment_ori")
        << "http://h/p?comment_ori=0&comment=x" << true
        << QByteArray("comment%3Dx%26comment_ori%3D0");
    // The URL has port 8470, and the expected prefix, "GET&" plus the encoded scheme, host and
    // path, has none.
    QTest::newRow("no port in the base string")
        << "http://127.0.0.1:8470/statuses/public_timeline.xml?count=20" << false
        << QByteArray("GET&http%3A%2F%2F127.0.0.1%2Fstatuses%2Fpublic_timeline.xml&count%3D20");
}

void TestStandinSigning::helperBaseStringFollowsTheRules()
{
    QFETCH(QString, url);
    QFETCH(bool, urlFormValues);
    QFETCH(QByteArray, expectedPart);
    // oauth_version is passed as an extra signing item, as in real signing; only the fragment is
    // checked, so it does not affect the result.
    const QByteArray base = StandinClient::baseString(
        "GET", QUrl(url, QUrl::StrictMode),
        urlFormValues ? StandinClient::UrlFormValues : StandinClient::PlainValues,
        {{"oauth_version", "1.0"}});
    // A substring check is used, so items outside the fragment do not matter; the full base string
    // is printed on failure.
    QVERIFY2(base.contains(expectedPart), base.constData());
}

// The rows cover GET, POST and DELETE, an empty query, non-ASCII, every reserved character, a
// comma, and pre-encoded text, each under the value mode its path expects.
void TestStandinSigning::correctlySignedRequestsPass_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<StandinClient::Items>("items");
    QTest::addColumn<bool>("urlFormValues");

    QTest::newRow("home timeline, plain values")
        << QByteArray("GET") << "/statuses/friends_timeline.xml"
        << StandinClient::Items{{"count", "0"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}}
        << false;
    QTest::newRow("no query at all")
        << QByteArray("GET") << "/account/verify_credentials.xml" << StandinClient::Items{}
        << false;
    QTest::newRow("profile by a Chinese screen name, text values")
        << QByteArray("GET") << "/users/show.xml"
        << StandinClient::Items{{"screen_name", QStringLiteral("李丽丽")}} << true;
    // The q value holds %, #, & and = among others; client.url must escape them so that they
    // arrive as one value and are signed as one.
    QTest::newRow("search with every reserved character")
        << QByteArray("GET") << "/statuses/search.xml"
        << StandinClient::Items{{"q", "a b!*'();:@&=+$,/?#[]%"}, {"page", "1"}, {"count", "5"},
                                {"base_app", "0"}}
        << true;
    QTest::newRow("user timeline naming a user, text values")
        << QByteArray("GET") << "/statuses/user_timeline.xml"
        << StandinClient::Items{{"count", "5"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"},
                                {"base_app", "0"}, {"feature", "0"}, {"screen_name", "Anna_Berg"}}
        << true;
    QTest::newRow("user timeline of oneself, plain values")
        << QByteArray("GET") << "/statuses/user_timeline.xml"
        << StandinClient::Items{{"count", "5"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"},
                                {"base_app", "0"}, {"feature", "0"}}
        << false;
    QTest::newRow("geocoder, plain values")
        << QByteArray("GET") << "/geocoder/rgc/2.0"
        << StandinClient::Items{{"lat", "39.9042"}, {"long", "116.407"}, {"output", "xml"},
                                {"lg", "chi"}, {"referer", "127.0.0.1"},
                                {"token", "5d2e8b7a19c04f63b8e1a7d3c6f90b24"}, {"isShifted", "0"}}
        << false;
    QTest::newRow("map centre with a comma, plain values")
        << QByteArray("GET") << "/location/base/get_map_image.xml"
        << StandinClient::Items{{"center_coordinates", "116.407,39.9042"}, {"zoom", "13"},
                                {"size", "460x240"}}
        << false;
    QTest::newRow("pre-encoded post text, text values")
        << QByteArray("POST") << "/statuses/update.xml"
        << StandinClient::Items{{"status", StandinClient::preEncoded(QStringLiteral("签名 a+b & c"))}}
        << true;
    QTest::newRow("counter reset by POST")
        << QByteArray("POST") << "/statuses/reset_count.xml"
        << StandinClient::Items{{"type", "3"}} << false;
    QTest::newRow("message deleted by DELETE")
        << QByteArray("DELETE") << "/direct_messages/destroy/:id.xml"
        << StandinClient::Items{{"id", m_messageId}} << false;
}

void TestStandinSigning::correctlySignedRequestsPass()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(StandinClient::Items, items);
    QFETCH(bool, urlFormValues);
    StandinClient client(m_standin.baseUrl());
    client.setToken(m_token, m_secret);
    const QUrl url = client.url(path, items);
    const StandinReply reply = client.send(
        verb, url,
        client.authorization(verb, url,
                             urlFormValues ? StandinClient::UrlFormValues
                                           : StandinClient::PlainValues,
                             QDateTime::currentSecsSinceEpoch()));
    QVERIFY2(reply.status == 200, reply.body.constData());
    StandinNode root;
    // Even a passing reply must be a body that parses.
    QVERIFY(StandinNode::parse(reply.body, &root));
}

// Row names are matched against literal strings in the test, so a name that matches no branch
// leaves the request unaltered and fails as a 200 instead of a 401.
void TestStandinSigning::alteredRequestsAreRefused_data()
{
    QTest::addColumn<QString>("alteration");
    for (const char *name :
         {"value changed after signing", "item added after signing", "path changed after signing",
          "verb changed after signing", "wrong token secret", "unknown token", "no token",
          "timestamp 20 minutes old", "timestamp 20 minutes ahead", "no header",
          "other consumer key",
          "plain values where the kind signs text", "text values where the kind signs plain"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// The baseline is a correctly signed GET search with a non-ASCII query under text values. Some
// alterations change the inputs before signing (token, timestamp, value mode, path); the rest
// change the URL, verb or header after signing, so the signature no longer fits.
void TestStandinSigning::alteredRequestsAreRefused()
{
    QFETCH(QString, alteration);
    StandinClient client(m_standin.baseUrl());
    client.setToken(m_token, m_secret);
    QByteArray verb = "GET";
    QString path = QStringLiteral("/statuses/search.xml");
    StandinClient::Items items{{"q", QStringLiteral("熊猫")}, {"page", "1"}};
    StandinClient::BaseString base = StandinClient::UrlFormValues;
    qint64 timestamp = QDateTime::currentSecsSinceEpoch();
    if (alteration == QLatin1String("wrong token secret"))
        client.setToken(m_token, "0123456789abcdef0123456789abcdef");
    else if (alteration == QLatin1String("unknown token"))
        client.setToken("0123456789abcdef0123456789abcdef", m_secret);
    else if (alteration == QLatin1String("no token"))
        client.setToken(QByteArray(), QByteArray());
    else if (alteration == QLatin1String("timestamp 20 minutes old"))
        timestamp -= 20 * 60;
    else if (alteration == QLatin1String("timestamp 20 minutes ahead"))
        timestamp += 20 * 60;
    else if (alteration == QLatin1String("plain values where the kind signs text"))
        base = StandinClient::PlainValues;
    // This row switches to a path signed with plain values and a comma-joined value, while the
    // mode stays UrlFormValues.
    if (alteration == QLatin1String("text values where the kind signs plain")) {
        path = QStringLiteral("/statuses/counts.xml");
        items = {{"ids", "3512345600001,3512345600002"}};
    }

    QUrl url = client.url(path, items);
    // The header is computed once here; any change to the URL below is sent without signing again.
    QByteArray header = client.authorization(verb, url, base, timestamp);
    if (alteration == QLatin1String("value changed after signing"))
        url = client.url(path, {{"q", QStringLiteral("熊猫猫")}, {"page", "1"}});
    else if (alteration == QLatin1String("item added after signing"))
        url = client.url(path, items + StandinClient::Items{{"count", "50"}});
    else if (alteration == QLatin1String("path changed after signing"))
        url = client.url(QStringLiteral("/users/search.xml"), items);
    else if (alteration == QLatin1String("verb changed after signing"))
        header = client.authorization("POST", url, base, timestamp);
    else if (alteration == QLatin1String("no header"))
        header.clear();
    else if (alteration == QLatin1String("other consumer key"))
        header.replace("oauth_consumer_key=\"3085527164\"", "oauth_consumer_key=\"3085527165\"");

    const StandinReply reply = client.send(verb, url, header);
    // Every refusal is a 401 with an XML body whose request field is the path without its query.
    QCOMPARE(reply.status, 401);
    StandinNode root;
    QVERIFY(StandinNode::parse(reply.body, &root));
    QCOMPARE(root.value(QStringLiteral("error_code")), QStringLiteral("401"));
    QCOMPARE(root.value(QStringLiteral("request")), url.path());
}

// The token exchange answers with form text: lowercase hex token and secret, then a numeric user
// id, and the anchored regex rejects any extra field.
void TestStandinSigning::tokenExchangeIssuesAWorkingToken()
{
    StandinClient client(m_standin.baseUrl());
    // The name is given capitalised here and in lower case below, and both must yield the same
    // token.
    const StandinReply reply =
        client.exchangeToken(QStringLiteral("Anna"), QStringLiteral("anna2010"));
    QCOMPARE(reply.status, 200);
    QVERIFY2(QRegularExpression(QStringLiteral("^oauth_token=[0-9a-f]+&oauth_token_secret=[0-9a-f]+"
                                               "&user_id=[0-9]+$"))
                 .match(QString::fromLatin1(reply.body))
                 .hasMatch(),
             reply.body.constData());

    // The client uses the token from the exchange right away, and the account it names must match
    // the exchange's user id.
    const StandinReply me = client.get(QStringLiteral("/account/verify_credentials.xml"));
    QCOMPARE(me.status, 200);
    StandinNode user;
    QVERIFY(StandinNode::parse(me.body, &user));
    QCOMPARE(user.value(QStringLiteral("id")), client.userId());
    QCOMPARE(user.value(QStringLiteral("screen_name")), QStringLiteral("Anna_Berg"));

    // The same login always gets the same pair, so a client keeps its login across restarts.
    const QByteArray first = client.token();
    StandinClient again(m_standin.baseUrl());
    QVERIFY(again.login(QStringLiteral("anna"), QStringLiteral("anna2010")));
    QCOMPARE(again.token(), first);
}

void TestStandinSigning::tokenExchangeRefusesBadLogins_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::newRow("wrong password") << "wei" << "wei2011" << 401;
    QTest::newRow("unknown user") << "nobody" << "wei2010" << 401;
    // A name with non-ASCII characters, a space, a plus and an exclamation mark tests form
    // encoding of the login itself.
    QTest::newRow("non-ASCII unknown user") << QStringLiteral("王 伟+!") << "wei2010" << 401;
    QTest::newRow("empty password") << "wei" << "" << 401;
}

void TestStandinSigning::tokenExchangeRefusesBadLogins()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, status);
    m_standin.baseUrl();
    StandinClient client(m_standin.baseUrl());
    // The log is cleared first so that it holds only this exchange.
    QVERIFY(client.admin("DELETE", QStringLiteral("/_admin/log")).status == 200);
    const StandinReply reply = client.exchangeToken(user, password);
    QCOMPARE(reply.status, status);
    // A refused exchange must not leave a token in the client.
    QVERIFY(client.token().isEmpty());
    // The login was refused, not the signature.
    const QByteArray log = client.admin("GET", QStringLiteral("/_admin/log")).body;
    // signature=ok with status=401 shows the request was signed correctly and only the credentials
    // failed.
    QVERIFY2(log.contains("POST /oauth/access_token?") && log.contains("signature=ok status=401"),
             log.constData());
}

// The second login is signed with the first login's token, and afterwards the client must act as
// the second account.
void TestStandinSigning::secondExchangeSignedWithTheOldToken()
{
    StandinClient client(m_standin.baseUrl());
    QVERIFY(client.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    QVERIFY(client.login(QStringLiteral("lili"), QStringLiteral("lili2010")));
    const StandinReply me = client.get(QStringLiteral("/account/verify_credentials.xml"));
    StandinNode user;
    QVERIFY(StandinNode::parse(me.body, &user));
    QCOMPARE(user.value(QStringLiteral("screen_name")), QStringLiteral("李丽丽"));
}

// Each log line reads "VERB path?query signature=… user=… status=NNN", and a failure reason
// follows "bad:".
void TestStandinSigning::requestLogTellsWhetherTheSignatureHeld()
{
    StandinClient client(m_standin.baseUrl());
    client.setToken(m_token, m_secret);
    QCOMPARE(client.admin("DELETE", QStringLiteral("/_admin/log")).status, 200);
    QCOMPARE(client.get(QStringLiteral("/statuses/public_timeline.xml"), {{"count", "3"}}).status,
             200);
    client.setToken(m_token, "wrong");
    QCOMPARE(client.get(QStringLiteral("/statuses/mentions.xml"), {{"count", "3"}}).status, 401);

    const QList<QByteArray> lines =
        client.admin("GET", QStringLiteral("/_admin/log")).body.trimmed().split('\n');
    // The count is exactly two, so neither admin call appears among the lines counted.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith("GET /statuses/public_timeline.xml?count=3 signature=ok user=")
                 && lines.at(0).endsWith(" status=200"),
             lines.at(0).constData());
    QVERIFY2(lines.at(1).startsWith("GET /statuses/mentions.xml?count=3 signature=bad:signature")
                 && lines.at(1).endsWith(" status=401"),
             lines.at(1).constData());
}

// Whoever reads the log (the admin path, the log file) learns no password, token or signature:
// their values show as "***", the rest of each request as it came.
void TestStandinSigning::requestLogHidesSecrets()
{
    // Four logged requests: a good login, a refused login, a timeline fetch carrying oauth items
    // in its query, and a geocoder fetch carrying a token.
    StandinClient client(m_standin.baseUrl());
    QCOMPARE(client.admin("DELETE", QStringLiteral("/_admin/log")).status, 200);
    QVERIFY(client.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    QCOMPARE(client.exchangeToken(QStringLiteral("wei"), QStringLiteral("not-wei2010")).status,
             401);
    QUrl url = m_standin.baseUrl();
    url.setPath(QStringLiteral("/statuses/public_timeline.xml"));
    // The oauth items are placed in the query by hand and the request is not signed, so it is
    // refused, but its query is still logged.
    url.setQuery(QStringLiteral("count=3&oauth_token=") + QString::fromLatin1(m_token)
                 + QStringLiteral("&oauth_signature=c2lnbmVk%3D&oauth_token_secret=")
                 + QString::fromLatin1(m_secret));
    QCOMPARE(client.fetch(url).status, 401);
    url.setPath(QStringLiteral("/geocoder/rgc/2.0"));
    url.setQuery(QStringLiteral("lat=39.9&long=116.4&token=geo-key-1234"));
    // The reply is ignored; only its log line is checked.
    client.fetch(url);

    const QByteArray log = client.admin("GET", QStringLiteral("/_admin/log")).body;
    const QList<QByteArray> lines = log.trimmed().split('\n');
    // The four lines appear in the order the requests were made, so each check reads its own
    // request.
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines.at(0).contains("x_auth_username=wei&x_auth_password=***&x_auth_mode="),
             lines.at(0).constData());
    QVERIFY2(lines.at(1).contains("x_auth_password=***&"), lines.at(1).constData());
    QVERIFY2(lines.at(2).contains("?count=3&oauth_token=***&oauth_signature=***"
                                  "&oauth_token_secret=*** "),
             lines.at(2).constData());
    QVERIFY2(lines.at(3).contains("?lat=39.9&long=116.4&token=*** "),
             lines.at(3).constData());
    // Each raw value is searched for in the whole log, not just the line where it is expected.
    for (const QByteArray &secret : {QByteArray("wei2010"), m_token, m_secret,
                                     QByteArray("c2lnbmVk"), QByteArray("geo-key-1234")})
        QVERIFY2(!log.contains(secret), log.constData());
}

QTEST_GUILESS_MAIN(TestStandinSigning)
#include "tst_standin_signing.moc"
