/*
 * Tests for the XML reply handlers. Each test builds one handler over a result object or list,
 * feeds it a document through runXmlHandler (or parseXmlReply for the friendship handler), then
 * checks the fields it filled and the code it returned. Fixture tests read whole documents with
 * readTestData. Data-driven tests build small documents inline, each pinning one rule: the
 * verified flag, the message time, the friend cursor, new_status and geo result codes. Records
 * takes ownership of the records handlers append, and readVerified runs any of four handlers over
 * the same verified element so one table checks all four.
 */
#include "testdata.h"
#include "userhandlers.h"
#include "xmlparse.h"

#include <QtTest>

namespace {

// A result list that deletes its records, as the receiving model would.
template <typename T>
struct Records : QList<T *>
{
    // Deletes every pointer the list holds when the test's scope ends, so a list must only hold
    // records nothing else frees, or they would be deleted twice.
    ~Records() { qDeleteAll(*this); }
};

// Decodes a UTF-8 literal explicitly so expected Chinese names and places compare as the same text
// the handler decodes from the document.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The verified flag that a user handler reads from a document with one user whose verified
// element holds value.
bool readVerified(const QString &handler, const QByteArray &value)
{
    const QByteArray verified = "<verified>" + value + "</verified>";
    // The handler name picks the branch; any name other than the first three falls through to
    // FriendList at the end.
    if (handler == "UserProfile") {
        UserProfile user;
        XmlHandlerUserProfile h(&user);
        // Both the code 200 and the flag must hold, so a document that fails to parse reads as not
        // verified rather than as an error.
        return runXmlHandler(h, "<user>" + verified + "</user>") == 200 && user.verified;
    }
    if (handler == "SearchUser") {
        Records<UserProfile> users;
        XmlHandlerSearchUser h(&users);
        // Exactly one result must come back, or the case counts as not verified.
        return runXmlHandler(h, "<users><user>" + verified + "</user></users>") == 200
                && users.size() == 1 && users.at(0)->verified;
    }
    // MessageList and FriendList both produce MessageItem records and keep the user in
    // m_senderInfo; only the single record and its flag are checked here, not their return code.
    Records<MessageItem> items;
    if (handler == "MessageList") {
        XmlHandlerMessageList h(&items);
        // A message list reads the flag from inside the sender element of one direct_message.
        runXmlHandler(h, "<direct-messages><direct_message><sender>" + verified
                      + "</sender></direct_message></direct-messages>");
    } else {
        XmlHandlerFriendList h(&items);
        // A friend list nests the user inside users, inside users_list.
        runXmlHandler(h, "<users_list><users><user>" + verified + "</user></users></users_list>");
    }
    return items.size() == 1 && items.at(0)->m_senderInfo.verified;
}

} // namespace

// QtTest runs each slot named with _data first to fill a table, then the slot after it once per
// row of that table.
class TestParseUser : public QObject
{
    Q_OBJECT

private slots:
    void profileFixture();
    void verifiedUnlessFalse_data();
    void verifiedUnlessFalse();
    void searchUser();
    void searchUserErrorReply();
    void messageListFixture();
    void messageTimeIsTheMessages_data();
    void messageTimeIsTheMessages();
    void friendListFixture();
    void friendListCursor_data();
    void friendListCursor();
    void unreadCountFixture();
    void newStatusOnlyForOne_data();
    void newStatusOnlyForOne();
    void statusCountsFixture();
    void trendsFixture();
    void hotTrendsFixture();
    void friendshipFixture();
    void friendshipOfUnreadableReply();
    void mapFixture();
    void geoToAddress_data();
    void geoToAddress();
};

void TestParseUser::profileFixture()
{
    UserProfile user;
    XmlHandlerUserProfile handler(&user);
    // The counts below are compared as strings because the profile keeps them as the text of their
    // elements.
    QCOMPARE(runXmlHandler(handler, readTestData("parse/user_show.xml")), 200);
    // The latest post and its reposted post's author, both embedded, change nothing.
    QCOMPARE(user.id, QStringLiteral("1780417033"));
    QCOMPARE(user.screen_name, QStringLiteral("Ouyang_Lan"));
    QCOMPARE(user.province, QStringLiteral("33"));
    QCOMPARE(user.city, QStringLiteral("1"));
    QCOMPARE(user.location, utf8("浙江 杭州"));
    QCOMPARE(user.description, QStringLiteral("Designer & runner"));
    QCOMPARE(user.profile_image_url, QStringLiteral("http://tp1.kelotuvo.example/1780417033/50/1"));
    QCOMPARE(user.domain, QStringLiteral("oylan"));
    QCOMPARE(user.gender, QStringLiteral("f"));
    QCOMPARE(user.followers_count, QStringLiteral("10482"));
    QCOMPARE(user.friends_count, QStringLiteral("312"));
    QCOMPARE(user.statuses_count, QStringLiteral("2207"));
    QCOMPARE(user.favourites_count, QStringLiteral("41"));
    QVERIFY(user.verified);
}

// Only the exact lower-case text "false" clears the flag; an empty element, "False" and "0" all
// read as verified.
void TestParseUser::verifiedUnlessFalse_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("verified");
    const struct {
        const char *name;
        QByteArray value;
        bool verified;
    } cases[] = {
        {"true", "true", true},
        {"false", "false", false},
        {"empty", "", true},
        {"False", "False", true},
        {"0", "0", true},
    };
    // Crossing the four handlers with the five cases gives twenty rows, tagged for example
    // "SearchUser, False".
    for (const char *handler : {"UserProfile", "SearchUser", "MessageList", "FriendList"}) {
        for (const auto &c : cases)
            QTest::addRow("%s, %s", handler, c.name) << QString(handler) << c.value << c.verified;
    }
}

void TestParseUser::verifiedUnlessFalse()
{
    QFETCH(QString, handler);
    QFETCH(QByteArray, value);
    // QTEST compares the flag read with the row's verified column.
    QTEST(readVerified(handler, value), "verified");
}

void TestParseUser::searchUser()
{
    Records<UserProfile> users;
    XmlHandlerSearchUser handler(&users);
    // The same friends fixture as friendListFixture, read here by the search handler into plain
    // profiles.
    QCOMPARE(runXmlHandler(handler, readTestData("parse/friends.xml")), 200);
    // The author of a user's reposted latest post is not a result.
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.at(0)->id, QStringLiteral("1642909335"));
    QCOMPARE(users.at(0)->screen_name, utf8("林小夏"));
    QCOMPARE(users.at(0)->profile_image_url, QStringLiteral("http://tp1.kelotuvo.example/1642909335/50/1"));
    QCOMPARE(users.at(0)->followers_count, QStringLiteral("137"));
    QVERIFY(!users.at(0)->verified);
    // Only those five fields are read.
    QVERIFY(users.at(0)->location.isEmpty());
    QVERIFY(users.at(0)->domain.isEmpty());
    QCOMPARE(users.at(1)->id, QStringLiteral("2093492691"));
    // The second user shows a verified flag of true read by this handler.
    QVERIFY(users.at(1)->verified);
}

void TestParseUser::searchUserErrorReply()
{
    Records<UserProfile> users;
    XmlHandlerSearchUser handler(&users);
    // An error reply returns the service's error code, 40013 here, in place of 200, and appends no
    // user.
    QCOMPARE(runXmlHandler(handler, readTestData("parse/error_400_40013.xml")), 40013);
    QVERIFY(users.isEmpty());
}

void TestParseUser::messageListFixture()
{
    Records<MessageItem> messages;
    XmlHandlerMessageList handler(&messages);
    // Two direct messages come back in document order.
    QCOMPARE(runXmlHandler(handler, readTestData("parse/direct_messages.xml")), 200);
    QCOMPARE(messages.size(), 2);

    const MessageItem *m = messages.at(0);
    QCOMPARE(m->m_messageId, QStringLiteral("250318"));
    QCOMPARE(m->m_text, utf8("明天下午三点见？"));
    // m_createAt holds only the short form of the message time.
    QCOMPARE(m->m_createAt, QStringLiteral("Mar 30 12:34"));
    QCOMPARE(m->m_senderId, QStringLiteral("1642909335"));
    QCOMPARE(m->m_receId, QStringLiteral("1780417033"));
    QCOMPARE(m->m_senderScreenName, utf8("林小夏"));
    QCOMPARE(m->m_receScreenName, QStringLiteral("Ouyang_Lan"));
    // The sender's profile, untouched by the recipient's that follows it.
    const UserProfile &sender = m->m_senderInfo;
    QCOMPARE(sender.id, QStringLiteral("1642909335"));
    QCOMPARE(sender.screen_name, utf8("林小夏"));
    QCOMPARE(sender.province, QStringLiteral("11"));
    QCOMPARE(sender.city, QStringLiteral("5"));
    QCOMPARE(sender.location, utf8("北京 东城区"));
    QCOMPARE(sender.description, utf8("摄影、咖啡和长途火车"));
    QCOMPARE(sender.profile_image_url, QStringLiteral("http://tp1.kelotuvo.example/1642909335/50/1"));
    QCOMPARE(sender.gender, QStringLiteral("f"));
    QCOMPARE(sender.followers_count, QStringLiteral("137"));
    QCOMPARE(sender.friends_count, QStringLiteral("23"));
    QCOMPARE(sender.statuses_count, QStringLiteral("511"));
    QCOMPARE(sender.favourites_count, QStringLiteral("1"));
    QVERIFY(!sender.verified);
    // The sender's domain stays empty.
    QVERIFY(sender.domain.isEmpty());

    // The second message's time and sender come from their own elements, not from the first
    // message's.
    QCOMPARE(messages.at(1)->m_createAt, QStringLiteral("Mar 28 09:05"));
    QCOMPARE(messages.at(1)->m_senderInfo.screen_name, QStringLiteral("ma_ke"));
    QVERIFY(messages.at(1)->m_senderInfo.verified);
}

void TestParseUser::messageTimeIsTheMessages_data()
{
    // Each row is the inside of one direct_message; createAt and serviceTime are what the item
    // must end with.
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("createAt");
    QTest::addColumn<QString>("serviceTime"); // the time whole, beside the short one
    // The short form keeps the month, day and hours:minutes, so "Wed Mar 30 12:34:56 +0800 2011"
    // gives "Mar 30 12:34".
    QTest::newRow("before the sender")
            << QByteArray("<created_at>Wed Mar 30 12:34:56 +0800 2011</created_at><sender>"
                          "<created_at>Fri Aug 28 00:00:00 +0800 2009</created_at></sender>")
            << "Mar 30 12:34" << "Wed Mar 30 12:34:56 +0800 2011";
    // Once the sender has started, every later created_at of the message is the sender's.
    QTest::newRow("after the sender")
            << QByteArray("<sender><created_at>Fri Aug 28 00:00:00 +0800 2009</created_at></sender>"
                          "<created_at>Wed Mar 30 12:34:56 +0800 2011</created_at>")
            << "" << "";
    // A created_at inside the recipient is the recipient's own, so the message keeps both times
    // empty.
    QTest::newRow("in the recipient")
            << QByteArray("<recipient><created_at>Fri Aug 28 00:00:00 +0800 2009</created_at>"
                          "</recipient>")
            << "" << "";
    // A value too short for the usual layout still shortens without failing: "Wed Mar" gives
    // "Mar".
    QTest::newRow("short") << QByteArray("<created_at>Wed Mar</created_at>") << "Mar" << "Wed Mar";
}

void TestParseUser::messageTimeIsTheMessages()
{
    QFETCH(QByteArray, message);
    Records<MessageItem> messages;
    XmlHandlerMessageList handler(&messages);
    // The row's fragment is wrapped in one direct_message inside direct-messages, so exactly one
    // item must result.
    QCOMPARE(runXmlHandler(handler, "<direct-messages><direct_message>" + message
                                            + "</direct_message></direct-messages>"), 200);
    QCOMPARE(messages.size(), 1);
    QTEST(messages.at(0)->m_createAt, "createAt");
    QTEST(messages.at(0)->m_serviceTime, "serviceTime");
}

void TestParseUser::friendListFixture()
{
    Records<MessageItem> friends;
    XmlHandlerFriendList handler(&friends);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/friends.xml")), 200);
    // The cursor 40 comes from the fixture's next_cursor element.
    QCOMPARE(handler.getCursorNum(), 40);
    QCOMPARE(friends.size(), 2);

    // The user's own latest post, not the post it reposts; the reposted post's author
    // changes nothing.
    const UserProfile &first = friends.at(0)->m_senderInfo;
    QCOMPARE(friends.at(0)->m_text, utf8("转发：这个展览值得一看"));
    QCOMPARE(first.id, QStringLiteral("1642909335"));
    QCOMPARE(first.screen_name, utf8("林小夏"));
    QCOMPARE(first.domain, QStringLiteral("xiaxia"));
    QCOMPARE(first.profile_image_url, QStringLiteral("http://tp1.kelotuvo.example/1642909335/50/1"));
    QCOMPARE(first.favourites_count, QStringLiteral("1"));
    QVERIFY(!first.verified);

    QCOMPARE(friends.at(1)->m_text, utf8("早上好"));
    QCOMPARE(friends.at(1)->m_senderInfo.id, QStringLiteral("2093492691"));
    QVERIFY(friends.at(1)->m_senderInfo.verified);
    // The friend list leaves m_messageId empty.
    QVERIFY(friends.at(1)->m_messageId.isEmpty());
}

void TestParseUser::friendListCursor_data()
{
    // tail goes after the users element; cursor is what getCursorNum must report.
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("cursor");
    // With no next_cursor element the cursor stays at -1, which differs from the 0 that ends a
    // list.
    QTest::newRow("none") << QByteArray() << -1;
    QTest::newRow("zero at the end") << QByteArray("<next_cursor>0</next_cursor>") << 0;
    // Text that is not a number reads as 0, the same value as the end of the list.
    QTest::newRow("not a number") << QByteArray("<next_cursor>next</next_cursor>") << 0;
}

void TestParseUser::friendListCursor()
{
    QFETCH(QByteArray, tail);
    Records<MessageItem> friends;
    XmlHandlerFriendList handler(&friends);
    // One user is always present, so the cursor rows differ only in the tail.
    QCOMPARE(runXmlHandler(handler, "<users_list><users><user><id>1</id></user></users>" + tail
                                            + "</users_list>"), 200);
    QCOMPARE(friends.size(), 1);
    QTEST(handler.getCursorNum(), "cursor");
}

void TestParseUser::unreadCountFixture()
{
    UnreadCountItem unread;
    XmlHandlerUnreadCount handler(&unread);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/unread.xml")), 200);
    // The handler's own m_ErrorCode matches the code runXmlHandler returned.
    QCOMPARE(handler.m_ErrorCode, 200);
    QCOMPARE(unread.commentCount, 3);
    QCOMPARE(unread.mentionsCount, 12);
    QCOMPARE(unread.privateMsgCount, 2);
    QCOMPARE(unread.fansCount, 5);
    QVERIFY(unread.isNewMsg);
}

void TestParseUser::newStatusOnlyForOne_data()
{
    // Only the text "1" sets isNewMsg; "2" and "true" leave it false.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("isNewMsg");
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("2") << QByteArray("2") << false;
    QTest::newRow("true") << QByteArray("true") << false;
}

void TestParseUser::newStatusOnlyForOne()
{
    QFETCH(QByteArray, value);
    UnreadCountItem unread;
    XmlHandlerUnreadCount handler(&unread);
    // new_status sits alone inside count, so no other element can set the flag.
    QCOMPARE(runXmlHandler(handler, "<count><new_status>" + value + "</new_status></count>"), 200);
    QTEST(unread.isNewMsg, "isNewMsg");
}

void TestParseUser::statusCountsFixture()
{
    Records<StatusCountsItem> counts;
    XmlHandlerStatusCounts handler(&counts);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/counts.xml")), 200);
    QCOMPARE(counts.size(), 2);
    // Status ids stay strings while the comment and repost counts are read as ints, e.g. 1203.
    QCOMPARE(counts.at(0)->statusId, QStringLiteral("11488058246"));
    QCOMPARE(counts.at(0)->commentCount, 17);
    QCOMPARE(counts.at(0)->transmitCount, 4);
    QCOMPARE(counts.at(1)->statusId, QStringLiteral("11488057247"));
    QCOMPARE(counts.at(1)->commentCount, 0);
    QCOMPARE(counts.at(1)->transmitCount, 1203);
}

void TestParseUser::trendsFixture()
{
    Records<MyTrendTopicItem> trends;
    XmlHandlerTrends handler(&trends);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/trends.xml")), 200);
    QCOMPARE(trends.size(), 2);
    QCOMPARE(trends.at(0)->trendId, QStringLiteral("1567898"));
    QCOMPARE(trends.at(0)->hotWord, utf8("日落"));
    // num stays a string.
    QCOMPARE(trends.at(0)->num, QStringLiteral("2251"));
    QCOMPARE(trends.at(1)->hotWord, QStringLiteral("half marathon"));
}

void TestParseUser::hotTrendsFixture()
{
    QStringList topics;
    XmlHandlerHotTrends handler(&topics);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/hot_trends.xml")), 200);
    // Topics come in document order, and the third keeps its ampersand inside the text.
    QCOMPARE(topics, (QStringList{utf8("春天"), "World Cup", utf8("雨 & 风")}));
}

void TestParseUser::friendshipFixture()
{
    // The first of each element, the user's side, decides; the other user's side is ignored.
    XmlHandlerUserFriendships handler;
    // parseXmlReply reports success as a bool instead of a code.
    QVERIFY(parseXmlReply(handler, readTestData("parse/friendship.xml")));
    // getFollowingFlag agrees with m_IsFollowing.
    QVERIFY(handler.getFollowingFlag());
    QVERIFY(handler.m_IsFollowing);
    QVERIFY(!handler.m_IsFollowedBy);
}

void TestParseUser::friendshipOfUnreadableReply()
{
    XmlHandlerUserFriendships handler;
    // The document stops inside an open following element, so parsing fails and neither flag is
    // set, even though "true" was reached.
    QVERIFY(!parseXmlReply(handler, "<relationship><source><following>true"));
    QVERIFY(!handler.m_IsFollowing);
    QVERIFY(!handler.m_IsFollowedBy);
}

void TestParseUser::mapFixture()
{
    StatusShowItem post;
    XmlHandlerMap handler(&post);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/map.xml")), 200);
    // The map address is kept whole, query separators included.
    QCOMPARE(post.mapUrl, QStringLiteral(
            "http://maps.kelotuvo.example/static?center=39.9042,116.4074&zoom=14&size=240x240"));
}

void TestParseUser::geoToAddress_data()
{
    // document is the reply; code is what runXmlHandler must return.
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("place");   // city, district, street, latitude, longitude, country

    QTest::newRow("OK") << readTestData("parse/geo_ok.xml") << 200
                        << QStringList{utf8("北京市"), utf8("东城区"), utf8("东长安街"), "39.9042",
                                       "116.4074", utf8("中国")};
    // Not found returns -1, yet the country is still read.
    QTest::newRow("not found") << readTestData("parse/geo_not_found.xml") << -1
                               << QStringList{"", "", "", "", "", utf8("中国")};
    // With no resultCode attribute the reply counts as 200 and the place is read.
    QTest::newRow("no result code")
            << QByteArray("<places><place><city>C</city></place></places>") << 200
            << QStringList{"C", "", "", "", "", ""};
    // An empty resultCode counts as 200 as well.
    QTest::newRow("empty result code")
            << QByteArray("<places resultCode=\"\"><place><city>C</city></place></places>") << 200
            << QStringList{"C", "", "", "", "", ""};
    // "ok" in lower case is not accepted: the code is -1 and nothing is read.
    QTest::newRow("lower-case ok")
            << QByteArray("<places resultCode=\"ok\"/>") << -1
            << QStringList{"", "", "", "", "", ""};
}

void TestParseUser::geoToAddress()
{
    QFETCH(QByteArray, document);
    GeoResultItem place;
    XmlHandlerGeoToAddress handler(&place);
    QTEST(runXmlHandler(handler, document), "code");
    QTEST((QStringList{place.city_name, place.district_name, place.street, place.latitude,
                       place.longitude, place.country}), "place");
    // No row fills prov_name or city; the city text goes to city_name.
    QVERIFY(place.prov_name.isEmpty());
    QVERIFY(place.city.isEmpty());
}

// Builds main with a QCoreApplication, with no GUI, and runs every slot of the class.
QTEST_GUILESS_MAIN(TestParseUser)
#include "tst_parse_user.moc"
