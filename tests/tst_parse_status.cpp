/*
 * Runs the XML status and comment handlers over fixture files and small inline documents, and
 * checks the records they build. Each handler is driven by runXmlHandler, whose return the tests
 * expect to be 200. postFields, fullPostFields or commentFields then flatten the records into
 * name-to-value maps, and VERIFY_FIELDS compares only the keys an expected map lists. Each *_data
 * slot supplies rows to its test, and the post-list tables run every case once per handler named
 * in postListHandlers. The assertions pin down which elements count only before a post's user
 * element, how repost fields stay apart, when hasPic and hasMap are set, and how point text
 * becomes coordinates.
 */
#include "statushandlers.h"
#include "testdata.h"
#include "xmlparse.h"

#include <QtTest>

namespace {

// A result list that deletes its records, as the receiving model would.
template <typename T>
struct Records : QList<T *>
{
    // The handlers append heap records, and this destructor frees them when the list leaves scope.
    // A Records must stay the sole owner of its pointers, since a copy would delete each record
    // again.
    ~Records() { qDeleteAll(*this); }
};

// The fields that all timeline records share, by name.
template <typename Item>
QVariantMap postFields(const Item &p)
{
    // Each item type passed in must have every member named here. The keys are the names the
    // expected maps use, so renaming a key breaks every expectation that lists it.
    return {
        {"name", p.name}, {"profile_image_url", p.profile_image_url}, {"text", p.text},
        {"created_at", p.created_at}, {"statusId", p.statusId}, {"source", p.source},
        {"retweeted_id", p.retweeted_id}, {"retweeted_name", p.retweeted_name},
        {"retweeted_text", p.retweeted_text}, {"isVerified", p.isVerified}, {"hasPic", p.hasPic},
        {"commentCount", p.commentCount}, {"transmitCount", p.transmitCount},
        {"thumbnail_pic", p.thumbnail_pic}, {"original_pic", p.original_pic},
        {"retweeted_thumbnail_pic", p.retweeted_thumbnail_pic},
        {"retweeted_original_pic", p.retweeted_original_pic}, {"hasMap", p.hasMap},
    };
}

// Adds the members only StatusShowItem carries to the shared set. None of these keys occurs in
// postFields, so no shared value is replaced.
QVariantMap fullPostFields(const StatusShowItem &p)
{
    QVariantMap fields = postFields(p);
    fields.insert({
        {"uid", p.uid}, {"retweeted_created_at", p.retweeted_created_at},
        {"retweeted_source", p.retweeted_source}, {"reCommentCount", p.reCommentCount},
        {"reTransmitCount", p.reTransmitCount}, {"mapUrl", p.mapUrl},
    });
    return fields;
}

// Per the tests, commentsText is the comment's own text, while text, statusId and retweetedId
// describe the post that was commented on.
QVariantMap commentFields(const CommentsItem &c)
{
    return {
        {"name", c.name}, {"profile_image_url", c.profile_image_url},
        {"commentsText", c.commentsText}, {"created_at", c.created_at},
        {"sourceName", c.sourceName}, {"text", c.text}, {"statusId", c.statusId},
        {"retweetedId", c.retweetedId}, {"isVerified", c.isVerified},
        {"commentUserId", c.commentUserId}, {"commentsId", c.commentsId},
    };
}

// Runs Handler over doc into a fresh owned list and writes the handler's result to *code, which
// must point to an int. Every record is converted to a map before records is destroyed on return,
// so the maps never refer to freed items. The maps keep parsing order: two records give two maps,
// index 0 first.
template <typename Handler, typename Item, typename Fields>
QList<QVariantMap> readList(const QByteArray &doc, int *code, Fields fields)
{
    Records<Item> records;
    Handler handler(&records);
    *code = runXmlHandler(handler, doc);
    QList<QVariantMap> out;
    for (const Item *item : qAsConst(records))
        out.append(fields(*item));
    return out;
}

// The data slots iterate this list, so a name added here also needs its own branch in
// readPostList.
const QStringList postListHandlers = {"FriendMessage", "Mention", "UserTimeline", "PublicTimeline"};

// Reads a list of posts with the named timeline handler.
QList<QVariantMap> readPostList(const QString &handler, const QByteArray &doc, int *code)
{
    // Any other name, a misspelling included, falls through to the public timeline handler. A
    // mistyped row would therefore quietly test PublicTimeline.
    if (handler == "FriendMessage")
        return readList<XmlHandlerFriendMessage, FriendsTimelineItem>(doc, code, postFields<FriendsTimelineItem>);
    if (handler == "Mention")
        return readList<XmlHandlerMention, MentionItem>(doc, code, postFields<MentionItem>);
    if (handler == "UserTimeline")
        return readList<XmlHandlerUserTimeline, UserTimelineItem>(doc, code, postFields<UserTimelineItem>);
    return readList<XmlHandlerPublicTimeline, PublicTimelineItem>(doc, code, postFields<PublicTimelineItem>);
}

// Every name but "SearchBlog" selects the trends handler. Both handlers fill StatusShowItem, so
// fullPostFields fits either.
QList<QVariantMap> readStatusList(const QString &handler, const QByteArray &doc, int *code)
{
    if (handler == "SearchBlog")
        return readList<XmlHandlerSearchBlog, StatusShowItem>(doc, code, fullPostFields);
    return readList<XmlHandlerTrendsStatuses, StatusShowItem>(doc, code, fullPostFields);
}

QList<QVariantMap> readComments(const QByteArray &doc, int *code)
{
    return readList<XmlHandlerCommentsToMe, CommentsItem>(doc, code, commentFields);
}

// The fields of expected that differ in actual, described; empty when all agree.
QString mismatch(const QVariantMap &actual, const QVariantMap &expected)
{
    // Only expected's keys are walked, so extra keys in actual are ignored; this lets a test list
    // just the fields it cares about. For example, expected {hasMap: true} against a false value
    // yields "hasMap is "false", expected "true"".
    QStringList diffs;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (!actual.contains(it.key()))
            diffs << QStringLiteral("%1 missing").arg(it.key());
        else if (actual.value(it.key()) != it.value())
            diffs << QStringLiteral("%1 is \"%2\", expected \"%3\"").arg(
                         it.key(), actual.value(it.key()).toString(), it.value().toString());
    }
    // No differences give an empty string, which is the pass condition of VERIFY_FIELDS.
    return diffs.join("; ");
}

// The do/while makes the macro one statement. QVERIFY2 returns from the test slot on failure, so
// later checks in that slot do not run. Call sites wrap brace maps in parentheses, because the
// commas inside them would otherwise split the macro arguments.
#define VERIFY_FIELDS(actual, expected)                                                          \
    do {                                                                                         \
        const QString diff = mismatch(actual, expected);                                         \
        QVERIFY2(diff.isEmpty(), qPrintable(diff));                                              \
    } while (false)

// Decodes the source bytes as UTF-8, so non-ASCII expected texts compare equal to the parsed
// QString values.
QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The fixture picture URLs share this prefix; expectations append thumbnail/<id>.jpg or
// large/<id>.jpg.
const QString pic = "http://ww1.kelotuvo.example/";

} // namespace

// QtTest runs the private slots as tests, feeding each X_data table's rows to X, which reads them
// with QFETCH or QTEST.
class TestParseStatus : public QObject
{
    Q_OBJECT

private slots:
    void postListFixture_data();
    void postListFixture();
    void postListRules_data();
    void postListRules();
    void characterData_data();
    void characterData();
    void mentionLeavesRepostSourceEmpty();
    void statusShowFixture();
    void statusShowRules_data();
    void statusShowRules();
    void statusListsFixture_data();
    void statusListsFixture();
    void statusListsTakePointsAnywhere_data();
    void statusListsTakePointsAnywhere();
    void commentsFixture();
    void commentRules_data();
    void commentRules();
};

void TestParseStatus::postListFixture_data()
{
    QTest::addColumn<QString>("handler");
    // One row per timeline handler, named after it, all reading the same fixture.
    for (const QString &handler : postListHandlers)
        QTest::newRow(qPrintable(handler)) << handler;
}

void TestParseStatus::postListFixture()
{
    QFETCH(QString, handler);
    int code = 0;
    // The same fixture also feeds the mention test and both status-list handlers, and each of them
    // expects 20 records.
    const QList<QVariantMap> posts = readPostList(handler, readTestData("parse/friends_timeline.xml"), &code);
    QCOMPARE(code, 200);
    QCOMPARE(posts.size(), 20);

    // Plain text post of an unverified author; the author's own created_at is not the post's.
    VERIFY_FIELDS(posts.at(0), (QVariantMap{
        {"name", utf8("林小夏")}, {"profile_image_url", "http://tp1.kelotuvo.example/1642909335/50/1"},
        {"text", utf8("今天的日落真好看，分享一下 #日落#")},
        {"created_at", "Mon Mar 30 08:00:00 +0800 2011"}, {"statusId", "11488058246"},
        {"source", "KeloTuvo for phones"}, {"retweeted_id", ""}, {"isVerified", false},
        {"hasPic", false}, {"thumbnail_pic", ""}, {"hasMap", false},
        {"commentCount", 0}, {"transmitCount", 0}}));
    // Pictures, verified author; the middle-sized picture's URL is not kept.
    VERIFY_FIELDS(posts.at(1), (QVariantMap{
        {"name", "CityNews"}, {"isVerified", true}, {"hasPic", true},
        {"text", "Morning traffic report: ring road slow between exits 4 & 5"},
        {"thumbnail_pic", pic + "thumbnail/11488057247.jpg"},
        {"original_pic", pic + "large/11488057247.jpg"},
        {"retweeted_thumbnail_pic", ""}, {"retweeted_original_pic", ""}}));
    // A repost whose reposted post alone has pictures.
    VERIFY_FIELDS(posts.at(2), (QVariantMap{
        {"statusId", "11488056248"}, {"name", utf8("马可")}, {"text", utf8("转发一下，大家注意安全")},
        {"created_at", "Wed Mar 28 10:14:26 +0800 2011"}, {"source", "iDevice client"},
        {"retweeted_id", "11487558092"}, {"retweeted_name", "Tech Daily"},
        {"retweeted_text", utf8("原文：Quick test of the new camera")}, {"hasPic", true},
        {"thumbnail_pic", ""}, {"original_pic", ""},
        {"retweeted_thumbnail_pic", pic + "thumbnail/11487558092.jpg"},
        {"retweeted_original_pic", pic + "large/11487558092.jpg"},
        {"profile_image_url", "http://tp1.kelotuvo.example/2093492691/50/1"}}));
    // A point, and text with markup characters.
    VERIFY_FIELDS(posts.at(3), (QVariantMap{
        {"hasMap", true}, {"text", utf8("新作品上线了，欢迎拍砖 <3")}, {"isVerified", true}}));
    // A repost without pictures.
    VERIFY_FIELDS(posts.at(5), (QVariantMap{
        {"retweeted_id", "11487557861"}, {"retweeted_name", utf8("马可")}, {"hasPic", false}}));
    // Checking the last record shows the whole document was read and the order was kept.
    VERIFY_FIELDS(posts.at(19), (QVariantMap{{"statusId", "11488039265"}, {"name", "Tech Daily"}}));
}

void TestParseStatus::postListRules_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QVariantMap>("fields");

    // Each case holds a single status. Together they assert that a post's own id, text,
    // created_at, pictures and point count only before its user element. A point inside
    // retweeted_status is not the post's. A bmiddle_pic alone sets hasPic but fills neither
    // picture URL. Inside a repost, created_at, source and its author's verified and image leave
    // the post's fields empty, while its id, text and author name fill the retweeted fields.
    // isVerified is set only by the exact text "true".
    const struct {
        const char *name;
        QByteArray document;
        QVariantMap fields;
    } cases[] = {
        {"middle picture only",
         "<statuses><status><bmiddle_pic>http://p/m.jpg</bmiddle_pic><user/></status></statuses>",
         {{"hasPic", true}, {"thumbnail_pic", ""}, {"original_pic", ""}}},
        {"point before user",
         "<statuses><status><geo><georss:point>39.9 116.4</georss:point></geo><user/></status></statuses>",
         {{"hasMap", true}}},
        {"point after user",
         "<statuses><status><user/><geo><georss:point>39.9 116.4</georss:point></geo></status></statuses>",
         {{"hasMap", false}}},
        {"point of the reposted post",
         "<statuses><status><user/><retweeted_status><georss:point>1 2</georss:point>"
         "</retweeted_status></status></statuses>",
         {{"hasMap", false}}},
        {"post elements after the user",
         "<statuses><status><id>1</id><user><name>A</name></user><text>late</text>"
         "<created_at>late</created_at><thumbnail_pic>late</thumbnail_pic></status></statuses>",
         {{"statusId", "1"}, {"name", "A"}, {"text", ""}, {"created_at", ""}, {"hasPic", false}}},
        {"reposted post",
         "<statuses><status><user><id>10</id></user><retweeted_status><created_at>then</created_at>"
         "<id>9</id><text>t</text><source><a>Web</a></source><user><id>11</id><name>B</name>"
         "<verified>true</verified><profile_image_url>u</profile_image_url></user>"
         "</retweeted_status></status></statuses>",
         {{"created_at", ""}, {"source", ""}, {"statusId", ""}, {"retweeted_id", "9"},
          {"retweeted_text", "t"}, {"retweeted_name", "B"}, {"isVerified", false},
          {"profile_image_url", ""}}},
        {"reposted post elements after its user",
         "<statuses><status><user/><retweeted_status><user><name>B</name></user><text>late</text>"
         "<id>9</id></retweeted_status></status></statuses>",
         {{"retweeted_text", ""}, {"retweeted_id", ""}, {"retweeted_name", "B"}}},
        {"verified True",
         "<statuses><status><user><verified>True</verified></user></status></statuses>",
         {{"isVerified", false}}},
        {"verified empty",
         "<statuses><status><user><verified/></user></status></statuses>",
         {{"isVerified", false}}},
        {"verified true",
         "<statuses><status><user><verified>true</verified></user></status></statuses>",
         {{"isVerified", true}}},
    };
    // The rows are the cross product, named "case, handler": 10 cases times 4 handlers gives 40
    // rows.
    for (const QString &handler : postListHandlers) {
        for (const auto &c : cases)
            QTest::addRow("%s, %s", c.name, qPrintable(handler)) << handler << c.document << c.fields;
    }
}

// Every inline document holds exactly one status, so exactly one record must come back.
void TestParseStatus::postListRules()
{
    QFETCH(QString, handler);
    QFETCH(QByteArray, document);
    QFETCH(QVariantMap, fields);
    int code = 0;
    const QList<QVariantMap> posts = readPostList(handler, document, &code);
    QCOMPARE(code, 200);
    QCOMPARE(posts.size(), 1);
    VERIFY_FIELDS(posts.at(0), fields);
}

// These rows assert that a text element stores its character data joined, with entities and
// character references decoded, and blanks and newlines kept.
void TestParseStatus::characterData_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks kept") << QByteArray("  two  words \n") << "  two  words \n";
    QTest::newRow("entities and references") << QByteArray("a &lt;b&gt; &amp; &#20320;&#x597D;")
                                            << utf8("a <b> & 你好");
    // CDATA content is joined to the surrounding text unchanged, markup characters included.
    QTest::newRow("CDATA joins the text") << QByteArray("a<![CDATA[<b>]]>c") << "a<b>c";
    // A comment inside the text contributes nothing, and the text on both sides of it is joined.
    QTest::newRow("comment inside") << QByteArray("a<!-- note -->c") << "ac";
    // Only what follows the last child's start tag counts.
    QTest::newRow("child element") << QByteArray("before<b>x</b>after") << "xafter";
    // An empty text element stores an empty string, not a missing field.
    QTest::newRow("empty") << QByteArray() << "";
}

void TestParseStatus::characterData()
{
    QFETCH(QByteArray, text);
    int code = 0;
    // The wrapper has no user element, so the text always arrives before any user and is counted.
    const QList<QVariantMap> posts = readPostList(
            "FriendMessage", "<statuses><status><text>" + text + "</text></status></statuses>", &code);
    QCOMPARE(code, 200);
    QCOMPARE(posts.size(), 1);
    QTEST(posts.at(0).value("text").toString(), "stored");
}

// Reads MentionItem directly, since retweeted_source is not in postFields. For the same record,
// the status-list handlers do fill retweeted_source, as statusListsFixture asserts.
void TestParseStatus::mentionLeavesRepostSourceEmpty()
{
    Records<MentionItem> mentions;
    XmlHandlerMention handler(&mentions);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/friends_timeline.xml")), 200);
    QCOMPARE(mentions.size(), 20);
    QCOMPARE(mentions.at(2)->retweeted_id, QStringLiteral("11487558092"));
    QVERIFY(mentions.at(2)->retweeted_source.isEmpty());
}

// The single-status handler writes into one caller-owned item instead of a list.
void TestParseStatus::statusShowFixture()
{
    StatusShowItem post;
    XmlHandlerStatusShow handler(&post);
    QCOMPARE(runXmlHandler(handler, readTestData("parse/status_show.xml")), 200);
    // hasPic stays false although both picture URLs are filled, matching the rule row below.
    // hasMap is true while mapUrl stays empty.
    VERIFY_FIELDS(fullPostFields(post), (QVariantMap{
        {"name", utf8("林小夏")}, {"uid", "1642909335"},
        {"profile_image_url", "http://tp1.kelotuvo.example/1642909335/50/1"},
        {"thumbnail_pic", pic + "thumbnail/11488058246.jpg"},
        {"original_pic", pic + "large/11488058246.jpg"},
        {"text", utf8("到了！这里的风景太棒了")}, {"created_at", "Wed Mar 30 12:34:56 +0800 2011"},
        {"statusId", "11488058246"}, {"source", "KeloTuvo for phones"}, {"isVerified", true},
        {"retweeted_id", "11487000001"}, {"retweeted_name", "CityNews"},
        {"retweeted_text", utf8("新线路开通：环湖步道全程 12 公里")},
        {"retweeted_thumbnail_pic", pic + "thumbnail/11487000001.jpg"},
        {"retweeted_original_pic", pic + "large/11487000001.jpg"},
        {"retweeted_created_at", "Tue Mar 29 08:00:00 +0800 2011"}, {"retweeted_source", "Web"},
        {"hasPic", false}, {"hasMap", true}, {"mapUrl", ""},
        {"commentCount", 0}, {"transmitCount", 0}, {"reCommentCount", 0}, {"reTransmitCount", 0}}));
    // QCOMPARE compares floats fuzzily. The point's first number becomes latitude and the second
    // becomes longitude.
    QCOMPARE(post.latitude, 39.9042f);
    QCOMPARE(post.longitude, 116.4074f);
}

void TestParseStatus::statusShowRules_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("hasMap");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<QVariantMap>("fields");

    // Places geo before user, so the point is counted.
    auto point = [](const QByteArray &value) {
        return "<status><geo><georss:point>" + value + "</georss:point></geo><user/></status>";
    };
    // Blanks around the point text are trimmed before splitting, giving 39.9 and 116.4.
    QTest::newRow("blanks around the point") << point("  39.9 116.4 \n") << true << 39.9f << 116.4f << QVariantMap();
    // hasMap is set whenever a counted point element appears, even an empty one. When the text
    // does not split into two space-separated parts, both coordinates keep -360, the value rows
    // without a counted point also expect.
    QTest::newRow("no space") << point("39.9,116.4") << true << -360.0f << -360.0f << QVariantMap();
    QTest::newRow("one number") << point("39.9") << true << -360.0f << -360.0f << QVariantMap();
    // Two parts that are not numbers convert to 0, the failure result of QString's numeric
    // conversion.
    QTest::newRow("not numbers") << point("north east") << true << 0.0f << 0.0f << QVariantMap();
    QTest::newRow("empty point") << point("") << true << -360.0f << -360.0f << QVariantMap();
    // A point after the user element, outside geo, is ignored: hasMap stays false and the
    // coordinates are untouched.
    QTest::newRow("point after the user")
            << QByteArray("<status><user/><georss:point>39.9 116.4</georss:point></status>")
            << false << -360.0f << -360.0f << QVariantMap();
    QTest::newRow("point of the reposted post")
            << QByteArray("<status><user/><retweeted_status><georss:point>39.9 116.4</georss:point>"
                          "<user/></retweeted_status></status>")
            << false << -360.0f << -360.0f << QVariantMap();
    // An id before user becomes statusId, one inside user becomes uid, and one inside
    // retweeted_status becomes retweeted_id. The repost author's id is not stored, and that
    // author's verified flag does not set isVerified.
    QTest::newRow("ids of post, author, repost and its author")
            << QByteArray("<status><id>1</id><user><id>2</id><name>A</name></user><retweeted_status>"
                          "<id>3</id><user><id>4</id><name>B</name><verified>true</verified></user>"
                          "</retweeted_status></status>")
            << false << -360.0f << -360.0f
            << QVariantMap{{"statusId", "1"}, {"uid", "2"}, {"retweeted_id", "3"}, {"name", "A"},
                           {"retweeted_name", "B"}, {"isVerified", false}};
    // The end of user clears isUser: the author's fields after it are not the author's.
    QTest::newRow("after the author")
            << QByteArray("<status><user><name>A</name></user><name>late</name><id>9</id></status>")
            << false << -360.0f << -360.0f << QVariantMap{{"name", "A"}, {"uid", ""}, {"statusId", ""}};
    // Unlike SearchBlog, this handler stores the picture URLs but never sets hasPic, and
    // bmiddle_pic is not kept.
    QTest::newRow("pictures do not set hasPic")
            << QByteArray("<status><thumbnail_pic>t</thumbnail_pic><original_pic>o</original_pic>"
                          "<bmiddle_pic>m</bmiddle_pic><user/></status>")
            << false << -360.0f << -360.0f
            << QVariantMap{{"hasPic", false}, {"thumbnail_pic", "t"}, {"original_pic", "o"}};
}

// When a row's fields map is empty, only hasMap and the two coordinates are really checked.
void TestParseStatus::statusShowRules()
{
    QFETCH(QByteArray, document);
    QFETCH(QVariantMap, fields);
    StatusShowItem post;
    XmlHandlerStatusShow handler(&post);
    QCOMPARE(runXmlHandler(handler, document), 200);
    QTEST(post.hasMap, "hasMap");
    QTEST(post.latitude, "latitude");
    QTEST(post.longitude, "longitude");
    VERIFY_FIELDS(fullPostFields(post), fields);
}

void TestParseStatus::statusListsFixture_data()
{
    QTest::addColumn<QString>("handler");
    // Per the tests, SearchBlog sets hasPic when pictures appear, while TrendsStatuses leaves it
    // false.
    QTest::addColumn<bool>("setsHasPic");
    QTest::newRow("SearchBlog") << "SearchBlog" << true;
    QTest::newRow("TrendsStatuses") << "TrendsStatuses" << false;
}

void TestParseStatus::statusListsFixture()
{
    QFETCH(QString, handler);
    QFETCH(bool, setsHasPic);
    int code = 0;
    const QList<QVariantMap> posts = readStatusList(handler, readTestData("parse/friends_timeline.xml"), &code);
    QCOMPARE(code, 200);
    QCOMPARE(posts.size(), 20);
    VERIFY_FIELDS(posts.at(0), (QVariantMap{{"statusId", "11488058246"}, {"uid", "1642909335"},
                                            {"hasPic", false}, {"hasMap", false}}));
    // Index 2 has pictures only in its repost, yet SearchBlog still sets hasPic for it.
    VERIFY_FIELDS(posts.at(1), (QVariantMap{{"hasPic", setsHasPic},
                                            {"thumbnail_pic", pic + "thumbnail/11488057247.jpg"}}));
    VERIFY_FIELDS(posts.at(2), (QVariantMap{
        {"hasPic", setsHasPic}, {"retweeted_id", "11487558092"},
        {"retweeted_created_at", "Sat Mar 25 13:35:05 +0800 2011"},
        {"retweeted_source", "iDevice client"},
        {"retweeted_original_pic", pic + "large/11487558092.jpg"}}));
    // Index 12 is the fixture record that carries a point.
    VERIFY_FIELDS(posts.at(12), (QVariantMap{{"hasMap", true}, {"statusId", "11488046258"}}));
}

void TestParseStatus::statusListsTakePointsAnywhere_data()
{
    QTest::addColumn<QString>("handler");
    QTest::newRow("SearchBlog") << "SearchBlog";
    QTest::newRow("TrendsStatuses") << "TrendsStatuses";
}

void TestParseStatus::statusListsTakePointsAnywhere()
{
    QFETCH(QString, handler);
    Records<StatusShowItem> posts;
    // The first status's point sits inside retweeted_status after the user element, yet these
    // handlers still count it, unlike the timeline and status-show handlers. The second status's
    // point has one number only.
    const QByteArray doc = "<statuses><status><id>1</id><user/><retweeted_status>"
                           "<georss:point> 31.23 121.47 </georss:point></retweeted_status></status>"
                           "<status><user/><georss:point>39.9</georss:point></status></statuses>";
    int code = 0;
    // The handlers are built directly because latitude and longitude are not exposed by
    // fullPostFields.
    if (handler == "SearchBlog") {
        XmlHandlerSearchBlog h(&posts);
        code = runXmlHandler(h, doc);
    } else {
        XmlHandlerTrendsStatuses h(&posts);
        code = runXmlHandler(h, doc);
    }
    QCOMPARE(code, 200);
    QCOMPARE(posts.size(), 2);
    QVERIFY(posts.at(0)->hasMap);
    // The blanks around " 31.23 121.47 " are trimmed before the two numbers are read.
    QCOMPARE(posts.at(0)->latitude, 31.23f);
    QCOMPARE(posts.at(0)->longitude, 121.47f);
    QVERIFY(posts.at(1)->hasMap);
    // A point with one number still sets hasMap but leaves latitude at -360.
    QCOMPARE(posts.at(1)->latitude, -360.0f);
}

void TestParseStatus::commentsFixture()
{
    int code = 0;
    // The comments fixture holds four comments. The third ends with a reply_comment whose fields
    // must not override the outer comment's.
    const QList<QVariantMap> comments = readComments(readTestData("parse/comments_to_me.xml"), &code);
    QCOMPARE(code, 200);
    QCOMPARE(comments.size(), 4);
    VERIFY_FIELDS(comments.at(0), (QVariantMap{
        {"name", utf8("林小夏")}, {"profile_image_url", "http://tp1.kelotuvo.example/1642909335/50/1"},
        {"commentsText", utf8("说得对！")}, {"created_at", "Mon Mar 30 08:00:00 +0800 2011"},
        {"sourceName", "KeloTuvo for phones"},
        {"text", "Morning traffic report: ring road slow between exits 4 & 5"},
        {"statusId", "11480000000"}, {"retweetedId", ""}, {"isVerified", false},
        {"commentUserId", "1642909335"}, {"commentsId", "3300000000"}}));
    // The commented post is a repost.
    VERIFY_FIELDS(comments.at(1), (QVariantMap{
        {"commentsText", "haha & more"}, {"isVerified", true}, {"statusId", "11480000031"},
        {"text", utf8("转发一下，大家注意安全")}, {"retweetedId", "11470000001"},
        {"commentUserId", "1197161814"}}));
    // The reply_comment at its end repeats every field for another comment and commenter.
    VERIFY_FIELDS(comments.at(2), (QVariantMap{
        {"commentsId", "3300000002"}, {"commentsText", "Nice shot"}, {"name", utf8("马可")},
        {"commentUserId", "2093492691"}, {"sourceName", "iDevice client"},
        {"statusId", "11480000062"}, {"text", utf8("新作品上线了，欢迎拍砖 <3")}}));
    VERIFY_FIELDS(comments.at(3), (QVariantMap{{"commentsId", "3300000003"}, {"isVerified", true}}));
}

void TestParseStatus::commentRules_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("count");
    QTest::addColumn<QVariantMap>("fields");

    // After reply_comment starts, the rest of the comment is ignored: the reply's fields and
    // everything after it. Only the id and text read before it are kept.
    QTest::newRow("reply_comment silences the rest of the comment")
            << QByteArray("<comments><comment><id>1</id><text>mine</text><reply_comment><id>2</id>"
                          "<text>theirs</text></reply_comment><created_at>late</created_at>"
                          "<user><id>5</id><name>late</name></user><status><id>7</id>"
                          "<text>late</text></status></comment></comments>")
            << 1
            << QVariantMap{{"commentsId", "1"}, {"commentsText", "mine"}, {"created_at", ""},
                           {"name", ""}, {"commentUserId", ""}, {"statusId", ""}, {"text", ""}};
    // The ignoring ends with the comment, so the next comment is parsed in full; commentRules
    // checks the last record.
    QTest::newRow("the next comment is read again")
            << QByteArray("<comments><comment><id>1</id><reply_comment/></comment>"
                          "<comment><id>2</id><user><name>N</name></user></comment></comments>")
            << 2 << QVariantMap{{"commentsId", "2"}, {"name", "N"}};
    // The comment's own id, its commenter's id, the commented post's id and its repost's id each
    // land in their own field. The ids of the post's author and the repost's author are not
    // stored.
    QTest::newRow("ids by place")
            << QByteArray("<comments><comment><id>1</id><user><id>2</id></user><status><id>3</id>"
                          "<user><id>4</id></user><retweeted_status><id>5</id><user><id>6</id></user>"
                          "</retweeted_status></status></comment></comments>")
            << 1
            << QVariantMap{{"commentsId", "1"}, {"commentUserId", "2"}, {"statusId", "3"},
                           {"retweetedId", "5"}};
    // Per the expected map, the repost's text is assigned to neither commentsText nor text.
    QTest::newRow("texts by place")
            << QByteArray("<comments><comment><text>c</text><status><text>p</text>"
                          "<retweeted_status><text>r</text></retweeted_status></status>"
                          "</comment></comments>")
            << 1 << QVariantMap{{"commentsText", "c"}, {"text", "p"}};
    // A user inside status belongs to the post's author, so neither name nor isVerified is taken
    // from it.
    QTest::newRow("the post author's name is not the commenter's")
            << QByteArray("<comments><comment><status><user><name>author</name>"
                          "<verified>true</verified></user></status></comment></comments>")
            << 1 << QVariantMap{{"name", ""}, {"isVerified", false}};
    // Any value but "true", here "yes", leaves isVerified false.
    QTest::newRow("verified only for true")
            << QByteArray("<comments><comment><user><verified>yes</verified></user></comment></comments>")
            << 1 << QVariantMap{{"isVerified", false}};
    // A comment that never closes is not appended, so only the first record comes back.
    QTest::newRow("comment without end")
            << QByteArray("<comments><comment><id>1</id></comment><comment><id>2</id></comments>")
            << 1 << QVariantMap{{"commentsId", "1"}};
}

void TestParseStatus::commentRules()
{
    QFETCH(QByteArray, document);
    QFETCH(int, count);
    QFETCH(QVariantMap, fields);
    int code = 0;
    const QList<QVariantMap> comments = readComments(document, &code);
    // The status code is not checked here, so the malformed row passes whatever code the handler
    // returns.
    QCOMPARE(comments.size(), count);
    // last() needs a non-empty list, so every row's count must be at least 1.
    VERIFY_FIELDS(comments.last(), fields);
}

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestParseStatus)
#include "tst_parse_status.moc"
