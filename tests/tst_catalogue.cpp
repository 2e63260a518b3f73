/*
 * Checks the request catalogue. For each kind number, the protocol factory must build exactly the
 * expected class. Once its setters and the app key are applied, the request's URL must have the
 * expected host, path and fully encoded query. Its OAuth header must carry the token and a
 * signature matching one recomputed from that URL and the row's HTTP method. Further tests cover
 * kinds the factory rejects, rebuilding on a second setAppKey, the TEXT signature base, reply
 * bodies and id getters.
 */
#include "discoveryprotocols.h"
#include "kelotuvoconstants.h"
#include "locationprotocols.h"
#include "messageprotocols.h"
#include "protocolcreater.h"
#include "statusprotocols.h"
#include "timelineprotocols.h"
#include "userprotocols.h"

#include <QMap>
#include <QScopedPointer>
#include <QtTest>

#include <functional>
#include <typeinfo>

namespace {

// The API base is given a trailing slash in initTestCase, while every expected path starts with a
// single slash, so a doubled slash would fail the path column.
const char apiBase[] = "http://api.test:8470";
const char geoBase[] = "http://geo.test:8471";
// Passed to every request through fill; the direct-message rows show it as the source parameter.
const QString appKey = QStringLiteral("3085527164");

// Checks that the factory made exactly the expected class, applies the row's setters and
// builds the URL; false when the class is another one.
using Filler = std::function<bool(Protocol *)>;

// typeid on the dereferenced pointer compares dynamic types, so a subclass of Kind fails too.
// setAppKey runs after the row's setters because, as secondSetAppKeyStartsAfresh shows, it builds
// the query from the fields as they stand at that moment.
template <class Kind, class Setters>
Filler fill(Setters setters)
{
    return [setters](Protocol *request) {
        if (typeid(*request) != typeid(Kind))
            return false;
        Kind &kind = static_cast<Kind &>(*request);
        setters(kind);
        kind.setAppKey(appKey);
        return true;
    };
}

// Used by rows that check what a request sends from its start values.
const auto noSetters = [](auto &) {};

// The name-value pairs of an Authorization header, in order.
QMap<QByteArray, QByteArray> headerPairs(const QByteArray &header)
{
    QMap<QByteArray, QByteArray> pairs;
    // Skips the "OAuth " prefix and splits on commas; a space after a comma would stay in the next
    // name.
    for (const QByteArray &pair : header.mid(int(qstrlen("OAuth "))).split(',')) {
        const int eq = pair.indexOf('=');
        // The value sits between the quotes after '='. For oauth_token="token" (19 bytes, '=' at
        // 11) this takes mid(13, 19 - 11 - 3 = 5), giving token.
        pairs.insert(pair.left(eq), pair.mid(eq + 2, pair.size() - eq - 3));
    }
    return pairs;
}

} // namespace

// Lets the QTest data table hold the std::function column.
Q_DECLARE_METATYPE(Filler)

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void catalogue_data();
    void catalogue();
    void unknownKind_data();
    void unknownKind();
    void secondSetAppKeyStartsAfresh();
    void preEncodedTextInTextBaseString();
    void replyBody();
    void idGetters();
};

void TestCatalogue::initTestCase()
{
    qputenv("KELOTUVO_API_BASE", QByteArray(apiBase) + '/');
    // The geocoding kind must use this host rather than the API one, as row 33 expects.
    qputenv("KELOTUVO_GEO_BASE", geoBase);
}

void TestCatalogue::catalogue_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Filler>("filler");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("query");

    // The enum values go into an int column, since they are only turned back into
    // Protocol::HttpMethod for the signature check.
    const int GET = Protocol::GET, POST = Protocol::POST, DELETE = Protocol::DELETE;
    const QString api = apiBase;

    // The max_id has twelve digits, so a 32-bit truncation would show. The row expects count and
    // since_id as 0 whatever was set, and no base_app or feature.
    QTest::newRow("0 home timeline sends count and since_id 0")
            << 0 << fill<ProtocolGetFriendMessage>([](auto &r) {
                   r.setCount(20); r.setPage(2); r.setSinceId(777); r.setMaxId(998877665544);
                   r.setBaseApp(1); r.setFeature(2); })
            << GET << api << "/statuses/friends_timeline.xml"
            << QByteArray("count=0&page=2&max_id=998877665544&since_id=0");
    QTest::newRow("1 verify")
            << 1 << fill<ProtocolUserLogin>(noSetters)
            << GET << api << "/account/verify_credentials.xml" << QByteArray();
    // Post text appears encoded twice: the space becomes %20 and its '%' then %25, giving a%2520b.
    // The picture adds nothing to the URL.
    QTest::newRow("2 post with location")
            << 2 << fill<ProtocolUpdateOneTweet>([](auto &r) {
                   r.setUpdateText("a b"); r.setLatPos(39.9f); r.setLongPos(116.4f);
                   r.setUpdatePic("picture"); })
            << POST << api << "/statuses/update.xml"
            << QByteArray("status=a%2520b&lat=39.9&long=116.4");
    // A coordinate of 1000 in either position drops both lat and long, as the next row shows for
    // longitude.
    QTest::newRow("2 post, latitude 1000")
            << 2 << fill<ProtocolUpdateOneTweet>([](auto &r) {
                   r.setUpdateText("a b"); r.setLatPos(1000); r.setLongPos(116.4f); })
            << POST << api << "/statuses/update.xml" << QByteArray("status=a%2520b");
    QTest::newRow("2 post, longitude 1000")
            << 2 << fill<ProtocolUpdateOneTweet>([](auto &r) {
                   r.setUpdateText("a b"); r.setLatPos(39.9f); r.setLongPos(1000); })
            << POST << api << "/statuses/update.xml" << QByteArray("status=a%2520b");
    // Each UTF-8 byte and the '!' are encoded twice. Negative coordinates keep their sign, and
    // 151.209f prints with six significant digits.
    QTest::newRow("2 post, non-ASCII text")
            << 2 << fill<ProtocolUpdateOneTweet>([](auto &r) {
                   r.setUpdateText(QString::fromUtf8("中 文!")); r.setLatPos(-33.8688f);
                   r.setLongPos(151.209f); })
            << POST << api << "/statuses/update.xml"
            << QByteArray("status=%25E4%25B8%25AD%2520%25E6%2596%2587%2521"
                          "&lat=-33.8688&long=151.209");
    // An empty text still sends status with an empty value.
    QTest::newRow("2 post, empty text")
            << 2 << fill<ProtocolUpdateOneTweet>([](auto &r) {
                   r.setUpdateText(QString()); r.setLatPos(1000); r.setLongPos(1000); })
            << POST << api << "/statuses/update.xml" << QByteArray("status=");
    // With no query at all, catalogue also checks that the URL has no '?'.
    QTest::newRow("3 picture post")
            << 3 << fill<ProtocolUploadOneTweet>([](auto &r) { r.setUpdatePic("picture"); })
            << POST << api << "/statuses/upload.xml" << QByteArray();
    QTest::newRow("4 comments to me")
            << 4 << fill<ProtocolGetComments>([](auto &r) {
                   r.setCount(20); r.setPage(1); r.setSinceId(5); r.setMaxId(0); })
            << GET << api << "/statuses/comments_to_me.xml"
            << QByteArray("count=20&page=1&max_id=0&since_id=5");
    QTest::newRow("5 counts")
            << 5 << fill<ProtocolGetStatusesCounts>([](auto &r) {
                   r.setIds({"11", "22"}); r.setIdsTest("11,22"); })
            << GET << api << "/statuses/counts.xml" << QByteArray("ids=11,22");
    // Only the test string is set here, and ids is still sent with an empty value.
    QTest::newRow("5 counts of an empty page")
            << 5 << fill<ProtocolGetStatusesCounts>([](auto &r) { r.setIdsTest(""); })
            << GET << api << "/statuses/counts.xml" << QByteArray("ids=");
    // The path keeps the literal :id placeholder while the 13-digit id goes into the query.
    QTest::newRow("6 show keeps :id in the path")
            << 6 << fill<ProtocolGetStatusesShow>([](auto &r) { r.setId(3456789012345); })
            << GET << api << "/statuses/show/:id.xml" << QByteArray("id=3456789012345");
    // With both set, only user_id is sent; the next row falls back to screen_name when the id is
    // empty.
    QTest::newRow("7 profile by id and name sends the id only")
            << 7 << fill<ProtocolGetUserProfile>([](auto &r) {
                   r.setUserId("1001"); r.setScreenName("Kai"); })
            << GET << api << "/users/show.xml" << QByteArray("user_id=1001");
    QTest::newRow("7 profile by name")
            << 7 << fill<ProtocolGetUserProfile>([](auto &r) {
                   // GET parameters are encoded once (%20), unlike the post text above.
                   r.setUserId(""); r.setScreenName(QString::fromUtf8("凯 K")); })
            << GET << api << "/users/show.xml" << QByteArray("screen_name=%E5%87%AF%20K");
    QTest::newRow("7 profile with neither")
            << 7 << fill<ProtocolGetUserProfile>(noSetters)
            << GET << api << "/users/show.xml" << QByteArray();
    QTest::newRow("8 friendship")
            << 8 << fill<ProtocolGetUserFriendships>([](auto &r) {
                   r.setTargetId("1002"); r.setTargetScreenName("Lin"); })
            << GET << api << "/friendships/show.xml" << QByteArray("target_id=1002");
    QTest::newRow("9 mentions")
            << 9 << fill<ProtocolGetStatusesMentions>([](auto &r) {
                   r.setCount(10); r.setPage(3); r.setSinceId(0); r.setMaxId(500); })
            << GET << api << "/statuses/mentions.xml"
            << QByteArray("count=10&page=3&max_id=500&since_id=0");
    QTest::newRow("10 comments of a post")
            << 10 << fill<ProtocolGetCommentsById>([](auto &r) {
                   r.setTuvoId(42); r.setCount(10); r.setPage(2); })
            << GET << api << "/statuses/comments.xml" << QByteArray("id=42&count=10&page=2");
    // Page 0 leaves the page parameter out.
    QTest::newRow("10 comments of a post, page 0")
            << 10 << fill<ProtocolGetCommentsById>([](auto &r) {
                   r.setTuvoId(42); r.setCount(10); r.setPage(0); })
            << GET << api << "/statuses/comments.xml" << QByteArray("id=42&count=10");
    QTest::newRow("11 repost")
            << 11 << fill<ProtocolRepostOneTweet>([](auto &r) {
                   // The colon and space are encoded twice, as with other POST text;
                   // isAddComment(1) becomes is_comment=1.
                   r.setRepostText("RT: ok"); r.setRepostTuvoId("42"); r.isAddComment(1); })
            << POST << api << "/statuses/repost.xml"
            << QByteArray("status=RT%253A%2520ok&id=42&is_comment=1");
    // With both an id and a name, user_id wins. Unlike the home timeline, base_app and feature are
    // sent.
    QTest::newRow("12 user timeline by id")
            << 12 << fill<ProtocolGetUserTimeline>([](auto &r) {
                   r.setCount(20); r.setPage(1); r.setSinceId(7); r.setMaxId(9);
                   r.setBaseApp(0); r.setFeature(1); r.setUserId("1001");
                   r.setScreenName("Kai"); })
            << GET << api << "/statuses/user_timeline.xml"
            << QByteArray("count=20&page=1&max_id=9&since_id=7&base_app=0&feature=1&user_id=1001");
    QTest::newRow("12 user timeline by name")
            << 12 << fill<ProtocolGetUserTimeline>([](auto &r) {
                   // Unset since_id, max_id, base_app and feature are still sent as 0.
                   r.setCount(20); r.setPage(1); r.setScreenName("Kai"); })
            << GET << api << "/statuses/user_timeline.xml"
            << QByteArray("count=20&page=1&max_id=0&since_id=0&base_app=0&feature=0"
                          "&screen_name=Kai");
    QTest::newRow("12 own timeline")
            << 12 << fill<ProtocolGetUserTimeline>([](auto &r) { r.setCount(20); r.setPage(1); })
            << GET << api << "/statuses/user_timeline.xml"
            << QByteArray("count=20&page=1&max_id=0&since_id=0&base_app=0&feature=0");
    QTest::newRow("13 public timeline")
            << 13 << fill<ProtocolGetPublicMessage>([](auto &r) { r.setMsgCount(20); })
            << GET << api << "/statuses/public_timeline.xml" << QByteArray("count=20");
    QTest::newRow("13 public timeline, start value")
            << 13 << fill<ProtocolGetPublicMessage>(noSetters)
            << GET << api << "/statuses/public_timeline.xml" << QByteArray("count=0");
    QTest::newRow("14 comment")
            << 14 << fill<ProtocolCommentOneTuvo>([](auto &r) {
                   // The '&' arrives as %2526, so it cannot split the query.
                   r.setUpdateText("good & true"); r.setCommentTuvoId("42"); r.isAddComment(0); })
            << POST << api << "/statuses/comment.xml"
            << QByteArray("comment=good%2520%2526%2520true&id=42&comment_ori=0");
    QTest::newRow("15 follow")
            << 15 << fill<ProtocolCreateFriendship>([](auto &r) {
                   r.setScreenNameAndId("Kai", "1001"); })
            << POST << api << "/friendships/create.xml" << QByteArray("user_id=1001");
    QTest::newRow("16 unfollow")
            << 16 << fill<ProtocolDestroyFriendship>([](auto &r) {
                   r.setScreenNameAndId("Kai", "1001"); })
            << POST << api << "/friendships/destroy.xml" << QByteArray("user_id=1001");
    // A negative id keeps its sign in the query.
    QTest::newRow("17 delete post, negative id")
            << 17 << fill<ProtocolDestroyStatus>([](auto &r) { r.setId(-5); })
            << POST << api << "/statuses/destroy/:id.xml" << QByteArray("id=-5");
    QTest::newRow("18 profile update")
            << 18 << fill<ProtocolUpdateProfile>([](auto &r) {
                   // For this kind, the second argument is sent as gender. An empty name is left
                   // out, and the next rows show that with both empty there is no query.
                   r.setScreenNameAndId("Kai Lin", "m"); })
            << POST << api << "/account/update_profile.xml"
            << QByteArray("name=Kai%2520Lin&gender=m");
    QTest::newRow("18 profile update, gender only")
            << 18 << fill<ProtocolUpdateProfile>([](auto &r) { r.setScreenNameAndId("", "f"); })
            << POST << api << "/account/update_profile.xml" << QByteArray("gender=f");
    QTest::newRow("18 profile update, nothing")
            << 18 << fill<ProtocolUpdateProfile>([](auto &r) { r.setScreenNameAndId("", ""); })
            << POST << api << "/account/update_profile.xml" << QByteArray();
    QTest::newRow("19 reset count")
            << 19 << fill<ProtocolResetCount>([](auto &r) { r.setType(3); })
            << POST << api << "/statuses/reset_count.xml" << QByteArray("type=3");
    QTest::newRow("20 unread count")
            << 20 << fill<ProtocolGetUnreadCount>([](auto &r) {
                   // setId feeds since_id and setNewStatusId feeds with_new_status.
                   r.setId(123); r.setNewStatusId(1); })
            << GET << api << "/statuses/unread.xml" << QByteArray("since_id=123&with_new_status=1");
    QTest::newRow("21 map, longitude first")
            << 21 << fill<ProtocolGetMap>([](auto &r) {
                   // Longitude comes first in center_coordinates; 116.407394f prints as 116.407,
                   // and zoom and size are fixed.
                   r.setLatPos(39.9042f); r.setLongPos(116.407394f); })
            << GET << api << "/location/base/get_map_image.xml"
            << QByteArray("center_coordinates=116.407,39.9042&zoom=13&size=460x240");
    QTest::newRow("22 hot topics")
            << 22 << fill<ProtocolGetHotTrends>(noSetters)
            << GET << api << "/trends/hourly.xml" << QByteArray("base_app=0");
    QTest::newRow("23 people search")
            << 23 << fill<ProtocolSearchUser>([](auto &r) {
                   // snick=1 and base_app=0 are added whatever the setters were.
                   r.setSearchContent("kai"); r.setPage(1); r.setCount(20); })
            << GET << api << "/users/search.xml"
            << QByteArray("q=kai&snick=1&page=1&count=20&base_app=0");
    QTest::newRow("24 post search, non-ASCII")
            << 24 << fill<ProtocolSearchBlog>([](auto &r) {
                   r.setSearchContent(QString::fromUtf8("夏天")); r.setPage(2); r.setCount(10); })
            << GET << api << "/statuses/search.xml"
            << QByteArray("q=%E5%A4%8F%E5%A4%A9&page=2&count=10&base_app=0");
    QTest::newRow("24 post search, reserved characters")
            << 24 << fill<ProtocolSearchBlog>([](auto &r) {
                   // Characters allowed in a fully encoded query stay as they are; space, &, =, #,
                   // %, [ and ] are encoded once, so the search text cannot break into other
                   // parameters.
                   r.setSearchContent("a!$'()*+,;:@/?b &=#%[]"); r.setPage(1); r.setCount(10); })
            << GET << api << "/statuses/search.xml"
            << QByteArray("q=a!$'()*+,;:@/?b%20%26%3D%23%25%5B%5D&page=1&count=10&base_app=0");
    QTest::newRow("24 post search, empty text")
            << 24 << fill<ProtocolSearchBlog>([](auto &r) { r.setPage(1); r.setCount(10); })
            << GET << api << "/statuses/search.xml"
            << QByteArray("q=&page=1&count=10&base_app=0");
    QTest::newRow("25 direct messages")
            << 25 << fill<ProtocolGetMessageList>([](auto &r) {
                   // source leads the query; max_id is passed as a string.
                   r.setPageNum(2); r.setSinceId(100); r.setMaxId("900"); r.setCountNum(20); })
            << GET << api << "/direct_messages.xml"
            << QByteArray("source=3085527164&count=20&page=2&max_id=900&since_id=100");
    QTest::newRow("25 direct messages, first page")
            << 25 << fill<ProtocolGetMessageList>([](auto &r) {
                   // Page 0, since_id 0 and an empty max_id are all left out, while count stays,
                   // defaulting to 10 in the next row.
                   r.setPageNum(0); r.setSinceId(0); r.setMaxId(""); r.setCountNum(10); })
            << GET << api << "/direct_messages.xml" << QByteArray("source=3085527164&count=10");
    QTest::newRow("25 direct messages, start values")
            << 25 << fill<ProtocolGetMessageList>(noSetters)
            << GET << api << "/direct_messages.xml" << QByteArray("source=3085527164&count=10");
    QTest::newRow("26 topic posts")
            << 26 << fill<ProtocolTrendsStatuses>([](auto &r) {
                   r.setTrendName(QString::fromUtf8("夏天")); })
            << GET << api << "/trends/statuses.xml" << QByteArray("trend_name=%E5%A4%8F%E5%A4%A9");
    QTest::newRow("26 topic posts, empty name")
            << 26 << fill<ProtocolTrendsStatuses>(noSetters)
            << GET << api << "/trends/statuses.xml" << QByteArray("trend_name=");
    QTest::newRow("27 send message")
            << 27 << fill<ProtocolSendMessage>([](auto &r) {
                   r.setDesName("Kai"); r.setContent("hi there"); })
            << POST << api << "/direct_messages/new.xml" << QByteArray("id=Kai&text=hi%2520there");
    // The only DELETE kind; its path also keeps the :id placeholder.
    QTest::newRow("28 delete message keeps :id in the path")
            << 28 << fill<ProtocolDeleteMessage>([](auto &r) { r.setMessageId("123"); })
            << DELETE << api << "/direct_messages/destroy/:id.xml" << QByteArray("id=123");
    QTest::newRow("29 friends")
            << 29 << fill<ProtocolGetFriendList>([](auto &r) {
                   r.setCountNum(50); r.setCursorNum(40); r.setUserId("1001"); })
            << GET << api << "/statuses/friends.xml"
            << QByteArray("count=50&cursor=40&user_id=1001");
    // Cursor 0 and an empty user are left out; the followers row shows that a cursor of -1 is
    // sent.
    QTest::newRow("29 friends, cursor 0 and no user")
            << 29 << fill<ProtocolGetFriendList>([](auto &r) {
                   r.setCountNum(20); r.setCursorNum(0); r.setUserId(""); })
            << GET << api << "/statuses/friends.xml" << QByteArray("count=20");
    QTest::newRow("29 friends, start values")
            << 29 << fill<ProtocolGetFriendList>(noSetters)
            << GET << api << "/statuses/friends.xml" << QByteArray("count=20");
    // Only the page reaches the query, though every other field is set.
    QTest::newRow("30 favourites send the page only")
            << 30 << fill<ProtocolGetFavoritesList>([](auto &r) {
                   r.setPage(3); r.setCount(20); r.setSinceId(1); r.setMaxId(2); r.setBaseApp(1);
                   r.setFeature(1); r.setUserId("1001"); r.setScreenName("Kai"); })
            << GET << api << "/favorites.xml" << QByteArray("page=3");
    QTest::newRow("31 followed topics")
            << 31 << fill<ProtocolGetMyTrendTopicList>([](auto &r) {
                   r.setCountNum(20); r.setPageNum(2); r.setUserId("1001"); })
            << GET << api << "/trends.xml" << QByteArray("count=20&page=2&user_id=1001");
    QTest::newRow("31 followed topics, start values")
            << 31 << fill<ProtocolGetMyTrendTopicList>(noSetters)
            << GET << api << "/trends.xml" << QByteArray("count=10");
    QTest::newRow("32 followers")
            << 32 << fill<ProtocolGetFanList>([](auto &r) {
                   r.setCountNum(50); r.setCursorNum(-1); r.setUserId("1001"); })
            << GET << api << "/statuses/followers.xml"
            << QByteArray("count=50&cursor=-1&user_id=1001");
    QTest::newRow("32 followers, start values")
            << 32 << fill<ProtocolGetFanList>(noSetters)
            << GET << api << "/statuses/followers.xml" << QByteArray("count=20");

    // The fixed tail every reverse-geocoding query ends with, built from the shared constants.
    const QByteArray geoItems = QByteArray("&output=xml&lg=chi&referer=")
            + KeloTuvoConstants::refererHost + "&token=" + KeloTuvoConstants::geocodingToken
            + "&isShifted=0";
    QTest::newRow("33 reverse geocoding on the geocoding service")
            << 33 << fill<ProtocolGetAddressFromGeocode>([](auto &r) {
                   // Latitude comes first here, the reverse of the map request.
                   r.setLatitude(39.9042f); r.setLongitude(116.407394f); })
            << GET << QString(geoBase) << "/geocoder/rgc/2.0"
            << "lat=39.9042&long=116.407" + geoItems;
    QTest::newRow("33 reverse geocoding, exponent notation")
            << 33 << fill<ProtocolGetAddressFromGeocode>([](auto &r) {
                   // Values print in shortest form, so 0.00001f becomes 1e-05. Here 1000 is sent,
                   // not dropped as in a post.
                   r.setLatitude(0.00001f); r.setLongitude(1000); })
            << GET << QString(geoBase) << "/geocoder/rgc/2.0"
            << "lat=1e-05&long=1000" + geoItems;
    QTest::newRow("34 reply without mention")
            << 34 << fill<ProtocolReplyComment>([](auto &r) {
                   // setMention(true) gives 0 and the next row's false gives 1; the parameter name
                   // is matched exactly as written.
                   r.setContent("thanks!"); r.setCommentId(77); r.setMicroBlogId(42);
                   r.setMention(true); })
            << POST << api << "/statuses/reply.xml"
            << QByteArray("comment=thanks%2521&cid=77&id=42&without_mention%20=0");
    QTest::newRow("34 reply with mention")
            << 34 << fill<ProtocolReplyComment>([](auto &r) {
                   r.setContent("thanks!"); r.setCommentId(77); r.setMicroBlogId(42);
                   r.setMention(false); })
            << POST << api << "/statuses/reply.xml"
            << QByteArray("comment=thanks%2521&cid=77&id=42&without_mention%20=1");
}

// Runs one catalogue row. After building and filling the request, it compares the URL in three
// parts, then parses the header and recomputes the signature with the header's own timestamp and
// nonce, so the check does not depend on the clock or the random nonce.
void TestCatalogue::catalogue()
{
    QFETCH(int, kind);
    QFETCH(Filler, filler);
    QFETCH(int, method);
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QByteArray, query);

    // The scoped pointer takes ownership of what the factory returns and deletes it at the end of
    // the row.
    QScopedPointer<Protocol> request(
            ProtocolCreater::createKeloTuvoProtocol(TuvoProtocolType(kind)));
    QVERIFY(request);
    request->setXouthAuthentication("token", "secret");
    QVERIFY2(filler(request.data()), "the factory made another class");

    const QUrl url = request->getSendBuffer();
    // Removing path and query leaves scheme, host and port, which must equal the base without a
    // trailing slash.
    QCOMPARE(url.toString(QUrl::RemovePath | QUrl::RemoveQuery), base);
    QCOMPARE(url.path(QUrl::FullyEncoded), path);
    QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), query);
    // Tells an absent query from a present but empty one.
    QCOMPARE(url.hasQuery(), !query.isEmpty());

    // The header was built for this URL and signed with the kind's method.
    const QByteArray header = request->getHeaders();
    QVERIFY(header.startsWith("OAuth "));
    const QMap<QByteArray, QByteArray> pairs = headerPairs(header);
    QCOMPARE(pairs.value("oauth_token"), QByteArray("token"));
    // If the header had been signed for another URL or another method, this HMAC would differ from
    // oauth_signature.
    const QByteArray signatureBase = request->generateSignatureBase(
            url, Protocol::HttpMethod(method), pairs.value("oauth_timestamp"),
            pairs.value("oauth_nonce"));
    QCOMPARE(request->generateSignatureHMACSHA1(signatureBase), pairs.value("oauth_signature"));
}

void TestCatalogue::unknownKind_data()
{
    QTest::addColumn<int>("kind");
    // Kinds below zero, one past the last catalogue row (34), and far out of range must all make
    // the factory return null.
    QTest::newRow("-1") << -1;
    QTest::newRow("35") << 35;
    QTest::newRow("1000") << 1000;
}

void TestCatalogue::unknownKind()
{
    QFETCH(int, kind);
    QVERIFY(!ProtocolCreater::createKeloTuvoProtocol(TuvoProtocolType(kind)));
}

// Once page is set to 0, a second setAppKey rebuilds the query without page, rather than appending
// to the first one.
void TestCatalogue::secondSetAppKeyStartsAfresh()
{
    ProtocolGetCommentsById request;
    request.setTuvoId(1);
    request.setCount(10);
    request.setPage(2);
    request.setAppKey(appKey);
    request.setPage(0);
    request.setAppKey(appKey);
    QCOMPARE(request.getSendBuffer().query(QUrl::FullyEncoded), QString("id=1&count=10"));
}

// In the TEXT signature base, the already twice-encoded value is encoded again: %2520 becomes
// %252520, and the separators appear as %26 and %3D.
void TestCatalogue::preEncodedTextInTextBaseString()
{
    ProtocolUpdateOneTweet post;
    post.setBaseStringMethod(Protocol::TEXT);
    post.setUpdateText("a b");
    post.setLatPos(1000);
    post.setLongPos(1000);
    post.setAppKey(appKey);
    const QByteArray base = post.generateSignatureBase(post.getSendBuffer(), Protocol::POST,
                                                       "1", "nonce");
    QVERIFY2(base.contains("%26status%3Da%252520b"), base);
}

void TestCatalogue::replyBody()
{
    // The 0xE9 bytes are not valid UTF-8, so a Latin-1 reading keeps one character per byte.
    const QByteArray body("<ok>\xe9t\xe9</ok>");

    ProtocolRepostOneTweet repost;
    repost.setRecvBuffer(body, 200);
    // Repost and comment return the body as Latin-1 text of the same length and pass any error
    // code through unchanged: 200, 3 or 0.
    QCOMPARE(repost.getRecvBuffer(), QString::fromLatin1(body));
    QCOMPARE(repost.getRecvBuffer().size(), body.size());
    QCOMPARE(repost.getErrorCode(), 200);

    ProtocolCommentOneTuvo comment;
    comment.setRecvBuffer(body, 3);
    QCOMPARE(comment.getRecvBuffer(), QString::fromLatin1(body));
    QCOMPARE(comment.getErrorCode(), 3);

    ProtocolGetStatusesShow show;
    show.setRecvBuffer(body, 0);
    // The show request is compared with the byte array itself.
    QCOMPARE(show.getRecvBuffer(), body);
    QCOMPARE(show.getErrorCode(), 0);
}

void TestCatalogue::idGetters()
{
    // Each getter returns the qint64 that was set, including a 13-digit id and a negative one.
    ProtocolGetStatusesShow show;
    show.setId(3456789012345);
    QCOMPARE(show.getId(), qint64(3456789012345));

    ProtocolDestroyStatus destroy;
    destroy.setId(-5);
    QCOMPARE(destroy.getId(), qint64(-5));

    ProtocolGetUnreadCount unread;
    unread.setId(123);
    QCOMPARE(unread.getId(), qint64(123));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
