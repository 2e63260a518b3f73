/*
 * Tests how requests are signed through TestRequest and Protocol: percent-encoding of query
 * values, the signature base string for each HTTP method and base-string method, HMAC-SHA1 against
 * fixed digests, and the Authorization header made by `sign()`. The expected signatures are
 * computed here independently with QMessageAuthenticationCode. The key is the consumer secret
 * below joined by '&' to the token secret. Two helpers parse the header back into ordered
 * name/value pairs. The tests use them to check pair order and to rebuild the signature from the
 * header's own timestamp and nonce.
 */
#include "testrequest.h"

#include <QMessageAuthenticationCode>
#include <QtTest>

namespace {

// Expected signatures are keyed with this value, so these tests pass only while the request signs
// with the same consumer secret.
const QByteArray secret = "3faf32df0ab18007c06a27445e7faae4";

// The pairs of an Authorization header, in order.
QList<QPair<QByteArray, QByteArray> > headerPairs(const QByteArray &header)
{
    QList<QPair<QByteArray, QByteArray> > pairs;
    // Anything without the "OAuth " prefix yields an empty list, so the comparisons in the tests
    // fail rather than crash.
    if (!header.startsWith("OAuth "))
        return pairs;
    // mid(6) skips the prefix. Splitting on ',' means a value holding a raw comma would be cut
    // into two pairs.
    for (const QByteArray &pair : header.mid(6).split(',')) {
        const int eq = pair.indexOf('=');
        QByteArray value = pair.mid(eq + 1);
        // Quotes are stripped only when a value both starts and ends with one and is at least two
        // bytes long.
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        pairs.append(qMakePair(pair.left(eq), value));
    }
    return pairs;
}

QByteArray pairValue(const QList<QPair<QByteArray, QByteArray> > &pairs, const QByteArray &name)
{
    // The first pair with the name wins. An absent name gives a null QByteArray, which equals the
    // empty token of the tokenless header row.
    for (const auto &pair : pairs) {
        if (pair.first == name)
            return pair.second;
    }
    return QByteArray();
}

} // namespace

class TestSigning : public QObject
{
    Q_OBJECT
private slots:
    void urlForm_data();
    void urlForm();
    void baseString_data();
    void baseString();
    void baseStringOrdersWholeElements();
    void hmac_data();
    void hmac();
    void signatureKey_data();
    void signatureKey();
    void header_data();
    void header();
    void twoSignaturesDifferOnlyInNonceAndSignature();
    void nonceAndTimestamp();
};

void TestSigning::urlForm_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QByteArray>("encoded");
    // urlForm keeps unreserved characters and the listed punctuation. It encodes '%', '&', '=' and
    // '#', and writes non-ASCII text as percent-encoded UTF-8 bytes. An already encoded "%20" is
    // encoded again, so its '%' becomes "%25".
    QTest::newRow("blank") << "a b" << QByteArray("a%20b");
    QTest::newRow("kept punctuation") << "!$'()*+,;:@/?" << QByteArray("!$'()*+,;:@/?");
    QTest::newRow("unreserved") << "Az09-._~" << QByteArray("Az09-._~");
    QTest::newRow("delimiters") << "%&=#" << QByteArray("%25%26%3D%23");
    QTest::newRow("non-ASCII") << QString::fromUtf8("中") << QByteArray("%E4%B8%AD");
    QTest::newRow("pre-encoded text") << "a%20b" << QByteArray("a%2520b");
}

void TestSigning::urlForm()
{
    QFETCH(QString, plain);
    QFETCH(QByteArray, encoded);
    QCOMPARE(UrlQuery::urlForm(plain), encoded);

    // The URL keeps the bytes exactly, and gives the plain text back.
    QUrl url("http://h/p");
    UrlQuery::addQueryItem(url, "first", "1");
    UrlQuery::addQueryItem(url, "v", plain);
    QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), "first=1&v=" + encoded);
    QCOMPARE(UrlQuery::encodedQueryItems(url).last().second, encoded);
    QCOMPARE(UrlQuery::queryItems(url).last().second, plain);
}

void TestSigning::baseString_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("items"); // name, value, name, value...
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("baseStringMethod");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArray>("expected");

    // The oauth parameters appear already sorted and encoded once, with '=' as %3D and '&' as %26.
    // oauth_token falls between timestamp and version.
    const QByteArray oauthTail = "oauth_consumer_key%3D3085527164%26oauth_nonce%3DNONCE"
                                 "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1300000000"
                                 "%26oauth_version%3D1.0";
    const QByteArray withToken = "oauth_consumer_key%3D3085527164%26oauth_nonce%3DNONCE"
                                 "%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1300000000"
                                 "%26oauth_token%3DTOK%26oauth_version%3D1.0";

    QTest::newRow("no query, no token: five oauth elements")
            << "http://api.example/statuses/upload.xml" << QStringList()
            << int(Protocol::POST) << int(Protocol::TEXTWITHPIC) << QByteArray()
            << "POST&http%3A%2F%2Fapi.example%2Fstatuses%2Fupload.xml&" + oauthTail;
    // The port 8470 is dropped from the URL in the base string.
    QTest::newRow("port left out, token included")
            << "http://127.0.0.1:8470/account/verify_credentials.xml" << QStringList()
            << int(Protocol::GET) << int(Protocol::NONE) << QByteArray("TOK")
            << "GET&http%3A%2F%2F127.0.0.1%2Faccount%2Fverify_credentials.xml&" + withToken;
    // The comma is kept by urlForm, encoded to %2C for the value, then to %252C when the whole
    // parameter string is encoded. zoom sorts after the oauth elements.
    QTest::newRow("NONE encodes the URL form once more")
            << "http://api.example/location/base/get_map_image.xml"
            << QStringList{"center_coordinates", "116.4,39.9", "zoom", "13"}
            << int(Protocol::GET) << int(Protocol::NONE) << QByteArray("TOK")
            << "GET&http%3A%2F%2Fapi.example%2Flocation%2Fbase%2Fget_map_image.xml&"
               "center_coordinates%3D116.4%252C39.9%26" + withToken + "%26zoom%3D13";
    // TEXT starts from the URL form: 中 becomes %E4%B8%AD, and the whole-string encoding turns each
    // '%' into %25.
    QTest::newRow("TEXT takes the URL form")
            << "http://api.example/users/search.xml" << QStringList{"q", QString::fromUtf8("中")}
            << int(Protocol::GET) << int(Protocol::TEXT) << QByteArray("TOK")
            << "GET&http%3A%2F%2Fapi.example%2Fusers%2Fsearch.xml&" + withToken
               + "%26q%3D%25E4%25B8%25AD";
    // NONE adds one more layer than TEXT, so each %25 becomes %2525.
    QTest::newRow("NONE on a non-ASCII value")
            << "http://api.example/users/search.xml" << QStringList{"q", QString::fromUtf8("中")}
            << int(Protocol::GET) << int(Protocol::NONE) << QByteArray("TOK")
            << "GET&http%3A%2F%2Fapi.example%2Fusers%2Fsearch.xml&" + withToken
               + "%26q%3D%2525E4%2525B8%2525AD";
    // "a%20b" has URL form a%2520b, and the whole-string pass gives a%252520b.
    QTest::newRow("TEXT keeps a pre-encoded post text in its URL form")
            << "http://api.example/statuses/update.xml" << QStringList{"status", "a%20b"}
            << int(Protocol::POST) << int(Protocol::TEXT) << QByteArray("TOK")
            << "POST&http%3A%2F%2Fapi.example%2Fstatuses%2Fupdate.xml&" + withToken
               + "%26status%3Da%252520b";
    // The ":id" in the path is not replaced by the id item. Its ':' is only encoded to %3A, and
    // id=123 sorts before the oauth elements.
    QTest::newRow("DELETE keeps :id literal")
            << "http://api.example/direct_messages/destroy/:id.xml" << QStringList{"id", "123"}
            << int(Protocol::DELETE) << int(Protocol::NONE) << QByteArray("TOK")
            << "DELETE&http%3A%2F%2Fapi.example%2Fdirect_messages%2Fdestroy%2F%3Aid.xml&id%3D123%26"
               + withToken;
    QTest::newRow("PUT")
            << "http://api.example/p" << QStringList()
            << int(Protocol::PUT) << int(Protocol::NONE) << QByteArray()
            << "PUT&http%3A%2F%2Fapi.example%2Fp&" + oauthTail;
}

void TestSigning::baseString()
{
    QFETCH(QString, url);
    QFETCH(QStringList, items);
    QFETCH(int, method);
    QFETCH(int, baseStringMethod);
    QFETCH(QByteArray, token);
    QFETCH(QByteArray, expected);

    TestRequest request(url);
    // Items are read in name/value pairs; an odd trailing name is ignored.
    for (int i = 0; i + 1 < items.size(); i += 2)
        request.addItem(items[i], items[i + 1]);
    // The token secret takes no part in the base string, so any value serves here.
    request.setXouthAuthentication(token, "SECRET");
    request.setBaseStringMethod(Protocol::BaseStringMethod(baseStringMethod));
    // A fixed timestamp and nonce make the base string reproducible.
    QCOMPARE(request.generateSignatureBase(request.url, Protocol::HttpMethod(method),
                                           "1300000000", "NONCE"),
             expected);
}

void TestSigning::baseStringOrdersWholeElements()
{
    // "comment=" sorts before "comment_ori=" because "=" is below "_", and a byte above 0x7F
    // sorts after every ASCII byte.
    TestRequest request("http://api.example/statuses/comment.xml");
    // The items are added out of order so the test shows that sorting takes place.
    request.addItem("comment_ori", "0");
    request.addItem("comment", "z");
    request.addItem("id", "5");
    request.setBaseStringMethod(Protocol::TEXT);
    const QByteArray base = request.generateSignatureBase(request.url, Protocol::POST, "1", "N");
    const int comment = base.indexOf("comment%3Dz");
    const int commentOri = base.indexOf("comment_ori%3D0");
    QVERIFY(comment > 0);
    QVERIFY(commentOri > comment);
    QVERIFY(base.indexOf("id%3D5") > commentOri);
    // The last element must not be followed by an encoded separator.
    QVERIFY(!base.endsWith("%26"));
}

void TestSigning::hmac_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("RFC 2202 case 1") << QByteArray(20, '\x0b') << QByteArray("Hi There")
                                     << QByteArray("b617318655057264e28bc0b6fb378c8ef146be00");
    QTest::newRow("RFC 2202 case 2") << QByteArray("Jefe")
                                     << QByteArray("what do ya want for nothing?")
                                     << QByteArray("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    QTest::newRow("RFC 2202 case 3") << QByteArray(20, '\xaa') << QByteArray(50, '\xdd')
                                     << QByteArray("125d7342b9ac11cd91a39af48aa17b4f63f175d3");
    QTest::newRow("RFC 2202 case 6, key longer than a block")
            << QByteArray(80, '\xaa')
            << QByteArray("Test Using Larger Than Block-Size Key - Hash Key First")
            << QByteArray("aa4ae5e15272d00e95705637ce8a3b55ed402112");
    // Key sizes of 63, 64 and 65 bytes straddle the 64-byte SHA-1 block, where longer keys are
    // hashed first and shorter ones padded. Qt's own HMAC supplies the expected digest.
    for (int size : {63, 64, 65}) {
        const QByteArray key(size, 'k');
        QTest::newRow(qPrintable(QStringLiteral("key of %1 bytes").arg(size)))
                << key << QByteArray("message")
                << QMessageAuthenticationCode::hash("message", key, QCryptographicHash::Sha1).toHex();
    }
}

void TestSigning::hmac()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, digest);
    // hmacSha1 takes the message first and the key second. Its raw digest is compared in hex.
    QCOMPARE(Protocol::hmacSha1(message, key).toHex(), digest);
}

void TestSigning::signatureKey_data()
{
    QTest::addColumn<QByteArray>("tokenSecret");
    // '%' and '&' in the token secret must go into the key as they are: the expected key joins
    // them unencoded after "secret&".
    QTest::newRow("token secret") << QByteArray("ts%&");
    QTest::newRow("no token secret: key ends in &") << QByteArray();
}

void TestSigning::signatureKey()
{
    QFETCH(QByteArray, tokenSecret);
    TestRequest request;
    request.setXouthAuthentication("TOK", tokenSecret);
    const QByteArray base = "GET&http%3A%2F%2Fh%2Fp&a%3D1";
    const QByteArray raw = QMessageAuthenticationCode::hash(base, secret + '&' + tokenSecret,
                                                            QCryptographicHash::Sha1);
    const QByteArray signature = request.generateSignatureHMACSHA1(base);
    // The signature is the raw digest in Base64, then percent-encoded.
    QCOMPARE(signature, raw.toBase64().toPercentEncoding());
    // A 20-byte SHA-1 digest takes 7 Base64 groups of 4 characters, so 28 once decoded.
    QCOMPARE(QByteArray::fromPercentEncoding(signature).size(), 28);
}

void TestSigning::header_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArrayList>("names");
    // Header pairs come in a fixed order, not sorted. With an empty token the oauth_token pair is
    // left out, which leaves six.
    QTest::newRow("with token") << QByteArray("TOK")
            << QByteArrayList{"oauth_consumer_key", "oauth_token", "oauth_signature_method",
                              "oauth_signature", "oauth_timestamp", "oauth_nonce", "oauth_version"};
    QTest::newRow("empty token: six pairs") << QByteArray()
            << QByteArrayList{"oauth_consumer_key", "oauth_signature_method", "oauth_signature",
                              "oauth_timestamp", "oauth_nonce", "oauth_version"};
}

void TestSigning::header()
{
    QFETCH(QByteArray, token);
    QFETCH(QByteArrayList, names);

    TestRequest request("http://127.0.0.1:8470/statuses/friends_timeline.xml");
    request.addItem("count", "0");
    request.addItem("page", "2");
    request.setXouthAuthentication(token, "TS");
    request.sign(Protocol::GET);
    const QByteArray header = request.getHeaders();
    // Pairs are joined by ',' alone, with no space after the prefix.
    QVERIFY(!header.mid(6).contains(' '));

    const auto pairs = headerPairs(header);
    QByteArrayList got;
    for (const auto &pair : pairs)
        got.append(pair.first);
    QCOMPARE(got, names);
    QCOMPARE(pairValue(pairs, "oauth_consumer_key"), QByteArray("3085527164"));
    QCOMPARE(pairValue(pairs, "oauth_token"), token);
    QCOMPARE(pairValue(pairs, "oauth_signature_method"), QByteArray("HMAC-SHA1"));
    QCOMPARE(pairValue(pairs, "oauth_version"), QByteArray("1.0"));

    // The signature is over the base string made with the header's own timestamp and nonce.
    const QByteArray base = request.generateSignatureBase(
            request.url, Protocol::GET, pairValue(pairs, "oauth_timestamp"),
            pairValue(pairs, "oauth_nonce"));
    // The key is the consumer secret, '&' and the token secret "TS".
    const QByteArray expected = QMessageAuthenticationCode::hash(base, secret + "&TS",
                                                                 QCryptographicHash::Sha1)
                                        .toBase64().toPercentEncoding();
    QCOMPARE(pairValue(pairs, "oauth_signature"), expected);
}

void TestSigning::twoSignaturesDifferOnlyInNonceAndSignature()
{
    TestRequest request("http://api.example/statuses/mentions.xml");
    request.addItem("count", "20");
    request.setXouthAuthentication("TOK", "TS");
    // Timestamps count whole seconds, so a pair of signings that straddles a tick is retried, up
    // to five times.
    for (int attempt = 0; attempt < 5; ++attempt) {
        request.sign(Protocol::GET);
        const auto first = headerPairs(request.getHeaders());
        request.sign(Protocol::GET);
        const auto second = headerPairs(request.getHeaders());
        if (pairValue(first, "oauth_timestamp") != pairValue(second, "oauth_timestamp"))
            continue; // crossed a second boundary between the two
        QCOMPARE(first.size(), second.size());
        for (int i = 0; i < first.size(); ++i) {
            // Within the same second, only the nonce and the signature may differ. Every other
            // pair must match in position and value.
            const bool varies = first[i].first == "oauth_nonce" || first[i].first == "oauth_signature";
            QCOMPARE(first[i].second != second[i].second, varies);
        }
        return;
    }
    // This is reached only if all five attempts crossed a second boundary.
    QFAIL("the clock moved on every attempt");
}

void TestSigning::nonceAndTimestamp()
{
    // The nonce must be 16 characters, all ASCII letters or digits.
    const QByteArray alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QByteArray nonce = Protocol::generateNonce();
    QCOMPARE(nonce.size(), 16);
    for (char c : nonce)
        QVERIFY(alphabet.contains(c));

    // The timestamp must fall between two clock reads taken around it, both ends included.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QByteArray stamp = Protocol::generateTimeStamp();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QVERIFY(stamp.toLongLong() >= before && stamp.toLongLong() <= after);
    // Round-tripping through a number rejects leading zeros, signs, spaces and any other
    // formatting.
    QCOMPARE(QByteArray::number(stamp.toLongLong()), stamp);
}

// No GUI application object is needed here, so the guiless main suffices.
QTEST_GUILESS_MAIN(TestSigning)
#include "tst_signing.moc"
