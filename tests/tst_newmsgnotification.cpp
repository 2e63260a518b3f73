#include "alignedtimer.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelcommon.h"
#include "kelotuvonewmsgnotification.h"
#include "kelotuvosettingmodel.h"
#include "liststore.h"
#include "standinclient.h"

#include <QDataStream>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

// The notifier against the stand-in, logged in as a demo user whom another demo user comments
// on, mentions and follows. The poll timer is fired by hand: no test waits for minutes.
class TestNewMsgNotification : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstPollAnnouncesOnce_data();
    void firstPollAnnouncesOnce();
    void droppingCountsAreNotNews();
    void failedPollKeepsTheValues_data();
    void failedPollKeepsTheValues();
    void newPostsOnlyOnceTheHomeTimelineIsKnown();
    void clearUnread_data();
    void clearUnread();
    void resetsInQuickSuccessionAllReachTheService();
    void resetAbandonedByCancelGoesOutAtTheNextTick();
    void resetSignalsOnlyWhatWasSet();
    void intervals_data();
    void intervals();
    void eventsThatKeepTheIntervalDoNotPutOffThePoll_data();
    void eventsThatKeepTheIntervalDoNotPutOffThePoll();
    void chimeIsCompiledIn();

private:
    void poll();
    void commentOnMe(int times);
    void otherPosts(const QString &text);
    QList<QByteArray> logLines(const QByteArray &path);
    void setSound(bool on) { KeloTuvoSettingModel().saveAudioMode(on); }

    StandinProcess standin;
    std::unique_ptr<StandinClient> me;
    std::unique_ptr<StandinClient> other;
    QString myPostId;
    KeloTuvoModel *facade = nullptr;
    std::unique_ptr<KeloTuvoSettingModel> settings;
    std::unique_ptr<KeloTuvoFstPageModel> home;
    std::unique_ptr<KeloTuvoNewMsgNotification> notifier;
};

void TestNewMsgNotification::initTestCase()
{
    QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");

    me = std::make_unique<StandinClient>(standin.baseUrl());
    other = std::make_unique<StandinClient>(standin.baseUrl());
    QVERIFY(me->login(QStringLiteral("wei"), QStringLiteral("wei2010")));
    QVERIFY(other->login(QStringLiteral("lili"), QStringLiteral("lili2010")));
    StandinNode timeline;
    QVERIFY(StandinNode::parse(
        me->get(QStringLiteral("/statuses/user_timeline.xml"), {{"count", "1"}}).body, &timeline));
    myPostId = timeline.value(QStringLiteral("status/id"));
    QVERIFY(!myPostId.isEmpty());
    // The other user's new posts reach my home timeline.
    StandinNode relation;
    QVERIFY(StandinNode::parse(me->get(QStringLiteral("/friendships/show.xml"),
                                       {{"target_id", other->userId()}}).body,
                               &relation));
    if (relation.value(QStringLiteral("source/following")) != QLatin1String("true"))
        QCOMPARE(me->post(QStringLiteral("/friendships/create.xml"),
                          {{"user_id", other->userId()}}).status,
                 200);

    facade = KeloTuvoModel::GetInstance();
    QSignalSpy login(facade, &KeloTuvoModel::finishedUserLogin);
    facade->keloTuvoModelLogin(QStringLiteral("wei"), QStringLiteral("wei2010"));
    QTRY_COMPARE_WITH_TIMEOUT(login.count(), 1, 20000);
    QCOMPARE(login.first().first().toInt(), 200);
}

void TestNewMsgNotification::cleanupTestCase()
{
    delete facade;
    standin.stop();
}

void TestNewMsgNotification::init()
{
    QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog")).clear();
    QCOMPARE(me->admin("DELETE", QStringLiteral("/_admin/fault")).status, 200);
    // Nothing is unread when a test begins.
    for (const char *type : {"1", "2", "3", "4"})
        QCOMPARE(me->post(QStringLiteral("/statuses/reset_count.xml"), {{"type", type}}).status,
                 200);
    QCOMPARE(me->admin("DELETE", QStringLiteral("/_admin/log")).status, 200);
    settings = std::make_unique<KeloTuvoSettingModel>();
    home = std::make_unique<KeloTuvoFstPageModel>(facade, ListStore::GetInstance());
    notifier = std::make_unique<KeloTuvoNewMsgNotification>(facade, home.get(), settings.get());
}

void TestNewMsgNotification::cleanup()
{
    notifier.reset();
    home.reset();
    settings.reset();
}

// One tick of the poll timer, up to the moment the notifier has taken the answer.
void TestNewMsgNotification::poll()
{
    QSignalSpy answered(facade, &KeloTuvoModel::finishGetUnreadCount);
    AlignedTimer *timer = notifier->findChild<AlignedTimer *>();
    QVERIFY(timer);
    emit timer->timeout();
    QTRY_COMPARE_WITH_TIMEOUT(answered.count(), 1, 20000);
}

void TestNewMsgNotification::commentOnMe(int times)
{
    for (int i = 0; i < times; ++i) {
        const QString text = StandinClient::preEncoded(QStringLiteral("评论 %1").arg(i));
        QCOMPARE(other->post(QStringLiteral("/statuses/comment.xml"),
                             {{"comment", text}, {"id", myPostId}}, StandinClient::UrlFormValues)
                     .status,
                 200);
    }
}

void TestNewMsgNotification::otherPosts(const QString &text)
{
    QCOMPARE(other->post(QStringLiteral("/statuses/update.xml"),
                         {{"status", StandinClient::preEncoded(text)}},
                         StandinClient::UrlFormValues)
                 .status,
             200);
}

QList<QByteArray> TestNewMsgNotification::logLines(const QByteArray &path)
{
    QList<QByteArray> found;
    for (const QByteArray &line : me->admin("GET", QStringLiteral("/_admin/log")).body.split('\n')) {
        if (line.contains(' ' + path))
            found.append(line);
    }
    return found;
}

void TestNewMsgNotification::firstPollAnnouncesOnce_data()
{
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound on") << true;
    QTest::newRow("sound off") << false;
}

void TestNewMsgNotification::firstPollAnnouncesOnce()
{
    QFETCH(bool, sound);
    setSound(sound);
    commentOnMe(3);
    QSignalSpy comment(notifier.get(), &KeloTuvoNewMsgNotification::commentChanged);
    QSignalSpy mention(notifier.get(), &KeloTuvoNewMsgNotification::mentionChanged);
    QSignalSpy newStatus(notifier.get(), &KeloTuvoNewMsgNotification::newStatusChanged);
    QSignalSpy chime(notifier.get(), &KeloTuvoNewMsgNotification::newMsgCome);

    poll();
    QCOMPARE(notifier->commentCount(), 3);
    QCOMPARE(notifier->property("commentCount").toInt(), 3);
    QCOMPARE(notifier->mentionCount(), 0);
    QCOMPARE(notifier->privateMsgCount(), 0);
    QCOMPARE(notifier->followCount(), 0);
    QCOMPARE(notifier->isNewStatus(), false);
    QCOMPARE(comment.count(), 1);
    QCOMPARE(mention.count(), 0);
    QCOMPARE(newStatus.count(), 0);
    QCOMPARE(chime.count(), sound ? 1 : 0);

    // The same answer again is no news.
    poll();
    QCOMPARE(notifier->commentCount(), 3);
    QCOMPARE(comment.count(), 1);
    QCOMPARE(chime.count(), sound ? 1 : 0);

    commentOnMe(1);
    poll();
    QCOMPARE(notifier->commentCount(), 4);
    QCOMPARE(comment.count(), 2);
    QCOMPARE(chime.count(), sound ? 2 : 0);
}

void TestNewMsgNotification::droppingCountsAreNotNews()
{
    setSound(true);
    commentOnMe(2);
    poll();
    QCOMPARE(notifier->commentCount(), 2);
    QSignalSpy comment(notifier.get(), &KeloTuvoNewMsgNotification::commentChanged);
    QSignalSpy chime(notifier.get(), &KeloTuvoNewMsgNotification::newMsgCome);
    // Read elsewhere: the service has nothing unread any more.
    QCOMPARE(me->post(QStringLiteral("/statuses/reset_count.xml"), {{"type", "1"}}).status, 200);
    poll();
    QCOMPARE(notifier->commentCount(), 0);
    QCOMPARE(comment.count(), 1);
    QCOMPARE(chime.count(), 0);
}

void TestNewMsgNotification::failedPollKeepsTheValues_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::newRow("connection dropped") << QByteArray("drop");
    QTest::newRow("HTTP 500 without body") << QByteArray("500-empty");
    QTest::newRow("HTTP 500 with error document") << QByteArray("500");
    QTest::newRow("service error") << QByteArray("error:40013");
    QTest::newRow("not XML") << QByteArray("not-xml");
    QTest::newRow("cut off") << QByteArray("cut");
}

void TestNewMsgNotification::failedPollKeepsTheValues()
{
    QFETCH(QByteArray, fault);
    setSound(true);
    commentOnMe(3);
    poll();
    QCOMPARE(notifier->commentCount(), 3);

    QSignalSpy comment(notifier.get(), &KeloTuvoNewMsgNotification::commentChanged);
    QSignalSpy chime(notifier.get(), &KeloTuvoNewMsgNotification::newMsgCome);
    QCOMPARE(me->admin("POST", QStringLiteral("/_admin/fault"),
                       fault + ",count=1,path=/statuses/unread.xml")
                 .status,
             200);
    poll();
    QCOMPARE(notifier->commentCount(), 3);
    QCOMPARE(comment.count(), 0);
    QCOMPARE(chime.count(), 0);

    // The next tick polls again as usual; the counters it left alone are no news either.
    poll();
    QCOMPARE(notifier->commentCount(), 3);
    QCOMPARE(comment.count(), 0);
    QCOMPARE(chime.count(), 0);
}

void TestNewMsgNotification::newPostsOnlyOnceTheHomeTimelineIsKnown()
{
    setSound(true);
    connect(home.get(), &KeloTuvoFstPageModel::clearUnread, notifier.get(),
            &KeloTuvoNewMsgNotification::clearUnread);
    otherPosts(QStringLiteral("早上好"));
    QSignalSpy newStatus(notifier.get(), &KeloTuvoNewMsgNotification::newStatusChanged);
    QSignalSpy chime(notifier.get(), &KeloTuvoNewMsgNotification::newMsgCome);

    // Never refreshed: there is no newest post to compare with, so none is asked about.
    QCOMPARE(home->getFirstItemId(), qint64(-1));
    poll();
    QList<QByteArray> asked = logLines("/statuses/unread.xml");
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains("with_new_status=0"), asked.first().constData());
    QCOMPARE(notifier->isNewStatus(), false);
    QCOMPARE(chime.count(), 0);

    QSignalSpy refreshed(home.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult);
    home->getKeloContentFromModel(KeloTuvoFstPageModel::ERefresh);
    QTRY_VERIFY_WITH_TIMEOUT(!refreshed.isEmpty() && refreshed.last().first().toInt() != -1,
                             20000);
    QCOMPARE(refreshed.last().first().toInt(), 200);
    const QByteArray newest = QByteArray::number(home->getFirstItemId());
    QVERIFY(home->getFirstItemId() > 0);

    otherPosts(QStringLiteral("午饭吃什么"));
    poll();
    asked = logLines("/statuses/unread.xml");
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.last().contains("since_id=" + newest), asked.last().constData());
    QVERIFY2(asked.last().contains("with_new_status=1"), asked.last().constData());
    QCOMPARE(notifier->isNewStatus(), true);
    QCOMPARE(newStatus.count(), 1);
    QCOMPARE(chime.count(), 1);

    // Showing the home timeline again marks its new posts seen, without asking the service.
    home->getKeloContentFromModel(KeloTuvoFstPageModel::ERefresh);
    QTRY_VERIFY_WITH_TIMEOUT(refreshed.last().first().toInt() != -1, 20000);
    QCOMPARE(notifier->isNewStatus(), false);
    QCOMPARE(newStatus.count(), 2);
    QCOMPARE(logLines("/statuses/reset_count.xml").size(), 0);
}

void TestNewMsgNotification::clearUnread_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cleared");

    QTest::newRow("home timeline") << 0 << "isNewStatus";
    QTest::newRow("comments") << 1 << "commentCount";
    QTest::newRow("mentions") << 2 << "mentionCount";
    QTest::newRow("direct messages") << 3 << "privateMsgCount";
    QTest::newRow("followers") << 4 << "followCount";
    QTest::newRow("unknown kind") << 5 << "";
    QTest::newRow("negative kind") << -1 << "";
}

void TestNewMsgNotification::clearUnread()
{
    QFETCH(int, type);
    QFETCH(QString, cleared);
    const QStringList values{"isNewStatus", "commentCount", "mentionCount", "privateMsgCount",
                             "followCount"};
    for (const QString &name : values)
        QVERIFY(notifier->setProperty(qPrintable(name), 7));
    QSignalSpy reset(facade, &KeloTuvoModel::finishedResetCount);

    notifier->clearUnread(type);
    for (const QString &name : values) {
        const QVariant value = notifier->property(qPrintable(name));
        if (name == cleared)
            QVERIFY2(value.toInt() == 0, qPrintable(name));
        else
            QVERIFY2(value.toInt() != 0, qPrintable(name));
    }
    const bool onService = type >= 1 && type <= 4;
    if (onService) {
        QTRY_COMPARE_WITH_TIMEOUT(reset.count(), 1, 20000);
        QCOMPARE(reset.first().at(0).toInt(), 200);
        QCOMPARE(reset.first().at(1).toBool(), true);
    } else {
        QTest::qWait(200);
        QCOMPARE(reset.count(), 0);
    }
    const QList<QByteArray> sent = logLines("/statuses/reset_count.xml");
    QCOMPARE(sent.size(), onService ? 1 : 0);
    if (onService)
        QVERIFY2(sent.first().contains("type=" + QByteArray::number(type)), sent.first().constData());
}

void TestNewMsgNotification::resetsInQuickSuccessionAllReachTheService()
{
    setSound(true);
    commentOnMe(2);
    QCOMPARE(other->post(QStringLiteral("/direct_messages/new.xml"),
                         {{"id", me->userId()},
                          {"text", StandinClient::preEncoded(QStringLiteral("在吗"))}},
                         StandinClient::UrlFormValues)
                 .status,
             200);
    poll();
    QCOMPARE(notifier->commentCount(), 2);
    QCOMPARE(notifier->privateMsgCount(), 1);

    // Two lists shown one right after the other: both counters are reset on the service.
    QSignalSpy reset(facade, &KeloTuvoModel::finishedResetCount);
    notifier->clearUnread(TypeCommentCount);
    notifier->clearUnread(TypePrivateCount);
    QTRY_COMPARE_WITH_TIMEOUT(reset.count(), 2, 20000);
    QTest::qWait(200);
    QCOMPARE(reset.count(), 2);
    const QList<QByteArray> sent = logLines("/statuses/reset_count.xml");
    QCOMPARE(sent.size(), 2);

    QSignalSpy chime(notifier.get(), &KeloTuvoNewMsgNotification::newMsgCome);
    poll();
    QCOMPARE(notifier->commentCount(), 0);
    QCOMPARE(notifier->privateMsgCount(), 0);
    QCOMPARE(chime.count(), 0);
}

void TestNewMsgNotification::resetAbandonedByCancelGoesOutAtTheNextTick()
{
    commentOnMe(1);
    QSignalSpy reset(facade, &KeloTuvoModel::finishedResetCount);
    notifier->clearUnread(TypeCommentCount);
    notifier->clearUnread(TypeAtMeCount);
    facade->cancelRequest();
    QTest::qWait(300);
    QCOMPARE(reset.count(), 0);

    poll();
    QTRY_COMPARE_WITH_TIMEOUT(reset.count(), 2, 20000);
    // The kind that waited behind the abandoned one is not stuck.
    const QList<QByteArray> sent = logLines("/statuses/reset_count.xml");
    QVERIFY(std::any_of(sent.begin(), sent.end(),
                        [](const QByteArray &line) { return line.contains("type=2"); }));
    poll();
    QCOMPARE(notifier->commentCount(), 0);
}

void TestNewMsgNotification::resetSignalsOnlyWhatWasSet()
{
    notifier->setCommentCount(2);
    notifier->setIsNewStatus(true);
    QSignalSpy comment(notifier.get(), &KeloTuvoNewMsgNotification::commentChanged);
    QSignalSpy newStatus(notifier.get(), &KeloTuvoNewMsgNotification::newStatusChanged);
    QSignalSpy mention(notifier.get(), &KeloTuvoNewMsgNotification::mentionChanged);
    notifier->reset();
    QCOMPARE(notifier->commentCount(), 0);
    QCOMPARE(notifier->isNewStatus(), false);
    QCOMPARE(comment.count(), 1);
    QCOMPARE(newStatus.count(), 1);
    QCOMPARE(mention.count(), 0);
}

void TestNewMsgNotification::intervals_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("interval");

    const auto row = [](const char *name, const QString &events, bool running, int interval) {
        QTest::newRow(name) << events.split(' ', Qt::SkipEmptyParts) << running << interval;
    };
    row("as constructed", "", false, 300);
    row("started", "start", true, 300);
    row("sent to background", "start deactivate", true, 600);
    row("display off", "start sleep", true, 600);
    row("display on again", "start sleep wakeup", true, 300);
    row("back in front", "start deactivate activate", true, 300);
    row("display on while behind", "start deactivate wakeup", true, 300);
    row("stopped", "start stop", false, 300);
    row("events before start", "deactivate sleep", false, 300);
    row("start after events while stopped", "deactivate sleep start", true, 300);
    row("events after stop", "start stop deactivate", false, 300);
    row("start resumes the last interval", "start deactivate stop start", true, 600);
}

void TestNewMsgNotification::intervals()
{
    QFETCH(QStringList, events);
    QFETCH(bool, running);
    QFETCH(int, interval);
    for (const QString &event : events)
        QVERIFY(QMetaObject::invokeMethod(notifier.get(), qPrintable(event)));
    AlignedTimer *timer = notifier->findChild<AlignedTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->isActive(), running);
    QCOMPARE(timer->minimumInterval(), interval);
    QCOMPARE(timer->maximumInterval(), interval);
    notifier.reset();
    QTest::qWait(0);
}

void TestNewMsgNotification::eventsThatKeepTheIntervalDoNotPutOffThePoll_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("periodsBegun");

    const auto row = [](const char *name, const QString &events, int periodsBegun) {
        QTest::newRow(name) << events.split(' ', Qt::SkipEmptyParts) << periodsBegun;
    };
    row("focus coming and going in front", "activate wakeup activate activate wakeup", 0);
    row("behind, display going off", "deactivate sleep sleep deactivate", 1);
    row("to the background and back", "deactivate activate", 2);
    row("back and forth, repeated", "deactivate sleep activate wakeup deactivate", 3);
}

// Each event that sets the interval already running leaves the period alone, so a desktop
// whose focus changes every few seconds is still polled every 300 s.
void TestNewMsgNotification::eventsThatKeepTheIntervalDoNotPutOffThePoll()
{
    QFETCH(QStringList, events);
    QFETCH(int, periodsBegun);
    AlignedTimer *timer = notifier->findChild<AlignedTimer *>();
    QVERIFY(timer);
    notifier->start();
    QSignalSpy begun(timer, &AlignedTimer::started);
    for (const QString &event : events)
        QVERIFY(QMetaObject::invokeMethod(notifier.get(), qPrintable(event)));
    QCOMPARE(begun.count(), periodsBegun);
    QVERIFY(timer->isActive());
}

void TestNewMsgNotification::chimeIsCompiledIn()
{
    QFile file(QStringLiteral(":/msgcome"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    QVERIFY(wav.size() > 44);
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
    QDataStream header(wav.mid(20, 16));
    header.setByteOrder(QDataStream::LittleEndian);
    quint16 format, channels, blockAlign, bits;
    quint32 rate, byteRate;
    header >> format >> channels >> rate >> byteRate >> blockAlign >> bits;
    QCOMPARE(format, quint16(1)); // PCM
    QCOMPARE(channels, quint16(2));
    QCOMPARE(rate, quint32(44100));
    QCOMPARE(bits, quint16(16));
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const double seconds = double(wav.size() - 44) / byteRate;
    QVERIFY2(seconds > 0.2 && seconds < 2.0, qPrintable(QString::number(seconds)));
}

QTEST_GUILESS_MAIN(TestNewMsgNotification)
#include "tst_newmsgnotification.moc"
