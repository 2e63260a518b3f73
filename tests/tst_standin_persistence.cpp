// What users write survives a restart on the same data file; the demo world is the same for
// the same seed.

#include "standinclient.h"

#include <QTemporaryDir>
#include <QtTest>

class TestStandinPersistence : public QObject
{
    Q_OBJECT

private slots:
    void writesSurviveARestartOnTheSameFile();
    void memoryWorldStartsAfresh();
    void sameSeedSameWorld_data();
    void sameSeedSameWorld();
    void helpListsTheDemoLogins();
};

namespace {

// Fetches up to 200 public statuses and flattens each to "id userId text", so two worlds can be
// compared as plain string lists; the parse result is not checked, so a failed fetch yields an
// empty list.
QStringList publicPosts(StandinClient &client)
{
    StandinNode list;
    StandinNode::parse(client.get(QStringLiteral("/statuses/public_timeline.xml"),
                                  {{"count", "200"}})
                           .body,
                       &list);
    QStringList posts;
    for (const StandinNode *status : list.all(QStringLiteral("status")))
        posts.append(status->value(QStringLiteral("id")) + QLatin1Char(' ')
                     + status->value(QStringLiteral("user/id")) + QLatin1Char(' ')
                     + status->value(QStringLiteral("text")));
    return posts;
}

} // namespace

// The first process makes four kinds of write (a post, a direct message, a profile field and a
// counter reset), and a second process on the same data file must show each of them.
void TestStandinPersistence::writesSurviveARestartOnTheSameFile()
{
    QTemporaryDir dir;
    // The data file lives in a QTemporaryDir, which is removed when the test ends, so every run
    // starts with no file and the first start builds the world.
    const QStringList arguments{QStringLiteral("--data"), dir.filePath(QStringLiteral("world.db"))};
    QString postId;
    QByteArray token;
    {
        // The inner block ends the first process before the second is created on the same data
        // file; stop() is also called explicitly at the block's end.
        StandinProcess standin;
        QVERIFY2(standin.start(arguments), qPrintable(standin.errorText()));
        StandinClient wei(standin.baseUrl());
        QVERIFY(wei.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
        // Kept so that after the restart the same login can be checked to receive the same token.
        token = wei.token();
        StandinNode status;
        QVERIFY(StandinNode::parse(
            wei.post(QStringLiteral("/statuses/update.xml"),
                     {{"status", StandinClient::preEncoded(QStringLiteral("写下来 kept"))}},
                     StandinClient::UrlFormValues)
                .body,
            &status));
        postId = status.value(QStringLiteral("id"));
        StandinNode message;
        // Addresses the recipient by screen name, not by numeric id.
        QVERIFY(StandinNode::parse(
            wei.post(QStringLiteral("/direct_messages/new.xml"),
                     {{"id", QStringLiteral("李丽丽")}, {"text", QStringLiteral("ok")}},
                     StandinClient::UrlFormValues)
                .body,
            &message));
        QCOMPARE(message.name, QStringLiteral("direct_message"));
        QCOMPARE(wei.post(QStringLiteral("/account/update_profile.xml"), {{"gender", "f"}},
                          StandinClient::UrlFormValues)
                     .status,
                 200);
        // The unread check after the restart expects dm to be 0, which only holds if this reset
        // was written to the file.
        QCOMPARE(wei.post(QStringLiteral("/statuses/reset_count.xml"), {{"type", "3"}}).status,
                 200);
        standin.stop();
    }

    StandinProcess standin;
    QVERIFY2(standin.start(arguments), qPrintable(standin.errorText()));
    StandinClient wei(standin.baseUrl());
    QVERIFY(wei.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    QCOMPARE(wei.token(), token);
    StandinNode shown;
    QVERIFY(StandinNode::parse(
        wei.get(QStringLiteral("/statuses/show/:id.xml"), {{"id", postId}}).body, &shown));
    QCOMPARE(shown.value(QStringLiteral("text")), QStringLiteral("写下来 kept"));
    StandinNode me;
    QVERIFY(
        StandinNode::parse(wei.get(QStringLiteral("/account/verify_credentials.xml")).body, &me));
    QCOMPARE(me.value(QStringLiteral("gender")), QStringLiteral("f"));
    StandinNode unread;
    QVERIFY(StandinNode::parse(
        wei.get(QStringLiteral("/statuses/unread.xml"), {{"since_id", "0"}}).body, &unread));
    QCOMPARE(unread.value(QStringLiteral("dm")), QStringLiteral("0"));

    // New ids go on after the ones kept.
    StandinNode next;
    QVERIFY(StandinNode::parse(
        wei.post(QStringLiteral("/statuses/update.xml"),
                 {{"status", StandinClient::preEncoded(QStringLiteral("after the restart"))}},
                 StandinClient::UrlFormValues)
            .body,
        &next));
    // Compared as numbers, because string order would misplace ids of different lengths, such as
    // "9" and "10".
    QVERIFY(next.value(QStringLiteral("id")).toLongLong() > postId.toLongLong());

    // Deleting is kept as well.
    QCOMPARE(wei.post(QStringLiteral("/statuses/destroy/:id.xml"), {{"id", postId}}).status, 200);
    // The same StandinProcess object is stopped and started again with the same arguments, so the
    // deletion must come from the file.
    standin.stop();
    QVERIFY2(standin.start(arguments), qPrintable(standin.errorText()));
    StandinClient again(standin.baseUrl());
    QVERIFY(again.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    // A post that no longer exists is answered with 400.
    QCOMPARE(again.get(QStringLiteral("/statuses/show/:id.xml"), {{"id", postId}}).status, 400);
}

// Without --data the world lives in memory, so the post written before stop must not appear after
// the next start, and the timeline matches the one read before it.
void TestStandinPersistence::memoryWorldStartsAfresh()
{
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    StandinClient wei(standin.baseUrl());
    QVERIFY(wei.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    const QStringList before = publicPosts(wei);
    QCOMPARE(wei.post(QStringLiteral("/statuses/update.xml"),
                      {{"status", StandinClient::preEncoded(QStringLiteral("forgotten"))}},
                      StandinClient::UrlFormValues)
                 .status,
             200);
    standin.stop();

    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    StandinClient fresh(standin.baseUrl());
    QVERIFY(fresh.login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    QCOMPARE(publicPosts(fresh), before);
}

// Each row pairs a seed with a different one; the large row uses 2^64 − 1, the largest unsigned
// 64-bit value, to check that the seed is read at full width.
void TestStandinPersistence::sameSeedSameWorld_data()
{
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("otherSeed");
    QTest::newRow("default seed") << "1" << "2";
    QTest::newRow("large seed") << "18446744073709551615" << "7";
}

void TestStandinPersistence::sameSeedSameWorld()
{
    QFETCH(QString, seed);
    QFETCH(QString, otherSeed);
    // Three runs: the first two share a seed and must match, and the third uses the other seed and
    // must differ.
    QStringList worlds[3];
    const QStringList seeds{seed, seed, otherSeed};
    for (int i = 0; i < 3; ++i) {
        StandinProcess standin;
        QVERIFY2(standin.start({QStringLiteral("--seed"), seeds.at(i)}),
                 qPrintable(standin.errorText()));
        StandinClient client(standin.baseUrl());
        QVERIFY(client.login(QStringLiteral("chen"), QStringLiteral("chen2010")));
        worlds[i] = publicPosts(client);
    }
    // Exactly 200 posts shows the world fills the requested count, so the comparisons below are
    // not made on short lists.
    QCOMPARE(worlds[0].size(), 200);
    QCOMPARE(worlds[1], worlds[0]);
    QVERIFY(worlds[2] != worlds[0]);
}

// The help text is read from the built executable, whose path is known only if the build defines
// it; otherwise the test is skipped.
void TestStandinPersistence::helpListsTheDemoLogins()
{
#ifdef KELOTUVO_STANDIN_PATH
    QProcess help;
    help.start(QStringLiteral(KELOTUVO_STANDIN_PATH), {QStringLiteral("--help")});
    // Waits at most 30000 ms for the help output.
    QVERIFY(help.waitForFinished(30000));
    QCOMPARE(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    QVERIFY(text.contains(QStringLiteral("wei        wei2010     王伟")));
    QVERIFY(text.contains(QStringLiteral("anna       anna2010    Anna_Berg")));

    // Every login it lists works.
    StandinProcess standin;
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    int logins = 0;
    // A line counts as a login only if it starts with two spaces, has exactly three words after
    // simplified(), and its second word ends in "2010"; for example "  name   name2010   Display"
    // gives ["name", "name2010", "Display"].
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() != 3 || !line.startsWith(QLatin1String("  "))
            || !words.at(1).endsWith(QLatin1String("2010")))
            continue;
        StandinClient client(standin.baseUrl());
        QVERIFY2(client.login(words.at(0), words.at(1)), qPrintable(line));
        ++logins;
    }
    // Exactly eight listed lines must parse and log in, so a help text that lost or gained a login
    // fails here.
    QCOMPARE(logins, 8);
#else
    QSKIP("this build has no stand-in service");
#endif
}

QTEST_GUILESS_MAIN(TestStandinPersistence)
#include "tst_standin_persistence.moc"
