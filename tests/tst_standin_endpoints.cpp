// Every path of the stand-in answers a well-formed document of the shape the client's
// handlers read; lists page; writes are checked and kept; unread counters follow what other
// users do. Everything goes over plain HTTP.

#include "standinclient.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using Items = StandinClient::Items;

// Two clients, wei and lili, logged in as different users, talk to one server process. QtTest runs
// initTestCase before any _data function, so the ids collected there can be used to build the data
// rows. Rows and test functions run in order and write to the same server, so earlier writes are
// visible to later checks.
class TestStandinEndpoints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPathAnswersItsDocument_data();
    void everyPathAnswersItsDocument();
    void elementsComeInTheOrderTheClientReads();
    void homeTimelinePages();
    void pagingPastTheEndGivesEmptyLists_data();
    void pagingPastTheEndGivesEmptyLists();
    void friendsListWalksByCursor();
    void refusalsCarryTheirCodes_data();
    void refusalsCarryTheirCodes();
    void postIsKeptAndDeletedAgain();
    void textsComeBackAsWritten_data();
    void textsComeBackAsWritten();
    void repeatedPostIsRefused();
    void uploadKeepsThePicture();
    void picturesArePng_data();
    void picturesArePng();
    void mapPictureRefusesValuesOutOfBounds_data();
    void mapPictureRefusesValuesOutOfBounds();
    void unreadCountersFollowWhatOthersDo();
    void severalClientsAtOnce();

private:
    // Parses a reply body. On malformed XML it logs the body and still returns the node, so the
    // caller's next comparison fails rather than this helper.
    StandinNode document(const StandinReply &reply);
    QString firstId(const QString &path, const Items &items, const QString &record,
                     const QString &wanted);
    // Maps each child of wei's unread-count document to its integer text; a counter absent from
    // the reply reads as 0 through QMap::value.
    QMap<QString, int> unread(qint64 sinceId);

    // The server process; its baseUrl is the root for both clients and for the direct picture
    // fetches.
    StandinProcess m_standin;
    // Logged in as wei; most requests go through this client, so wei's counters are the ones under
    // test.
    QScopedPointer<StandinClient> m_wei;
    // Logged in as lili; her writes are the other user's actions that wei's unread counters must
    // reflect.
    QScopedPointer<StandinClient> m_lili;
    QString m_weiId;
    QString m_liliId;
    QString m_annaId;
    // A public-timeline post carrying retweeted_status/id; it is the target of repost and comment
    // rows, and it is not wei's own, so deleting it must be refused.
    QString m_repostId;
    // A post with a geo/georss:point value.
    QString m_pointId;
    // A post with an original_pic; its three picture sizes are fetched in picturesArePng.
    QString m_pictureId;
    // The first comment to wei, and the post it belongs to; reply rows need both.
    QString m_commentId;
    QString m_commentedId;
    // A direct message with text, removed by the "28 delete message" row.
    QString m_messageId;
    // The first user of wei's friends list; unfollowed and then followed again by the data rows.
    QString m_friendId;
    // A post made in initTestCase only so that "17 delete post" has one of wei's own posts to
    // remove.
    QString m_ownStatusId;
};

namespace {

// The home-timeline query the client sends; with count "0" it is expected to return a page of 20
// statuses (see homeTimelinePages).
const Items timelinePage{{"count", "0"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}};

// Collects the "id" text of each record element in the order all() returns them; an empty list
// when there are none.
QStringList ids(const StandinNode &list, const QString &record)
{
    QStringList found;
    for (const StandinNode *node : list.all(record))
        found.append(node->value(QStringLiteral("id")));
    return found;
}

// Encodes a solid-colour image as PNG in memory; uploadKeepsThePicture compares the fetched bytes
// with these exact bytes.
QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

StandinNode TestStandinEndpoints::document(const StandinReply &reply)
{
    StandinNode root;
    if (!StandinNode::parse(reply.body, &root))
        qWarning("not well-formed XML: %s", reply.body.constData());
    return root;
}

// The id of the first record of a list whose element `wanted` (a path) is not empty.
QString TestStandinEndpoints::firstId(const QString &path, const Items &items,
                                      const QString &record, const QString &wanted)
{
    // One GET as wei, then a scan in document order; the result is empty when no record matches,
    // which the final loop of initTestCase turns into a failure.
    const StandinNode list = document(m_wei->get(path, items));
    for (const StandinNode *node : list.all(record)) {
        if (!node->value(wanted).isEmpty())
            return node->value(QStringLiteral("id"));
    }
    return QString();
}

QMap<QString, int> TestStandinEndpoints::unread(qint64 sinceId)
{
    // since_id is the post from which new_status counts, e.g. unread(newest) counts home posts
    // newer than newest.
    const StandinNode count = document(m_wei->get(
        QStringLiteral("/statuses/unread.xml"),
        {{"since_id", QString::number(sinceId)}, {"with_new_status", "1"}}));
    QMap<QString, int> values;
    // Each child becomes one entry, e.g. <comments>1</comments> gives {"comments", 1}; text that
    // is not a number gives 0.
    for (const StandinNode &node : count.children)
        values.insert(node.name, node.text.toInt());
    return values;
}

void TestStandinEndpoints::initTestCase()
{
    // Nothing else can run without the server; errorText explains a failed start.
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorText()));
    m_wei.reset(new StandinClient(m_standin.baseUrl()));
    m_lili.reset(new StandinClient(m_standin.baseUrl()));
    QVERIFY(m_wei->login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    QVERIFY(m_lili->login(QStringLiteral("lili"), QStringLiteral("lili2010")));
    m_weiId = m_wei->userId();
    m_liliId = m_lili->userId();
    // Anna's id is looked up by screen name; the same name is used by the refusal row that tries
    // to take it over.
    m_annaId = document(m_wei->get(QStringLiteral("/users/show.xml"),
                                   {{"screen_name", "Anna_Berg"}}, StandinClient::UrlFormValues))
                   .value(QStringLiteral("id"));

    // One page of up to 200 public posts is searched for each kind of record the rows need.
    const Items all{{"count", "200"}};
    const QString publicPath = QStringLiteral("/statuses/public_timeline.xml");
    m_repostId = firstId(publicPath, all, QStringLiteral("status"),
                         QStringLiteral("retweeted_status/id"));
    m_pointId = firstId(publicPath, all, QStringLiteral("status"),
                        QStringLiteral("geo/georss:point"));
    m_pictureId = firstId(publicPath, all, QStringLiteral("status"),
                          QStringLiteral("original_pic"));
    // wei must already have at least one comment addressed to him; the first one gives both the
    // comment id and the id of its post.
    const StandinNode comments = document(
        m_wei->get(QStringLiteral("/statuses/comments_to_me.xml"), timelinePage));
    QVERIFY(!comments.all(QStringLiteral("comment")).isEmpty());
    m_commentId = comments.all(QStringLiteral("comment")).first()->value(QStringLiteral("id"));
    m_commentedId =
        comments.all(QStringLiteral("comment")).first()->value(QStringLiteral("status/id"));
    m_messageId = firstId(QStringLiteral("/direct_messages.xml"), {{"count", "10"}},
                          QStringLiteral("direct_message"), QStringLiteral("text"));
    const StandinNode friends =
        document(m_wei->get(QStringLiteral("/statuses/friends.xml"), {{"count", "200"}}));
    m_friendId = friends.value(QStringLiteral("user/id"));
    // Posting here puts a new post at the top of wei's own timeline before any test runs.
    m_ownStatusId = document(m_wei->post(QStringLiteral("/statuses/update.xml"),
                                         {{"status", QStringLiteral("to be deleted")}},
                                         StandinClient::UrlFormValues))
                        .value(QStringLiteral("id"));
    // An empty id would make the data rows send requests without a target, so each must have been
    // found.
    for (const QString &id : {m_annaId, m_repostId, m_pointId, m_pictureId, m_commentId,
                              m_commentedId, m_messageId, m_friendId, m_ownStatusId})
        QVERIFY(!id.isEmpty());
}

void TestStandinEndpoints::everyPathAnswersItsDocument_data()
{
    // text picks UrlFormValues or PlainValues when the request is signed; root is the expected
    // document element; record is the repeated element, empty when the root is the record itself;
    // filled lists child paths, such as "user/id", that must have text.
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("items");
    QTest::addColumn<bool>("text");
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("filled");

    // preEncoded is applied to free-text values before they go into the items.
    const auto pre = &StandinClient::preEncoded;
    const QStringList post{"created_at", "id", "text", "source/a", "user/id", "user/name",
                           "user/profile_image_url", "user/verified"};
    const QStringList comment{"created_at", "id", "text", "source/a", "user/id", "user/name",
                              "status/id", "status/text"};
    const QStringList user{"id", "screen_name", "gender", "profile_image_url", "followers_count"};

    // Row names carry numbers; rows run in the order they are added here, which matters for the
    // rows that change data.
    QTest::newRow("0 home timeline") << QByteArray("GET") << "/statuses/friends_timeline.xml"
                                     << timelinePage << false << "statuses" << "status" << post;
    QTest::newRow("1 credentials") << QByteArray("GET") << "/account/verify_credentials.xml"
                                   << Items{} << false << "user" << "" << user;
    // Posts with a position, so the answer must carry geo/georss:point.
    QTest::newRow("2 post") << QByteArray("POST") << "/statuses/update.xml"
                            << Items{{"status", pre(QStringLiteral("每个路径 each path"))},
                                     {"lat", "39.9"}, {"long", "116.4"}}
                            << true << "status" << ""
                            << QStringList{"id", "text", "geo/georss:point", "user/id"};
    QTest::newRow("4 comments to me")
        << QByteArray("GET") << "/statuses/comments_to_me.xml" << timelinePage << false
        << "comments" << "comment" << comment;
    QTest::newRow("5 counts") << QByteArray("GET") << "/statuses/counts.xml"
                              << Items{{"ids", m_repostId + "," + m_commentedId}} << false
                              << "counts" << "count" << QStringList{"id", "comments", "rt"};
    // The :id in the path is taken from the "id" item by the client's url().
    QTest::newRow("6 one post") << QByteArray("GET") << "/statuses/show/:id.xml"
                                << Items{{"id", m_pointId}} << false << "status" << ""
                                << QStringList{"id", "text", "geo/georss:point", "user/id"};
    QTest::newRow("7 profile") << QByteArray("GET") << "/users/show.xml"
                               << Items{{"user_id", m_annaId}} << true << "user" << "" << user;
    QTest::newRow("8 relation") << QByteArray("GET") << "/friendships/show.xml"
                                << Items{{"target_id", m_annaId}} << false << "relationship" << ""
                                << QStringList{"source/following", "source/followed_by",
                                               "target/following"};
    QTest::newRow("9 mentions") << QByteArray("GET") << "/statuses/mentions.xml" << timelinePage
                                << false << "statuses" << "status" << post;
    QTest::newRow("10 comments of a post")
        << QByteArray("GET") << "/statuses/comments.xml"
        << Items{{"id", m_commentedId}, {"count", "20"}, {"page", "1"}} << false << "comments"
        << "comment" << comment;
    QTest::newRow("11 repost") << QByteArray("POST") << "/statuses/repost.xml"
                               << Items{{"status", pre(QStringLiteral("转发 repost"))},
                                        {"id", m_repostId}, {"is_comment", "1"}}
                               << true << "status" << ""
                               << QStringList{"id", "text", "retweeted_status/id",
                                              "retweeted_status/user/name"};
    QTest::newRow("12 user timeline")
        << QByteArray("GET") << "/statuses/user_timeline.xml"
        << (timelinePage + Items{{"base_app", "0"}, {"feature", "0"}, {"user_id", m_annaId}})
        << true << "statuses" << "status" << post;
    QTest::newRow("13 public timeline") << QByteArray("GET") << "/statuses/public_timeline.xml"
                                        << Items{{"count", "20"}} << false << "statuses"
                                        << "status" << post;
    QTest::newRow("14 comment") << QByteArray("POST") << "/statuses/comment.xml"
                                << Items{{"comment", pre(QStringLiteral("评论 & comment"))},
                                         {"id", m_repostId}, {"comment_ori", "1"}}
                                << true << "comment" << "" << comment;
    // Unfollow comes before follow, so m_friendId is followed again once both rows have run.
    QTest::newRow("16 unfollow") << QByteArray("POST") << "/friendships/destroy.xml"
                                 << Items{{"user_id", m_friendId}} << false << "user" << ""
                                 << user;
    QTest::newRow("15 follow") << QByteArray("POST") << "/friendships/create.xml"
                               << Items{{"user_id", m_friendId}} << false << "user" << "" << user;
    // Removes the post made in initTestCase; the answer is the deleted status.
    QTest::newRow("17 delete post") << QByteArray("POST") << "/statuses/destroy/:id.xml"
                                    << Items{{"id", m_ownStatusId}} << false << "status" << ""
                                    << QStringList{"id", "text"};
    QTest::newRow("18 profile update")
        << QByteArray("POST") << "/account/update_profile.xml"
        << Items{{"name", pre(QStringLiteral("王伟"))}, {"gender", "m"}} << true << "user" << ""
        << user;
    // Counter type 4 is reset; the answer is a bare <result> element whose text is checked at the
    // end of the test.
    QTest::newRow("19 reset counter") << QByteArray("POST") << "/statuses/reset_count.xml"
                                      << Items{{"type", "4"}} << false << "result" << ""
                                      << QStringList{};
    QTest::newRow("20 unread") << QByteArray("GET") << "/statuses/unread.xml"
                               << Items{{"since_id", "0"}, {"with_new_status", "1"}} << false
                               << "count" << ""
                               << QStringList{"new_status", "followers", "dm", "mentions",
                                              "comments"};
    // The map answer gives only a picture url; picturesArePng fetches it and checks its size.
    QTest::newRow("21 map") << QByteArray("GET") << "/location/base/get_map_image.xml"
                            << Items{{"center_coordinates", "116.407,39.9042"}, {"zoom", "13"},
                                     {"size", "460x240"}}
                            << false << "map" << "" << QStringList{"url"};
    QTest::newRow("22 hot topics") << QByteArray("GET") << "/trends/hourly.xml"
                                   << Items{{"base_app", "0"}} << false << "trends" << "trend"
                                   << QStringList{"name"};
    QTest::newRow("23 people search")
        << QByteArray("GET") << "/users/search.xml"
        << Items{{"q", "a"}, {"snick", "1"}, {"page", "1"}, {"count", "10"}, {"base_app", "0"}}
        << true << "users" << "user" << user;
    QTest::newRow("24 post search")
        << QByteArray("GET") << "/statuses/search.xml"
        << Items{{"q", QStringLiteral("熊猫")}, {"page", "1"}, {"count", "10"}, {"base_app", "0"}}
        << true << "statuses" << "status" << post;
    // A cursor-free message list; the sender and recipient elements are checked alongside the flat
    // sender_id fields.
    QTest::newRow("25 direct messages")
        << QByteArray("GET") << "/direct_messages.xml"
        << Items{{"source", "3085527164"}, {"count", "10"}} << false << "direct_messages"
        << "direct_message"
        << QStringList{"id", "text", "created_at", "sender_id", "sender_screen_name",
                       "recipient_id", "sender/id", "sender/profile_image_url",
                       "recipient/screen_name"};
    QTest::newRow("26 topic posts") << QByteArray("GET") << "/trends/statuses.xml"
                                    << Items{{"trend_name", QStringLiteral("美食")}} << true
                                    << "statuses" << "status" << post;
    QTest::newRow("27 send message") << QByteArray("POST") << "/direct_messages/new.xml"
                                     << Items{{"id", m_annaId},
                                              {"text", pre(QStringLiteral("你好 & hi"))}}
                                     << true << "direct_message" << ""
                                     << QStringList{"id", "text", "sender/id", "recipient/id"};
    // Uses the DELETE verb, and removes the message found in initTestCase.
    QTest::newRow("28 delete message") << QByteArray("DELETE") << "/direct_messages/destroy/:id.xml"
                                       << Items{{"id", m_messageId}} << false << "direct_message"
                                       << "" << QStringList{"id", "text"};
    // Cursor -1 asks for the first page, as friendsListWalksByCursor does.
    QTest::newRow("29 friends") << QByteArray("GET") << "/statuses/friends.xml"
                                << Items{{"count", "20"}, {"cursor", "-1"}} << false << "users"
                                << "user" << (user + QStringList{"status/text"});
    QTest::newRow("30 favourites") << QByteArray("GET") << "/favorites.xml"
                                   << Items{{"page", "1"}} << false << "statuses" << "status"
                                   << post;
    QTest::newRow("31 followed topics")
        << QByteArray("GET") << "/trends.xml" << Items{{"count", "10"}, {"user_id", m_weiId}}
        << false << "trends" << "trend" << QStringList{"trend_id", "hotword", "num"};
    QTest::newRow("32 followers") << QByteArray("GET") << "/statuses/followers.xml"
                                  << Items{{"count", "20"}} << false << "users" << "user"
                                  << user;
    QTest::newRow("33 geocoder")
        << QByteArray("GET") << "/geocoder/rgc/2.0"
        << Items{{"lat", "31.2304"}, {"long", "121.474"}, {"output", "xml"}, {"lg", "chi"},
                 {"referer", "127.0.0.1"}, {"token", "5d2e8b7a19c04f63b8e1a7d3c6f90b24"},
                 {"isShifted", "0"}}
        << false << "places" << "place"
        << QStringList{"latitude", "longitude", "country", "city", "district", "name"};
    // Replies to the comment found in initTestCase, so the answer must carry reply_comment/id as
    // well.
    QTest::newRow("34 reply to a comment")
        << QByteArray("POST") << "/statuses/reply.xml"
        << Items{{"comment", pre(QStringLiteral("谢谢 thanks"))}, {"cid", m_commentId},
                 {"id", m_commentedId}, {"without_mention ", "0"}}
        << true << "comment" << "" << (comment + QStringList{"reply_comment/id"});
}

void TestStandinEndpoints::everyPathAnswersItsDocument()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(Items, items);
    QFETCH(bool, text);
    QFETCH(QString, root);
    QFETCH(QString, record);
    QFETCH(QStringList, filled);

    // The url is built once and signed with the same verb, so the signature covers exactly what is
    // sent; the time is in whole seconds.
    const QUrl url = m_wei->url(path, items);
    const StandinReply reply = m_wei->send(
        verb, url,
        m_wei->authorization(verb, url,
                             text ? StandinClient::UrlFormValues : StandinClient::PlainValues,
                             QDateTime::currentSecsSinceEpoch()));
    // The body is shown on failure, since error documents name the cause.
    QVERIFY2(reply.status == 200, reply.body.constData());
    QVERIFY(reply.contentType.contains("xml"));
    StandinNode document;
    QVERIFY2(StandinNode::parse(reply.body, &document), reply.body.constData());
    QCOMPARE(document.name, root);
    // A success document must not carry an error_code.
    QVERIFY(document.value(QStringLiteral("error_code")).isEmpty());

    // first is the root when record is empty, else the first record element, e.g. the first
    // <status> of a <statuses> list.
    const StandinNode *first = &document;
    if (!record.isEmpty()) {
        QVERIFY2(!document.all(record).isEmpty(), reply.body.constData());
        first = document.all(record).first();
    }
    // The element name is shown when a path has no text.
    for (const QString &element : qAsConst(filled))
        QVERIFY2(!first->value(element).isEmpty(), qPrintable(element));

    // The created_at form is: weekday, month abbreviation, two-digit day, hh:mm:ss, a fixed +0800
    // offset, then a four-digit year.
    static const QRegularExpression serviceTime(QStringLiteral(
        "^(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
        "\\d\\d \\d\\d:\\d\\d:\\d\\d \\+0800 \\d{4}$"));
    if (first->child(QStringLiteral("created_at")))
        QVERIFY2(serviceTime.match(first->value(QStringLiteral("created_at"))).hasMatch(),
                 qPrintable(first->value(QStringLiteral("created_at"))));
    // Posts, comments and messages must have 16-digit ids with no leading zero, e.g.
    // 1234567890123456 matches and 0234567890123456 does not.
    static const QRegularExpression sixteenDigits(QStringLiteral("^[1-9]\\d{15}$"));
    if (root == QLatin1String("statuses") || root == QLatin1String("status")
        || root.startsWith(QLatin1String("comment")) || root.startsWith(QLatin1String("direct")))
        QVERIFY2(sixteenDigits.match(first->value(QStringLiteral("id"))).hasMatch(),
                 qPrintable(first->value(QStringLiteral("id"))));
    // The geocoder's places root carries resultCode="OK" as an attribute.
    if (root == QLatin1String("places"))
        QCOMPARE(document.attribute(QStringLiteral("resultCode")), QStringLiteral("OK"));
    // The reset-counter row answers <result>true</result>.
    if (root == QLatin1String("result"))
        QCOMPARE(document.text, QStringLiteral("true"));
}

// The client's handlers take a post's own elements only before its author's element starts,
// and nothing of a comment after its reply_comment starts.
void TestStandinEndpoints::elementsComeInTheOrderTheClientReads()
{
    // A repost: its own id and geo come before its user, and the reposted status comes after the
    // user.
    const StandinNode repost = document(m_wei->get(QStringLiteral("/statuses/show/:id.xml"),
                                                   {{"id", m_repostId}}));
    QStringList names = repost.childNames();
    QVERIFY(names.indexOf(QStringLiteral("id")) < names.indexOf(QStringLiteral("user")));
    QVERIFY(names.indexOf(QStringLiteral("geo")) < names.indexOf(QStringLiteral("user")));
    QVERIFY(names.indexOf(QStringLiteral("user"))
            < names.indexOf(QStringLiteral("retweeted_status")));
    // Inside the reposted status the user must come last, so none of the inner post's own elements
    // follow its author.
    const QStringList inner = repost.child(QStringLiteral("retweeted_status"))->childNames();
    QCOMPARE(inner.last(), QStringLiteral("user"));

    const StandinNode pictured = document(m_wei->get(QStringLiteral("/statuses/show/:id.xml"),
                                                     {{"id", m_pictureId}}));
    names = pictured.childNames();
    // All three picture sizes must be present and come before the user.
    for (const char *picture : {"thumbnail_pic", "bmiddle_pic", "original_pic"})
        QVERIFY(names.indexOf(QLatin1String(picture)) >= 0
                && names.indexOf(QLatin1String(picture)) < names.indexOf(QStringLiteral("user")));

    const StandinNode point = document(m_wei->get(QStringLiteral("/statuses/show/:id.xml"),
                                                  {{"id", m_pointId}}));
    // The point is "latitude longitude" separated by one space, e.g. "39.9 116.4".
    QVERIFY(QRegularExpression(QStringLiteral("^-?\\d+(\\.\\d+)? -?\\d+(\\.\\d+)?$"))
                .match(point.value(QStringLiteral("geo/georss:point")))
                .hasMatch());

    // The reply answer must end with reply_comment, which holds the replied comment's id; its text
    // comes back decoded as "order".
    const StandinNode reply = document(m_wei->post(
        QStringLiteral("/statuses/reply.xml"),
        {{"comment", StandinClient::preEncoded(QStringLiteral("order"))}, {"cid", m_commentId},
         {"id", m_commentedId}, {"without_mention ", "1"}},
        StandinClient::UrlFormValues));
    QCOMPARE(reply.childNames().last(), QStringLiteral("reply_comment"));
    QCOMPARE(reply.value(QStringLiteral("reply_comment/id")), m_commentId);
    QCOMPARE(reply.value(QStringLiteral("text")), QStringLiteral("order"));

    // One message only; its last two children must be sender and recipient.
    const StandinNode messages = document(m_wei->get(QStringLiteral("/direct_messages.xml"),
                                                     {{"count", "1"}}));
    const QStringList message =
        messages.child(QStringLiteral("direct_message"))->childNames();
    QCOMPARE(message.mid(message.size() - 2),
             (QStringList{QStringLiteral("sender"), QStringLiteral("recipient")}));
    // A text element inside sender would appear after the message's own text, so none is allowed.
    QVERIFY(!messages.child(QStringLiteral("direct_message"))
                 ->child(QStringLiteral("sender"))
                 ->child(QStringLiteral("text")));
}

void TestStandinEndpoints::homeTimelinePages()
{
    const QString path = QStringLiteral("/statuses/friends_timeline.xml");
    // Two consecutive pages with the same query apart from the page number.
    const QStringList first =
        ids(document(m_wei->get(path, timelinePage)), QStringLiteral("status"));
    const QStringList second =
        ids(document(m_wei->get(path, {{"count", "0"}, {"page", "2"}, {"max_id", "0"},
                                       {"since_id", "0"}})),
            QStringLiteral("status"));
    QCOMPARE(first.size(), 20);
    QCOMPARE(second.size(), 20);
    QStringList both = first + second;
    // Ids strictly decrease across both pages joined, which shows both newest-first order and that
    // no post appears on both pages.
    for (int i = 1; i < both.size(); ++i)
        QVERIFY2(both.at(i - 1).toLongLong() > both.at(i).toLongLong(), "newest first, no repeats");

    // max_id is inclusive: with first.at(10) as max_id and count 5, the answer is first[10] to
    // first[14].
    const QStringList upToMax =
        ids(document(m_wei->get(path, {{"count", "5"}, {"page", "1"}, {"max_id", first.at(10)},
                                       {"since_id", "0"}})),
            QStringLiteral("status"));
    QCOMPARE(upToMax, first.mid(10, 5));

    // since_id is exclusive: with first.at(5) as since_id, only first[0] to first[4] are newer,
    // though count allows 50.
    const QStringList newer =
        ids(document(m_wei->get(path, {{"count", "50"}, {"page", "1"}, {"max_id", "0"},
                                       {"since_id", first.at(5)}})),
            QStringLiteral("status"));
    QCOMPARE(newer, first.mid(0, 5));
}

void TestStandinEndpoints::pagingPastTheEndGivesEmptyLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("items");
    QTest::addColumn<QString>("root");
    // Page 5000 lies far beyond any list the server holds.
    const Items farPage{{"count", "20"}, {"page", "5000"}, {"max_id", "0"}, {"since_id", "0"}};
    QTest::newRow("home") << "/statuses/friends_timeline.xml" << farPage << "statuses";
    QTest::newRow("mentions") << "/statuses/mentions.xml" << farPage << "statuses";
    QTest::newRow("comments") << "/statuses/comments_to_me.xml" << farPage << "comments";
    QTest::newRow("messages") << "/direct_messages.xml" << farPage << "direct_messages";
    QTest::newRow("favourites") << "/favorites.xml" << Items{{"page", "5000"}} << "statuses";
    // A since_id larger than every stored id leaves nothing newer.
    QTest::newRow("newer than the newest")
        << "/statuses/friends_timeline.xml"
        << Items{{"count", "0"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "9999999999999999"}}
        << "statuses";
    // Cursor lists end with a cursor past the last page instead of a page number.
    QTest::newRow("followers past the last cursor")
        << "/statuses/followers.xml" << Items{{"count", "20"}, {"cursor", "5000"}} << "users";
}

void TestStandinEndpoints::pagingPastTheEndGivesEmptyLists()
{
    QFETCH(QString, path);
    QFETCH(Items, items);
    QFETCH(QString, root);
    const StandinReply reply = m_wei->get(path, items);
    QCOMPARE(reply.status, 200);
    const StandinNode list = document(reply);
    QCOMPARE(list.name, root);
    // A list past its end is either empty or, for cursor lists, holds just next_cursor and
    // previous_cursor in that order.
    QVERIFY2(list.children.isEmpty()
                 || list.childNames()
                        == (QStringList{QStringLiteral("next_cursor"),
                                        QStringLiteral("previous_cursor")}),
             reply.body.constData());
    // A next_cursor of 0 marks the end of the list.
    if (list.child(QStringLiteral("next_cursor")))
        QCOMPARE(list.value(QStringLiteral("next_cursor")), QStringLiteral("0"));
}

void TestStandinEndpoints::friendsListWalksByCursor()
{
    // lili's friend count comes from her own credentials document; more than 2 ensures that pages
    // of 2 need more than one request.
    const int friendsCount =
        document(m_lili->get(QStringLiteral("/account/verify_credentials.xml")))
            .value(QStringLiteral("friends_count"))
            .toInt();
    QVERIFY(friendsCount > 2);
    QSet<QString> seen;
    QString cursor = QStringLiteral("-1");
    int pages = 0;
    // Walks from cursor -1 along each next_cursor until 0; the 20-page cap ends the loop if 0
    // never comes.
    while (cursor != QLatin1String("0") && pages < 20) {
        const StandinNode page = document(m_lili->get(QStringLiteral("/statuses/friends.xml"),
                                                      {{"count", "2"}, {"cursor", cursor}}));
        for (const QString &id : ids(page, QStringLiteral("user"))) {
            QVERIFY2(!seen.contains(id), "a friend listed twice");
            seen.insert(id);
        }
        // Reading next_cursor from the page just fetched moves the walk forward; a missing element
        // gives an empty cursor, and the loop then runs to the cap.
        cursor = page.value(QStringLiteral("next_cursor"));
        ++pages;
    }
    QCOMPARE(cursor, QStringLiteral("0"));
    QCOMPARE(seen.size(), friendsCount);
    // Pages of 2 need ceil(count / 2) requests, e.g. 5 friends take 3 pages (2, 2, 1); an extra
    // trailing page would fail here.
    QCOMPARE(pages, (friendsCount + 1) / 2);
}

void TestStandinEndpoints::refusalsCarryTheirCodes_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Items>("items");
    // status is the expected HTTP status; code is the number the error text must begin with when
    // the status is 400.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("code");

    const auto pre = &StandinClient::preEncoded;
    // 141 copies of one character, sent as the post text.
    QTest::newRow("post of 141 characters")
        << QByteArray("POST") << "/statuses/update.xml"
        << Items{{"status", pre(QString(141, QChar(0x5B57)))}} << 400 << 40013;
    // A post of spaces only.
    QTest::newRow("empty post") << QByteArray("POST") << "/statuses/update.xml"
                                << Items{{"status", pre(QStringLiteral("  "))}} << 400 << 40012;
    QTest::newRow("comment of 141 characters")
        << QByteArray("POST") << "/statuses/comment.xml"
        << Items{{"comment", pre(QString(141, QLatin1Char('x')))}, {"id", m_repostId}} << 400
        << 40013;
    QTest::newRow("unknown post") << QByteArray("GET") << "/statuses/show/:id.xml"
                                  << Items{{"id", "1234567890123456"}} << 400 << 40031;
    QTest::newRow("comment on an unknown post")
        << QByteArray("POST") << "/statuses/comment.xml"
        << Items{{"comment", pre(QStringLiteral("x"))}, {"id", "1234567890123456"}} << 400
        << 40031;
    // A repost of id "1" with no text at all.
    QTest::newRow("repost of an unknown post")
        << QByteArray("POST") << "/statuses/repost.xml" << Items{{"id", "1"}} << 400 << 40031;
    QTest::newRow("reply to an unknown comment")
        << QByteArray("POST") << "/statuses/reply.xml"
        << Items{{"comment", pre(QStringLiteral("x"))}, {"cid", "1"}, {"id", m_commentedId}}
        << 400 << 40029;
    QTest::newRow("deleting somebody else's post")
        << QByteArray("POST") << "/statuses/destroy/:id.xml" << Items{{"id", m_repostId}} << 400
        << 40036;
    QTest::newRow("deleting an unknown message")
        << QByteArray("DELETE") << "/direct_messages/destroy/:id.xml" << Items{{"id", "77"}}
        << 400 << 40030;
    QTest::newRow("message to an unknown user")
        << QByteArray("POST") << "/direct_messages/new.xml"
        << Items{{"id", "nobody"}, {"text", pre(QStringLiteral("x"))}} << 400 << 40033;
    QTest::newRow("profile of an unknown user") << QByteArray("GET") << "/users/show.xml"
                                                << Items{{"user_id", "42"}} << 400 << 40033;
    QTest::newRow("following oneself") << QByteArray("POST") << "/friendships/create.xml"
                                       << Items{{"user_id", m_weiId}} << 400 << 40037;
    // Anna_Berg is another user's existing screen name, the one looked up in initTestCase.
    QTest::newRow("taking another user's name")
        << QByteArray("POST") << "/account/update_profile.xml"
        << Items{{"name", pre(QStringLiteral("Anna_Berg"))}} << 400 << 40032;
    QTest::newRow("map centre not a number")
        << QByteArray("GET") << "/location/base/get_map_image.xml"
        << Items{{"center_coordinates", "nan,nan"}, {"zoom", "13"}, {"size", "460x240"}} << 400
        << 40001;
    // Latitude 91 is past the pole; zoom and size are left out.
    QTest::newRow("map centre off the globe")
        << QByteArray("GET") << "/location/base/get_map_image.xml"
        << Items{{"center_coordinates", "116.4,91"}} << 400 << 40001;
    QTest::newRow("resetting an unknown counter") << QByteArray("POST")
                                                  << "/statuses/reset_count.xml"
                                                  << Items{{"type", "7"}} << 400 << 40001;
    // The 404 and 405 rows repeat the status as code; only 400 replies have their error text
    // checked.
    QTest::newRow("unknown path") << QByteArray("GET") << "/statuses/nothing.xml" << Items{}
                                  << 404 << 404;
    QTest::newRow("wrong verb") << QByteArray("GET") << "/statuses/update.xml" << Items{} << 405
                                << 405;
}

void TestStandinEndpoints::refusalsCarryTheirCodes()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(Items, items);
    QFETCH(int, status);
    QFETCH(int, code);
    // POST rows are signed with UrlFormValues except for these three paths; the users/show GET
    // below is signed that way too.
    const bool text = verb == "POST" && path != QLatin1String("/statuses/destroy/:id.xml")
        && path != QLatin1String("/friendships/create.xml")
        && path != QLatin1String("/statuses/reset_count.xml");
    // Built and signed as in everyPathAnswersItsDocument, so the request is only refused for the
    // reason the row names.
    const QUrl url = m_wei->url(path, items);
    const StandinReply reply = m_wei->send(
        verb, url,
        m_wei->authorization(verb, url,
                             text || path == QLatin1String("/users/show.xml")
                                 ? StandinClient::UrlFormValues
                                 : StandinClient::PlainValues,
                             QDateTime::currentSecsSinceEpoch()));
    QCOMPARE(reply.status, status);
    const StandinNode error = document(reply);
    // The error document echoes the path as given, with ":id" unreplaced, e.g.
    // "/statuses/show/:id.xml".
    QCOMPARE(error.value(QStringLiteral("request")), path);
    // error_code is the HTTP status as text, e.g. "400".
    QCOMPARE(error.value(QStringLiteral("error_code")), QString::number(status));
    // The code must start the error text, e.g. "40013..." for the 141-character rows.
    if (status == 400)
        QVERIFY2(error.value(QStringLiteral("error")).startsWith(QString::number(code)),
                 reply.body.constData());
}

void TestStandinEndpoints::postIsKeptAndDeletedAgain()
{
    // The text mixes characters that form encoding treats specially (+, &, =, %) with a topic
    // between # marks; each must come back unchanged.
    const QString text = QStringLiteral("Kept: 中文 a+b & c=d 100% #测试#");
    const StandinReply posted = m_wei->post(
        QStringLiteral("/statuses/update.xml"),
        {{"status", StandinClient::preEncoded(text)}, {"lat", "39.9"}, {"long", "116.4"}},
        StandinClient::UrlFormValues);
    QCOMPARE(posted.status, 200);
    const StandinNode status = document(posted);
    const QString id = status.value(QStringLiteral("id"));
    QCOMPARE(status.value(QStringLiteral("text")), text);
    // The position comes back as "lat long" with one space, exactly as sent.
    QCOMPARE(status.value(QStringLiteral("geo/georss:point")), QStringLiteral("39.9 116.4"));
    QCOMPARE(status.value(QStringLiteral("user/id")), m_weiId);
    QCOMPARE(status.value(QStringLiteral("source/a")), QStringLiteral("KeloBlog"));

    // The new post must be the newest on wei's home timeline.
    QCOMPARE(
        ids(document(m_wei->get(QStringLiteral("/statuses/friends_timeline.xml"), timelinePage)),
            QStringLiteral("status"))
            .first(),
        id);
    // Lili follows Wei or not; the post is on Wei's own timeline either way.
    QCOMPARE(ids(document(m_lili->get(QStringLiteral("/statuses/user_timeline.xml"),
                                      {{"count", "1"}, {"user_id", m_weiId}},
                                      StandinClient::UrlFormValues)),
                 QStringLiteral("status")),
             QStringList{id});
    // A topic search by lili for the word between the # marks finds this post and no other.
    QCOMPARE(ids(document(m_lili->get(QStringLiteral("/trends/statuses.xml"),
                                      {{"trend_name", QStringLiteral("测试")}},
                                      StandinClient::UrlFormValues)),
                 QStringLiteral("status")),
             QStringList{id});

    // Deleting answers the deleted post's id; the post can no longer be shown afterwards.
    const StandinReply removed =
        m_wei->post(QStringLiteral("/statuses/destroy/:id.xml"), {{"id", id}});
    QCOMPARE(removed.status, 200);
    QCOMPARE(document(removed).value(QStringLiteral("id")), id);
    // A deleted post is refused like an unknown one, with status 400.
    QCOMPARE(m_wei->get(QStringLiteral("/statuses/show/:id.xml"), {{"id", id}}).status, 400);
}

// Whatever a user writes comes back in a well-formed document, as written: markup characters
// escaped, control characters that XML cannot carry left out.
void TestStandinEndpoints::textsComeBackAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    // Markup must survive escaping, including the text "&amp;", which must come back as written
    // and not as "&".
    const QString markup = QStringLiteral("<b>\"bold\"</b> & 'a' &amp; x>y");
    QTest::newRow("markup") << markup << markup;
    QTest::newRow("markup only") << QStringLiteral("&&<<>>\"\"") << QStringLiteral("&&<<>>\"\"");
    QTest::newRow("plain text whole") << QStringLiteral("中文 plain text 😀 only")
                                      << QStringLiteral("中文 plain text 😀 only");
    // The literals are split so each \x escape ends where intended; \x01 and \x1f are dropped,
    // while tab, newline and \x7f are kept.
    QTest::newRow("control characters")
        << QStringLiteral("a\x01" "b\x1f" "<c>\td\ne\x7f") << QStringLiteral("ab<c>\td\ne\x7f");
}

void TestStandinEndpoints::textsComeBackAsWritten()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // Posted as wei with UrlFormValues, like the other text posts.
    const StandinReply posted =
        m_wei->post(QStringLiteral("/statuses/update.xml"),
                    {{"status", StandinClient::preEncoded(text)}}, StandinClient::UrlFormValues);
    QCOMPARE(posted.status, 200);
    const StandinNode status = document(posted);
    QCOMPARE(status.value(QStringLiteral("text")), shown);
    const QString id = status.value(QStringLiteral("id"));
    // Fetching the post again checks what was stored, not only the first answer.
    QCOMPARE(document(m_wei->get(QStringLiteral("/statuses/show/:id.xml"), {{"id", id}}))
                 .value(QStringLiteral("text")),
             shown);
    // The post is deleted again so it does not stay on wei's timelines.
    QCOMPARE(m_wei->post(QStringLiteral("/statuses/destroy/:id.xml"), {{"id", id}}).status, 200);
}

void TestStandinEndpoints::repeatedPostIsRefused()
{
    // lili posts the same text twice; the second copy is refused with 400 and an error text
    // starting with 40025.
    const Items items{{"status", StandinClient::preEncoded(QStringLiteral("Say it once."))}};
    QCOMPARE(m_lili->post(QStringLiteral("/statuses/update.xml"), items,
                          StandinClient::UrlFormValues)
                 .status,
             200);
    const StandinReply again = m_lili->post(QStringLiteral("/statuses/update.xml"), items,
                                            StandinClient::UrlFormValues);
    QCOMPARE(again.status, 400);
    QVERIFY(document(again).value(QStringLiteral("error")).startsWith(QStringLiteral("40025")));
}

void TestStandinEndpoints::uploadKeepsThePicture()
{
    // A 64 by 48 PNG whose exact bytes are compared after the upload.
    const QByteArray picture = png(64, 48);
    const StandinReply posted = m_wei->upload(QStringLiteral("带图 with picture"), picture,
                                              QStringLiteral("31.23"), QStringLiteral("121.47"));
    QVERIFY2(posted.status == 200, posted.body.constData());
    const StandinNode status = document(posted);
    QCOMPARE(status.value(QStringLiteral("text")), QStringLiteral("带图 with picture"));
    QCOMPARE(status.value(QStringLiteral("geo/georss:point")), QStringLiteral("31.23 121.47"));
    // Each of the three picture urls must give back the uploaded bytes as image/png.
    for (const char *size : {"thumbnail_pic", "bmiddle_pic", "original_pic"}) {
        const StandinReply fetched =
            m_wei->fetch(QUrl(status.value(QLatin1String(size))));
        QCOMPARE(fetched.status, 200);
        QCOMPARE(fetched.contentType, QByteArray("image/png"));
        QCOMPARE(fetched.body, picture);
    }

    // A body that is not a picture is refused with 400 and error text starting with 40038.
    const StandinReply refused = m_wei->upload(QStringLiteral("no picture"), "not a picture");
    QCOMPARE(refused.status, 400);
    QVERIFY(document(refused).value(QStringLiteral("error")).startsWith(QStringLiteral("40038")));
}

void TestStandinEndpoints::picturesArePng_data()
{
    // The urls come from wei's credentials, the pictured post found in initTestCase, and a map
    // answer; size is the expected pixel size.
    QTest::addColumn<QString>("url");
    QTest::addColumn<QSize>("size");
    const StandinNode me = document(m_wei->get(QStringLiteral("/account/verify_credentials.xml")));
    QTest::newRow("avatar") << me.value(QStringLiteral("profile_image_url")) << QSize(50, 50);
    const StandinNode pictured = document(m_wei->get(QStringLiteral("/statuses/show/:id.xml"),
                                                     {{"id", m_pictureId}}));
    QTest::newRow("thumbnail") << pictured.value(QStringLiteral("thumbnail_pic")) << QSize(120, 90);
    QTest::newRow("middle") << pictured.value(QStringLiteral("bmiddle_pic")) << QSize(440, 330);
    QTest::newRow("original") << pictured.value(QStringLiteral("original_pic")) << QSize(800, 600);
    const StandinNode map = document(m_wei->get(
        QStringLiteral("/location/base/get_map_image.xml"),
        {{"center_coordinates", "116.407,39.9042"}, {"zoom", "13"}, {"size", "460x240"}}));
    QTest::newRow("map") << map.value(QStringLiteral("url")) << QSize(460, 240);
}

void TestStandinEndpoints::picturesArePng()
{
    QFETCH(QString, url);
    QFETCH(QSize, size);
    const StandinReply reply = m_wei->fetch(QUrl(url));
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.contentType, QByteArray("image/png"));
    // Every PNG begins with this 8-byte signature.
    QVERIFY(reply.body.startsWith("\x89PNG\r\n\x1a\n"));
    // Decoding the body as PNG yields the expected dimensions only if the bytes are a whole PNG.
    const QImage image = QImage::fromData(reply.body, "PNG");
    QCOMPARE(image.size(), size);
    // The same address always gives the same picture.
    QCOMPARE(m_wei->fetch(QUrl(url)).body, reply.body);
}

// The map picture is drawn from its query; a value out of bounds (a centre that is not a finite
// position, as "nan" would make) is refused at once with an error document.
void TestStandinEndpoints::mapPictureRefusesValuesOutOfBounds_data()
{
    // A raw query string for /images/map.png, sent unchanged.
    QTest::addColumn<QString>("query");

    QTest::newRow("centre not a number") << "center=nan,nan&zoom=13&size=460x240";
    QTest::newRow("centre infinite") << "center=inf,-inf";
    QTest::newRow("latitude past the pole") << "center=116.4,90.5";
    QTest::newRow("longitude past the date line") << "center=-180.01,39.9";
    QTest::newRow("one coordinate") << "center=116.4";
    QTest::newRow("no centre") << "zoom=13&size=460x240";
    QTest::newRow("zoom 0") << "center=116.4,39.9&zoom=0";
    QTest::newRow("zoom past 18") << "center=116.4,39.9&zoom=19";
    // A 100000x100000 picture is refused even though it is a valid size string.
    QTest::newRow("huge picture") << "center=116.4,39.9&size=100000x100000";
    QTest::newRow("size not a number") << "center=116.4,39.9&size=widexhigh";
}

void TestStandinEndpoints::mapPictureRefusesValuesOutOfBounds()
{
    QFETCH(QString, query);
    // The map picture is fetched straight from the server's own url, with no signing and no url()
    // encoding of the query.
    QUrl url = m_standin.baseUrl();
    url.setPath(QStringLiteral("/images/map.png"));
    url.setQuery(query);
    const StandinReply reply = m_wei->fetch(url);
    QCOMPARE(reply.status, 400);
    const StandinNode error = document(reply);
    // The error document echoes the picture path.
    QCOMPARE(error.value(QStringLiteral("request")), QStringLiteral("/images/map.png"));
    QCOMPARE(error.value(QStringLiteral("error_code")), QStringLiteral("400"));

    // The limits themselves are accepted: zoom 18 and a 1024 by 1 picture give status 200.
    url.setQuery(QStringLiteral("center=116.4,39.9&zoom=18&size=1024x1"));
    QCOMPARE(m_wei->fetch(url).status, 200);
}

void TestStandinEndpoints::unreadCountersFollowWhatOthersDo()
{
    // Signs the friendship and reset-counter posts with PlainValues and the others with
    // UrlFormValues, and returns only the HTTP status.
    const auto write = [](StandinClient &client, const QString &path, const Items &items) {
        const bool text = path != QLatin1String("/friendships/create.xml")
            && path != QLatin1String("/friendships/destroy.xml")
            && path != QLatin1String("/statuses/reset_count.xml");
        return client
            .post(path, items, text ? StandinClient::UrlFormValues : StandinClient::PlainValues)
            .status;
    };
    // True when the client's user follows targetId, read from source/following.
    const auto follows = [this](StandinClient &client, const QString &targetId) {
        return document(client.get(QStringLiteral("/friendships/show.xml"),
                                   {{"target_id", targetId}}))
                   .value(QStringLiteral("source/following"))
            == QLatin1String("true");
    };
    // The id of the newest post on wei's home timeline, as a number for unread().
    const auto newestHomeId = [this] {
        return ids(document(m_wei->get(QStringLiteral("/statuses/friends_timeline.xml"),
                                       timelinePage)),
                   QStringLiteral("status"))
            .first()
            .toLongLong();
    };
    const auto pre = &StandinClient::preEncoded;

    // All four counter types are reset first, so every counter starts at 0.
    for (const char *type : {"1", "2", "3", "4"})
        QCOMPARE(write(*m_wei, QStringLiteral("/statuses/reset_count.xml"), {{"type", type}}), 200);
    // wei must follow lili, or her post would not count as new on his home timeline.
    if (!follows(*m_wei, m_liliId))
        QCOMPARE(write(*m_wei, QStringLiteral("/friendships/create.xml"), {{"user_id", m_liliId}}),
                 200);
    // Later posts count against this baseline as new_status.
    const qint64 newest = newestHomeId();
    QMap<QString, int> counts = unread(newest);
    for (const char *name : {"new_status", "comments", "mentions", "dm", "followers"})
        QCOMPARE(counts.value(QLatin1String(name)), 0);

    // wei's newest own post, the one lili comments on.
    const QString weisPost =
        ids(document(m_wei->get(QStringLiteral("/statuses/user_timeline.xml"), {{"count", "1"}})),
            QStringLiteral("status"))
            .first();
    // A comment by lili on wei's post raises comments to 1.
    QCOMPARE(write(*m_lili, QStringLiteral("/statuses/comment.xml"),
                   {{"comment", pre(QStringLiteral("好！"))}, {"id", weisPost}}),
             200);
    // A post by lili mentioning wei raises mentions and new_status.
    QCOMPARE(write(*m_lili, QStringLiteral("/statuses/update.xml"),
                   {{"status", pre(QStringLiteral("@王伟 你好"))}}),
             200);
    // A message from lili to wei raises dm.
    QCOMPARE(write(*m_lili, QStringLiteral("/direct_messages/new.xml"),
                   {{"id", m_weiId}, {"text", pre(QStringLiteral("在吗"))}}),
             200);
    // If lili already follows wei she unfollows first, so the follow below counts as a new
    // follower.
    if (follows(*m_lili, m_weiId))
        QCOMPARE(write(*m_lili, QStringLiteral("/friendships/destroy.xml"), {{"user_id", m_weiId}}),
                 200);
    QCOMPARE(write(*m_lili, QStringLiteral("/friendships/create.xml"), {{"user_id", m_weiId}}),
             200);
    // What Wei writes himself counts for nothing.
    QCOMPARE(write(*m_wei, QStringLiteral("/statuses/comment.xml"),
                   {{"comment", pre(QStringLiteral("self"))}, {"id", weisPost}}),
             200);

    // Each of lili's actions counts exactly once; wei's own comment adds nothing.
    counts = unread(newest);
    QCOMPARE(counts.value(QStringLiteral("new_status")), 1);
    QCOMPARE(counts.value(QStringLiteral("comments")), 1);
    QCOMPARE(counts.value(QStringLiteral("mentions")), 1);
    QCOMPARE(counts.value(QStringLiteral("dm")), 1);
    QCOMPARE(counts.value(QStringLiteral("followers")), 1);

    // Resetting type 1 clears comments alone; mentions and dm stay at 1.
    QCOMPARE(write(*m_wei, QStringLiteral("/statuses/reset_count.xml"), {{"type", "1"}}), 200);
    counts = unread(newest);
    QCOMPARE(counts.value(QStringLiteral("comments")), 0);
    QCOMPARE(counts.value(QStringLiteral("mentions")), 1);
    QCOMPARE(counts.value(QStringLiteral("dm")), 1);

    // Against the newest post now, there is nothing new on the home timeline.
    QCOMPARE(unread(newestHomeId()).value(QStringLiteral("new_status")), 0);
}

void TestStandinEndpoints::severalClientsAtOnce()
{
    // A separate manager with no proxy sends all 24 requests before any answer is awaited, so the
    // server has many open requests at once.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QString path = QStringLiteral("/statuses/friends_timeline.xml");
    QList<QNetworkReply *> replies;
    for (int i = 0; i < 24; ++i) {
        // Odd requests go as wei, even ones as lili; pages cycle through 1 to 4.
        StandinClient &client = i % 2 ? *m_wei : *m_lili;
        const QUrl url = client.url(path, {{"count", "5"}, {"page", QString::number(1 + i % 4)}});
        QNetworkRequest request(url);
        // Each request is signed for its own url with PlainValues, the same way the clients sign
        // GETs.
        request.setRawHeader("Authorization",
                             client.authorization("GET", url, StandinClient::PlainValues,
                                                  QDateTime::currentSecsSinceEpoch()));
        replies.append(manager.get(request));
    }
    for (QNetworkReply *reply : qAsConst(replies)) {
        // Replies are checked in the order they were sent, waiting up to 60 seconds for any reply
        // not yet finished.
        if (!reply->isFinished())
            QVERIFY(QSignalSpy(reply, &QNetworkReply::finished).wait(60000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        StandinNode list;
        QVERIFY(StandinNode::parse(reply->readAll(), &list));
        // Each page must hold exactly 5 statuses, the count asked for.
        QCOMPARE(list.all(QStringLiteral("status")).size(), 5);
        reply->deleteLater();
    }
}

QTEST_GUILESS_MAIN(TestStandinEndpoints)
#include "tst_standin_endpoints.moc"
