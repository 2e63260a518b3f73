/*
 * Runs the service's XML reply handlers over documents, from fixtures or built in place, through
 * runXmlHandler. It checks the code each handler returns and the records it fills. The code is the
 * service's error or detail code, 200 when nothing marks an error, or ParseXMLError when the
 * reader cannot finish. List handlers append heap records to a caller's list, and the Records
 * helper frees them. The tests cover the error rules every error-reading handler shares,
 * XmlHandlerError's result fields, cut-off and malformed replies, refused document type and entity
 * declarations, bounded nesting and ten-megabyte replies.
 */
#include "kelotuvomodelcommon.h"
#include "statushandlers.h"
#include "testdata.h"
#include "userhandlers.h"
#include "xmlhandlererror.h"
#include "xmlparse.h"

#include <QNetworkReply>
#include <QPointer>
#include <QtTest>

namespace {

// A result list that deletes its records, as the receiving model would.
template <typename T>
struct Records : QList<T *>
{
    // Deletes every pointer still in the list when the test ends, so a record the handler appended
    // is freed exactly once, here.
    ~Records() { qDeleteAll(*this); }
};

// Runs every handler that reads the service's error documents over one document.
QMap<QString, int> codesOfErrorReadingHandlers(const QByteArray &doc)
{
    // Keyed by handler name, so a failing check can name the handler that disagreed. Each handler
    // has its own target, so one handler's records cannot affect another's code.
    QMap<QString, int> codes;
    // Takes the handler by rvalue reference so a freshly built temporary can be passed straight in
    // and run at once.
    auto run = [&](const char *name, XmlReplyHandler &&handler) {
        codes.insert(QLatin1String(name), runXmlHandler(handler, doc));
    };
    Records<FriendsTimelineItem> friends;
    Records<MentionItem> mentions;
    Records<UserTimelineItem> userPosts;
    Records<PublicTimelineItem> publicPosts;
    Records<StatusShowItem> found, topic;
    Records<CommentsItem> comments;
    Records<UserProfile> users;
    Records<MessageItem> messages, friendList;
    Records<StatusCountsItem> counts;
    Records<MyTrendTopicItem> trends;
    // Handlers for a single result fill a stack object instead of a list.
    StatusShowItem post;
    UserProfile profile;
    UnreadCountItem unread;
    QStringList hotTopics;
    GeoResultItem place;

    run("Error", XmlHandlerError());
    run("FriendMessage", XmlHandlerFriendMessage(&friends));
    run("Mention", XmlHandlerMention(&mentions));
    run("UserTimeline", XmlHandlerUserTimeline(&userPosts));
    run("PublicTimeline", XmlHandlerPublicTimeline(&publicPosts));
    run("StatusShow", XmlHandlerStatusShow(&post));
    run("SearchBlog", XmlHandlerSearchBlog(&found));
    run("TrendsStatuses", XmlHandlerTrendsStatuses(&topic));
    run("CommentsToMe", XmlHandlerCommentsToMe(&comments));
    run("UserProfile", XmlHandlerUserProfile(&profile));
    run("SearchUser", XmlHandlerSearchUser(&users));
    run("MessageList", XmlHandlerMessageList(&messages));
    run("FriendList", XmlHandlerFriendList(&friendList));
    run("UnreadCount", XmlHandlerUnreadCount(&unread));
    run("StatusCounts", XmlHandlerStatusCounts(&counts));
    run("Trends", XmlHandlerTrends(&trends));
    run("HotTrends", XmlHandlerHotTrends(&hotTopics));
    run("UserFriendships", XmlHandlerUserFriendships());
    run("GeoToAddress", XmlHandlerGeoToAddress(&place));
    return codes;
}

QByteArray errorDocument(const QByteArray &body)
{
    // Wraps the given fields in a hash root after a request element, so each errorRules row varies
    // only the fields.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hash><request>/x.xml</request>" + body
            + "</hash>";
}

// Remembers every record it makes, to see which ones outlive the handler.
class TrackingFriendMessage : public XmlHandlerFriendMessage
{
public:
    using XmlHandlerFriendMessage::XmlHandlerFriendMessage;

    // Makes each record through the base class and remembers a guarded pointer to it; the QPointer
    // turns null once the record is deleted, which shows whether the handler freed it.
    FriendsTimelineItem *createChildItem() const override
    {
        FriendsTimelineItem *item = XmlHandlerFriendMessage::createChildItem();
        made->append(item);
        return item;
    }

    // Must be set before the handler runs, since createChildItem appends through it.
    QList<QPointer<FriendsTimelineItem>> *made = nullptr;
};

// A list of posts of about the given size, made of copies of one realistic post.
QByteArray largeTimeline(int minimumSize, int *posts)
{
    // Takes the fixture's first post, from <status> through </status> (9 is the length of
    // "</status>"). It repeats that post until the document reaches minimumSize, so the result
    // overshoots by less than one post. posts reports how many copies went in, and the reserve
    // avoids repeated reallocation while growing to ten megabytes.
    const QByteArray timeline = readTestData("parse/friends_timeline.xml");
    const int from = timeline.indexOf("<status>");
    const QByteArray post = timeline.mid(from, timeline.indexOf("</status>", from) + 9 - from);
    QByteArray doc = "<statuses>";
    doc.reserve(minimumSize + post.size() * 2);
    *posts = 0;
    while (doc.size() < minimumSize) {
        doc += post;
        ++*posts;
    }
    return doc + "</statuses>";
}

} // namespace

class TestParse : public QObject
{
    Q_OBJECT

private slots:
    void networkCodesKeepTheirNumbers_data();
    void networkCodesKeepTheirNumbers();
    void errorRules_data();
    void errorRules();
    void errorFixtures_data();
    void errorFixtures();
    void mapIgnoresErrorDocuments();
    void resultHandlerKeepsTheFirstValues_data();
    void resultHandlerKeepsTheFirstValues();
    void resetResult_data();
    void resetResult();
    void malformedReply_data();
    void malformedReply();
    void cutOffListKeepsCompletedRecordsAndFreesTheRest();
    void entityDeclarationsAreRefused_data();
    void entityDeclarationsAreRefused();
    void documentTypeDeclarationsAreRefused_data();
    void documentTypeDeclarationsAreRefused();
    void referencesAreDecoded();
    void nestingIsBounded_data();
    void nestingIsBounded();
    void tenMegabyteReply();
    void tenMegabyteText();
};

// Each Kelo network code is compared with QNetworkReply's code of the same name, so a
// QNetworkReply error number cast to int is the matching Kelo code.
void TestParse::networkCodesKeepTheirNumbers_data()
{
    QTest::addColumn<int>("ours");
    QTest::addColumn<int>("network");
    QTest::newRow("refused") << int(KeloConnectionRefusedError) << int(QNetworkReply::ConnectionRefusedError);
    QTest::newRow("closed") << int(KeloRemoteHostClosedError) << int(QNetworkReply::RemoteHostClosedError);
    QTest::newRow("host") << int(KeloHostNotFoundError) << int(QNetworkReply::HostNotFoundError);
    QTest::newRow("timeout") << int(KeloTimeoutError) << int(QNetworkReply::TimeoutError);
    QTest::newRow("canceled") << int(KeloOperationCanceledError) << int(QNetworkReply::OperationCanceledError);
    QTest::newRow("ssl") << int(KeloSslHandshakeFailedError) << int(QNetworkReply::SslHandshakeFailedError);
    QTest::newRow("temporary") << int(KeloTemporaryNetworkFailureError) << int(QNetworkReply::TemporaryNetworkFailureError);
    QTest::newRow("network") << int(KeloUnknownNetworkError) << int(QNetworkReply::UnknownNetworkError);
    QTest::newRow("proxy refused") << int(KeloProxyConnectionRefusedError) << int(QNetworkReply::ProxyConnectionRefusedError);
    QTest::newRow("proxy closed") << int(KeloProxyConnectionClosedError) << int(QNetworkReply::ProxyConnectionClosedError);
    QTest::newRow("proxy host") << int(KeloProxyNotFoundError) << int(QNetworkReply::ProxyNotFoundError);
    QTest::newRow("proxy timeout") << int(KeloProxyTimeoutError) << int(QNetworkReply::ProxyTimeoutError);
    QTest::newRow("proxy auth") << int(KeloProxyAuthenticationRequiredError) << int(QNetworkReply::ProxyAuthenticationRequiredError);
    QTest::newRow("proxy") << int(KeloUnknownProxyError) << int(QNetworkReply::UnknownProxyError);
    QTest::newRow("denied") << int(KeloContentAccessDenied) << int(QNetworkReply::ContentAccessDenied);
    QTest::newRow("not permitted") << int(KeloContentOperationNotPermittedError) << int(QNetworkReply::ContentOperationNotPermittedError);
    QTest::newRow("not found") << int(KeloContentNotFoundError) << int(QNetworkReply::ContentNotFoundError);
    QTest::newRow("auth") << int(KeloAuthenticationRequiredError) << int(QNetworkReply::AuthenticationRequiredError);
    QTest::newRow("resend") << int(KeloContentReSendError) << int(QNetworkReply::ContentReSendError);
    QTest::newRow("content") << int(KeloUnknownContentError) << int(QNetworkReply::UnknownContentError);
    QTest::newRow("protocol") << int(KeloProtocolUnknownError) << int(QNetworkReply::ProtocolUnknownError);
    QTest::newRow("invalid op") << int(KeloProtocolInvalidOperationError) << int(QNetworkReply::ProtocolInvalidOperationError);
    QTest::newRow("failure") << int(KeloProtocolFailure) << int(QNetworkReply::ProtocolFailure);
}

void TestParse::networkCodesKeepTheirNumbers()
{
    QFETCH(int, ours);
    QFETCH(int, network);
    QCOMPARE(ours, network);
}

// With error_code 400 the number before the colon in error becomes the code (40028), while other
// statuses such as 403 keep the status. An error read before any error_code leaves 200, and a
// later error_code 400 gives 400 because the detail text has already passed. Text without a colon
// is converted whole (4003). Text starting with letters, or a code that is not a number, gives 0.
// Fields nested in a record still count.
void TestParse::errorRules_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("code");
    QTest::newRow("400 takes the detail code")
            << errorDocument("<error_code>400</error_code><error>40028:Error: too long</error>") << 40028;
    QTest::newRow("403 keeps the status")
            << errorDocument("<error_code>403</error_code><error>40028:Error: too long</error>") << 403;
    QTest::newRow("401 without text") << errorDocument("<error_code>401</error_code>") << 401;
    QTest::newRow("error before error_code")
            << errorDocument("<error>40028:Error</error>") << 200;
    QTest::newRow("error before error_code 400")
            << errorDocument("<error>40028:Error</error><error_code>400</error_code>") << 400;
    QTest::newRow("short text converted whole")
            << errorDocument("<error_code>400</error_code><error>4003</error>") << 4003;
    QTest::newRow("text starting with letters")
            << errorDocument("<error_code>400</error_code><error>Error: 40028</error>") << 0;
    QTest::newRow("code not a number") << errorDocument("<error_code>bad</error_code>") << 0;
    QTest::newRow("nested in a record")
            << QByteArray("<statuses><status><user><error_code>400</error_code>"
                          "<error>40013:x</error></user></status></statuses>") << 40013;
    QTest::newRow("success") << readTestData("parse/unread.xml") << 200;
    QTest::newRow("nothing recognised")
            << QByteArray("<reply><thing>1</thing><other/></reply>") << 200;
}

// Every handler in codesOfErrorReadingHandlers must return the same code; the message names the
// one that did not and what it gave.
void TestParse::errorRules()
{
    QFETCH(QByteArray, document);
    QFETCH(int, code);
    const QMap<QString, int> codes = codesOfErrorReadingHandlers(document);
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        QVERIFY2(it.value() == code, qPrintable(QStringLiteral("%1 gave %2").arg(it.key()).arg(it.value())));
}

void TestParse::errorFixtures_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("code");
    QTest::newRow("40028") << "parse/error_400_40028.xml" << int(KeloError40028);
    QTest::newRow("403") << "parse/error_403.xml" << int(KeloError403);
    QTest::newRow("40013") << "parse/error_400_40013.xml" << int(KeloError40013);
}

// A list handler that meets an error document returns the code without appending any post, and the
// result and unread-count handlers also store it in m_ErrorCode.
void TestParse::errorFixtures()
{
    QFETCH(QString, fixture);
    QFETCH(int, code);
    const QByteArray doc = readTestData(fixture);
    QVERIFY(!doc.isEmpty());

    XmlHandlerError result;
    QCOMPARE(runXmlHandler(result, doc), code);
    QCOMPARE(result.m_ErrorCode, code);

    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage timeline(&posts);
    QCOMPARE(runXmlHandler(timeline, doc), code);
    QVERIFY(posts.isEmpty());

    UnreadCountItem unread;
    XmlHandlerUnreadCount counters(&unread);
    QCOMPARE(runXmlHandler(counters, doc), code);
    QCOMPARE(counters.m_ErrorCode, code);
}

// A map that could not be made is no reason to hide the post it belongs to: the post's page
// shows the post without a map.
void TestParse::mapIgnoresErrorDocuments()
{
    StatusShowItem post;
    XmlHandlerMap map(&post);
    QCOMPARE(runXmlHandler(map, readTestData("parse/error_400_40028.xml")), 200);
    QVERIFY(post.mapUrl.isEmpty());
}

void TestParse::resultHandlerKeepsTheFirstValues_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QString>("gender");
    QTest::addColumn<QString>("avatar");
    // The profile's latest post repeats all four for another user.
    QTest::newRow("user") << "parse/user_show.xml" << "1780417033" << "Ouyang_Lan" << "f"
                          << "http://tp1.kelotuvo.example/1780417033/50/1";
    // In a post the first id is the post's.
    QTest::newRow("post") << "parse/status_show.xml" << "11488058246" << QString::fromUtf8("林小夏")
                          << "f" << "http://tp1.kelotuvo.example/1642909335/50/1";
}

// XmlHandlerError keeps the first id, screen name, gender and avatar it meets. A successful
// document leaves the code at 200 and the reset flag false.
void TestParse::resultHandlerKeepsTheFirstValues()
{
    QFETCH(QString, fixture);
    XmlHandlerError result;
    QCOMPARE(runXmlHandler(result, readTestData(fixture)), 200);
    QTEST(result.m_UserId, "id");
    QTEST(result.getScreen_name(), "screenName");
    QTEST(result.getGender(), "gender");
    QTEST(result.getProfileImageUrl(), "avatar");
    QCOMPARE(result.m_ErrorCode, 200);
    QVERIFY(!result.m_ResetCountResult);
}

// Only the exact text true sets the flag, so TRUE does not; once set, a later false does not clear
// it.
void TestParse::resetResult_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("result");
    QTest::newRow("true") << QByteArray("<result>true</result>") << true;
    QTest::newRow("false") << QByteArray("<result>false</result>") << false;
    QTest::newRow("capitals") << QByteArray("<result>TRUE</result>") << false;
    QTest::newRow("true then false")
            << QByteArray("<r><result>true</result><result>false</result></r>") << true;
}

void TestParse::resetResult()
{
    QFETCH(QByteArray, document);
    XmlHandlerError result;
    QCOMPARE(runXmlHandler(result, document), 200);
    QTEST(result.m_ResetCountResult, "result");
}

void TestParse::malformedReply_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not xml") << QByteArray("Service Unavailable");
    QTest::newRow("mismatched tag") << QByteArray("<hash><error_code>400</error></hash>");
    QTest::newRow("cut inside a tag") << QByteArray("<hash><error_code>403</error_code><err");
    QTest::newRow("two roots") << QByteArray("<hash></hash><hash></hash>");
}

// Any reply the reader cannot finish gives ParseXMLError from every handler, even when the fields
// read before the break held an error code, as in the cut-off 403 row.
void TestParse::malformedReply()
{
    QFETCH(QByteArray, document);
    const QMap<QString, int> codes = codesOfErrorReadingHandlers(document);
    for (auto it = codes.cbegin(); it != codes.cend(); ++it)
        QVERIFY2(it.value() == ParseXMLError, qPrintable(it.key()));
}

// The loop searches from one past the previous hit, so after six passes cut is at the sixth
// <status>, and the cut falls at the <user> inside that post. The handler is scoped so it is gone
// before the checks. The five finished posts must be in the list in the order they were made, and
// the half-built sixth must have been deleted, which its QPointer turning null shows.
void TestParse::cutOffListKeepsCompletedRecordsAndFreesTheRest()
{
    const QByteArray timeline = readTestData("parse/friends_timeline.xml");
    int cut = 0;
    for (int i = 0; i < 6; ++i)
        cut = timeline.indexOf("<status>", cut + 1);
    cut = timeline.indexOf("<user>", cut);   // inside the sixth post

    QList<QPointer<FriendsTimelineItem>> made;
    Records<FriendsTimelineItem> posts;
    {
        TrackingFriendMessage handler(&posts);
        handler.made = &made;
        QCOMPARE(runXmlHandler(handler, timeline.left(cut)), int(ParseXMLError));
    }
    QCOMPARE(posts.size(), 5);
    QCOMPARE(made.size(), 6);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(made.at(i).data(), posts.at(i));
    QVERIFY(made.at(5).isNull());
    QCOMPARE(posts.at(4)->statusId, QStringLiteral("11488054250"));
}

void TestParse::entityDeclarationsAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");

    // a0 is three characters, and each later level holds ten references to the one before, so a9
    // would expand to 10 to the ninth copies of lol, three billion characters.
    QByteArray nested = "<!DOCTYPE statuses [<!ENTITY a0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        const QByteArray ref = "&a" + QByteArray::number(i - 1) + ';';
        nested += "<!ENTITY a" + QByteArray::number(i) + " \"" + ref.repeated(10) + "\">";
    }
    nested += "]><statuses><status><text>&a9;</text></status></statuses>";
    QTest::newRow("nested expansion") << nested;

    // Each reference stays under the reader's own size limit; together they would make
    // 800 million characters out of one megabyte.
    QTest::newRow("many references")
            << "<!DOCTYPE statuses [<!ENTITY big \"" + QByteArray(4000, 'x') + "\">]>"
               "<statuses><status><text>" + QByteArray("&big;").repeated(200000)
               + "</text></status></statuses>";
    QTest::newRow("parameter entity")
            << QByteArray("<!DOCTYPE statuses [<!ENTITY % p \"<!ENTITY t 'x'>\"> %p;]>"
                          "<statuses>&t;</statuses>");
    QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE statuses [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>"
                          "<statuses><status><text>&ext;</text></status></statuses>");
    // Even a declaration that expands to a short string is refused, so every row expects the same
    // failure.
    QTest::newRow("harmless entity")
            << QByteArray("<!DOCTYPE statuses [<!ENTITY me \"me\">]>"
                          "<statuses><status><text>&me;</text></status></statuses>");
}

// Every row must end with ParseXMLError before any post is appended.
void TestParse::entityDeclarationsAreRefused()
{
    QFETCH(QByteArray, document);
    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage handler(&posts);
    QCOMPARE(runXmlHandler(handler, document), int(ParseXMLError));
    QVERIFY(posts.isEmpty());
}

// Any DOCTYPE is refused, not only one that declares entities. That covers one after the XML
// declaration and a comment, an unfinished content model of 67000 open brackets, and one in
// UTF-16, where the bytes of <!DOCTYPE differ from the ASCII ones.
void TestParse::documentTypeDeclarationsAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    const QByteArray plain = "<!DOCTYPE statuses><statuses><status><id>7</id></status></statuses>";
    QTest::newRow("without entities") << plain;
    QTest::newRow("after the declaration and a comment")
            << "<?xml version=\"1.0\"?><!-- c -->" + plain;
    // The reader reads a content model recursively: this overflowed its stack.
    QTest::newRow("deeply nested content model")
            << "<!DOCTYPE a [<!ELEMENT a " + QByteArray(67000, '(');
    // Each QChar becomes two bytes in host order, with the byte order mark first so the reader can
    // tell that order.
    const QString wide = QChar(QChar::ByteOrderMark) + QString::fromLatin1(plain);
    QTest::newRow("in UTF-16")
            << QByteArray(reinterpret_cast<const char *>(wide.utf16()), wide.size() * 2);
}

void TestParse::documentTypeDeclarationsAreRefused()
{
    QFETCH(QByteArray, document);
    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage handler(&posts);
    QCOMPARE(runXmlHandler(handler, document), int(ParseXMLError));
    QVERIFY(posts.isEmpty());
}

// An escaped <!DOCTYPE inside text is character data, not a declaration, so the post is read. The
// &amp; and the hex character reference decode to their characters.
void TestParse::referencesAreDecoded()
{
    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage handler(&posts);
    const QByteArray doc = "<statuses><status><id>7</id><text>a &amp; b &#x263A; &lt;!DOCTYPE"
                           "</text></status></statuses>";
    QCOMPARE(runXmlHandler(handler, doc), 200);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.at(0)->text, QString::fromUtf8("a & b \u263A <!DOCTYPE"));
}

// At maxDepth the document parses with 200, and one level deeper it fails.
void TestParse::nestingIsBounded_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("code");
    QTest::newRow("at the limit") << XmlHandlerBase::maxDepth << 200;
    QTest::newRow("one deeper") << XmlHandlerBase::maxDepth + 1 << int(ParseXMLError);
    // Deep enough to overflow the reader's stack if it were allowed to descend.
    QTest::newRow("a million levels") << 1000000 << int(ParseXMLError);
}

void TestParse::nestingIsBounded()
{
    QFETCH(int, depth);
    // The root plus depth - 1 nested status elements, so depth counts the root as one level.
    const QByteArray doc = "<statuses>" + QByteArray("<status>").repeated(depth - 1)
            + QByteArray("</status>").repeated(depth - 1) + "</statuses>";
    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage handler(&posts);
    QTEST(runXmlHandler(handler, doc), "code");
    // Nested posts are appended once each, never twice.
    QVERIFY(posts.size() <= 1);
}

// All of about ten megabytes of copies of one post must be read: the record count matches
// largeTimeline's, and the last record keeps its non-ASCII name.
void TestParse::tenMegabyteReply()
{
    int count = 0;
    const QByteArray doc = largeTimeline(10 * 1024 * 1024, &count);
    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage handler(&posts);
    QCOMPARE(runXmlHandler(handler, doc), 200);
    QCOMPARE(posts.size(), count);
    QCOMPARE(posts.last()->statusId, QStringLiteral("11488058246"));
    QCOMPARE(posts.last()->name, QString::fromUtf8("林小夏"));
}

void TestParse::tenMegabyteText()
{
    // A single ten-megabyte text node must come through whole; each ASCII w is one QChar, so the
    // sizes match.
    const QByteArray text(10 * 1024 * 1024, 'w');
    Records<FriendsTimelineItem> posts;
    XmlHandlerFriendMessage handler(&posts);
    QCOMPARE(runXmlHandler(handler, "<statuses><status><text>" + text + "</text></status></statuses>"), 200);
    QCOMPARE(posts.size(), 1);
    QCOMPARE(posts.at(0)->text.size(), text.size());
}

QTEST_GUILESS_MAIN(TestParse)
#include "tst_parse.moc"
