#include "driverun.h"
#include "standinclient.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Ids above 2^53 against the real pages: the stand-in gives its demo world ids from 2^53 + 1 on,
// where a JavaScript number holds only even whole numbers, and a user comments, reposts, replies
// to a comment, opens a profile and deletes a post through the pages. On the service's side
// each of them reached the very id the page showed, not a neighbour.
class TestEndToEndIds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void demoWorldStartsAtTheBase();
    void idBaseOutOfRangeIsRefused_data();
    void idBaseOutOfRangeIsRefused();
    void postActionsReachTheirIds();

private:
    QList<QString> commentsOf(const QString &postId, const QString &path);

    StandinProcess standin;
    std::unique_ptr<StandinClient> wei;
    QTemporaryDir shots;
};

namespace {

const qint64 idBase = 9007199254740993; // 2^53 + 1
const QString idBaseText = QStringLiteral("9007199254740993");

// The lines of output that the pattern matches as a whole, with their captures.
QList<QRegularExpressionMatch> lines(const QByteArray &output, const QString &pattern)
{
    QList<QRegularExpressionMatch> found;
    QRegularExpressionMatchIterator it = QRegularExpression(
            "^" + pattern + "$", QRegularExpression::MultilineOption)
            .globalMatch(QString::fromUtf8(output));
    while (it.hasNext())
        found.append(it.next());
    return found;
}

} // namespace

void TestEndToEndIds::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("xvfb-run").isEmpty(),
             "xvfb-run is needed (package xvfb)");
    QVERIFY2(standin.start({"--id-base", idBaseText}), qPrintable(standin.errorText()));
    wei = std::make_unique<StandinClient>(standin.baseUrl());
    QVERIFY(wei->login("wei", "wei2010"));
}

// The users are the base and the ids right after it; everything else lies above them.
void TestEndToEndIds::demoWorldStartsAtTheBase()
{
    StandinClient anna(standin.baseUrl());
    QVERIFY(anna.login("anna", "anna2010"));
    QCOMPARE(anna.userId(), idBaseText);
    QCOMPARE(wei->userId(), QString::number(idBase + 1));

    StandinNode posts;
    QVERIFY(StandinNode::parse(wei->get("/statuses/public_timeline.xml", {{"count", "50"}}).body,
                               &posts));
    StandinNode comments;
    QVERIFY(StandinNode::parse(wei->get("/statuses/comments_to_me.xml").body, &comments));
    StandinNode messages;
    QVERIFY(StandinNode::parse(wei->get("/direct_messages.xml").body, &messages));
    const QList<const StandinNode *> items = posts.all("status") + comments.all("comment")
            + messages.all("direct_message");
    QVERIFY(posts.all("status").size() > 10 && !comments.all("comment").isEmpty()
            && !messages.all("direct_message").isEmpty());
    for (const StandinNode *item : items)
        QVERIFY2(item->value("id").toLongLong() > idBase + 7, qPrintable(item->value("id")));
}

void TestEndToEndIds::idBaseOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("base");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("not a number") << "2^53";
    QTest::newRow("past 2^62") << "4611686018427387905";
}

// The stand-in starts no world whose ids would not fit.
void TestEndToEndIds::idBaseOutOfRangeIsRefused()
{
    QFETCH(QString, base);
    QProcess process;
    process.start(KELOTUVO_STANDIN_PATH, {"--port", "0", "--id-base", base});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().contains("bad value for --id-base"));
}

QList<QString> TestEndToEndIds::commentsOf(const QString &postId, const QString &path)
{
    StandinNode list;
    StandinNode::parse(wei->get("/statuses/comments.xml", {{"id", postId}, {"count", "50"}}).body,
                       &list);
    QList<QString> found;
    for (const StandinNode *comment : list.all("comment"))
        found.append(comment->value(path));
    return found;
}

void TestEndToEndIds::postActionsReachTheirIds()
{
    int status = -1;
    const QByteArray output = runDrive(standin.baseUrl(),
                                       {"--user", "wei", "--password", "wei2010", "--timeout", "20",
                                        "--out", shots.path(), "--large-ids", "Anna"},
                                       &status);
    QVERIFY2(status == 0, output.constData());
    QVERIFY2(output.contains("large ids checked, failed checks: 0"), output.constData());

    // The comment is on that very post.
    const auto commented = lines(output, "commented on (\\d+): (.+)");
    QCOMPARE(commented.size(), 1);
    const QString postId = commented.first().captured(1);
    QVERIFY(commentsOf(postId, "text").contains(commented.first().captured(2)));

    // The repost forwards it.
    const auto reposted = lines(output, "reposted (\\d+): (.+)");
    QCOMPARE(reposted.size(), 1);
    QCOMPARE(reposted.first().captured(1), postId);
    StandinNode own;
    QVERIFY(StandinNode::parse(wei->get("/statuses/user_timeline.xml", {{"count", "20"}}).body,
                               &own));
    bool forwarded = false;
    for (const StandinNode *status : own.all("status")) {
        forwarded = forwarded || (status->value("text") == reposted.first().captured(2)
                                  && status->value("retweeted_status/id") == postId);
    }
    QVERIFY2(forwarded, qPrintable("no repost of " + postId));

    // The reply answers that very comment on that very post.
    const auto replied = lines(output, "replied to comment (\\d+) on (\\d+): (.+)");
    QCOMPARE(replied.size(), 1);
    const QString commentId = replied.first().captured(1);
    const QString repliedPost = replied.first().captured(2);
    const QList<QString> texts = commentsOf(repliedPost, "text");
    const QList<QString> answered = commentsOf(repliedPost, "reply_comment/id");
    bool replyFound = false;
    for (int i = 0; i < texts.size(); ++i) {
        replyFound = replyFound || (texts.at(i).endsWith(replied.first().captured(3))
                                    && answered.at(i) == commentId);
    }
    QVERIFY2(replyFound, qPrintable("no reply to " + commentId + " on " + repliedPost));

    // The profile opened is the person's.
    const auto profile = lines(output, "profile of (\\d+): (.+)");
    QCOMPARE(profile.size(), 1);
    QCOMPARE(profile.first().captured(1), idBaseText);
    QCOMPARE(profile.first().captured(2), QString("Anna_Berg"));

    // The deleted post is gone, and the service was asked for that one.
    const auto deleted = lines(output, "deleted (\\d+)");
    QCOMPARE(deleted.size(), 1);
    const QString deletedId = deleted.first().captured(1);
    QCOMPARE(wei->get("/statuses/show/:id.xml", {{"id", deletedId}}).status, 400);
    const QByteArray log = wei->admin("GET", "/_admin/log").body;
    QCOMPARE(lines(log, "POST /statuses/destroy/\\S*[?&]id=" + deletedId + "(&\\S*)? .* status=200")
                 .size(),
             1);

    // Every id the driver acted on is one that a JavaScript number would have changed.
    for (const QString &id : {postId, commentId, repliedPost, deletedId})
        QVERIFY2(qint64(double(id.toLongLong())) != id.toLongLong(), qPrintable(id));
}

QTEST_GUILESS_MAIN(TestEndToEndIds)
#include "tst_endtoendids.moc"
