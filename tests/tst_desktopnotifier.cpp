#include "alignedtimer.h"
#include "desktopnotifier.h"
#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "kelotuvomodel.h"
#include "kelotuvomodelcommon.h"
#include "kelotuvonewmsgnotification.h"
#include "kelotuvosettingmodel.h"
#include "pagesteps.h"
#include "standinclient.h"
#include "userrecords.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSettings>
#include <QStringList>
#include <QTime>
#include <QVariantMap>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");

// A notification service of the desktop, on a connection of its own to the test's private
// session bus: it records what it was asked to show and can play the user's click.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown
    {
        uint id;
        uint replaces;
        QString summary;
        QStringList actions;
    };

    FakeNotifications()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                              QStringLiteral("fakeNotifications")))
    {
    }
    ~FakeNotifications() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fakeNotifications"));
    }

    bool start()
    {
        return m_bus.registerObject(servicePath, this, QDBusConnection::ExportAllSlots)
                && m_bus.registerService(serviceName);
    }
    bool stop()
    {
        m_bus.unregisterObject(servicePath);
        return m_bus.unregisterService(serviceName);
    }
    // The user clicks the notification (its action) or something else closes it.
    void invoke(uint id, const QString &action)
    {
        QDBusMessage signal = QDBusMessage::createSignal(servicePath, serviceName,
                                                         QStringLiteral("ActionInvoked"));
        signal << id << action;
        m_bus.send(signal);
    }
    void close(uint id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(servicePath, serviceName,
                                                         QStringLiteral("NotificationClosed"));
        signal << id << 2u;
        m_bus.send(signal);
    }
    QStringList summaries() const
    {
        QStringList all;
        for (const Shown &one : shown)
            all.append(one.summary);
        return all;
    }

    QList<Shown> shown;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &icon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int expireTimeout)
    {
        Q_UNUSED(appName)
        Q_UNUSED(icon)
        Q_UNUSED(body)
        Q_UNUSED(hints)
        Q_UNUSED(expireTimeout)
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        shown.append({id, replacesId, summary, actions});
        return id;
    }

private:
    QDBusConnection m_bus;
    uint m_lastId = 0;
};

// Sees the service's clicks on the test's session bus connection, where the notifiers see them:
// once it has seen a click, every signal the service sent before has reached them too.
class Witness : public QObject
{
    Q_OBJECT
public:
    int seen = 0;
public slots:
    void actionInvoked(uint id, const QString &action)
    {
        Q_UNUSED(id)
        if (action == QLatin1String("witness"))
            ++seen;
    }
};

// Everything the test process prints, from the moment it is made until it goes.
class PrintedLines
{
public:
    PrintedLines() { s_lines.clear(); m_previous = qInstallMessageHandler(&PrintedLines::keep); }
    ~PrintedLines() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

private:
    static void keep(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        s_lines.append(text);
    }
    static QStringList s_lines;
    QtMessageHandler m_previous = nullptr;
};
QStringList PrintedLines::s_lines;

// Whether any role of a model's first row holds the text.
bool firstRowHolds(QAbstractItemModel *model, const QString &text)
{
    if (model->rowCount() == 0)
        return false;
    const QModelIndex first = model->index(0, 0);
    const QList<int> roles = model->roleNames().keys();
    return std::any_of(roles.begin(), roles.end(), [&](int role) {
        return first.data(role).toString().contains(text);
    });
}

using PageSteps::evaluate;
using PageSteps::findShown;
using PageSteps::published;
using PageSteps::timeout;

} // namespace

// The desktop notification of new items, against a stand-in notification service on a private
// session bus: the notifier on its own, and the whole client with the real pages against the
// stand-in microblog service, whose other demo user mentions the reader.
class TestDesktopNotifier : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void oneNotificationTakesThePlaceOfTheLast();
    void activation_data();
    void activation();
    void closedNotificationIsNotReplaced();
    void withoutTheServiceNothingIsShownOrPrinted();
    void newItemsInWords_data();
    void newItemsInWords();
    void newMention_data();
    void newMention();
    void openingTheNotificationShowsTheMentions_data();
    void openingTheNotificationShowsTheMentions();

private:
    // Waits until the service saw every notification asked for so far and its answers reached
    // the notifiers: a notification asked for now on the same bus is answered after them.
    bool settled();
    // Waits until the service's signals sent so far reached the notifiers.
    bool signalsDelivered();
    void startClient();
    // Mentions the reader in a new text, which it returns.
    QString mentionMe();
    void poll();

    StandinProcess m_standin;
    std::unique_ptr<FakeNotifications> m_service;
    Witness m_witness;
    std::unique_ptr<KeloTuvoClient> m_client;
    std::unique_ptr<QWindow> m_otherWindow;
    std::unique_ptr<StandinClient> m_other;
    QString m_myName;
};

void TestDesktopNotifier::initTestCase()
{
    QVERIFY2(QDBusConnection::sessionBus().isConnected(), "the test needs a session bus");
    QVERIFY(PageSteps::startService(m_standin));
    StandinClient me(m_standin.baseUrl());
    QVERIFY(me.login(QStringLiteral("anna"), QStringLiteral("anna2010")));
    StandinNode profile;
    QVERIFY(StandinNode::parse(me.get(QStringLiteral("/account/verify_credentials.xml")).body,
                               &profile));
    m_myName = profile.value(QStringLiteral("screen_name"));
    QVERIFY(!m_myName.isEmpty());
    m_other = std::make_unique<StandinClient>(m_standin.baseUrl());
    QVERIFY(m_other->login(QStringLiteral("lili"), QStringLiteral("lili2010")));
    QVERIFY(QDBusConnection::sessionBus().connect(serviceName, servicePath, serviceName,
                                                  QStringLiteral("ActionInvoked"), &m_witness,
                                                  SLOT(actionInvoked(uint, QString))));
}

void TestDesktopNotifier::init()
{
    QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog")).clear();
    m_service = std::make_unique<FakeNotifications>();
    QVERIFY(m_service->start());
}

void TestDesktopNotifier::cleanup()
{
    m_client.reset();
    m_otherWindow.reset();
    m_service.reset();
}

bool TestDesktopNotifier::settled()
{
    QDBusMessage marker = QDBusMessage::createMethodCall(serviceName, servicePath, serviceName,
                                                         QStringLiteral("Notify"));
    marker << QString() << 0u << QString() << QStringLiteral("marker") << QString()
           << QStringList() << QVariantMap() << -1;
    QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(marker));
    QSignalSpy answered(&watcher, &QDBusPendingCallWatcher::finished);
    if (!answered.wait(timeout))
        return false;
    for (int i = 0; i < m_service->shown.size(); ++i) {
        if (m_service->shown.at(i).summary == QLatin1String("marker"))
            m_service->shown.removeAt(i--);
    }
    return true;
}

bool TestDesktopNotifier::signalsDelivered()
{
    const int seen = m_witness.seen;
    m_service->invoke(0, QStringLiteral("witness"));
    return QTest::qWaitFor([&] { return m_witness.seen > seen; }, timeout);
}

// A second notification replaces the first, which is still shown: the desktop shows one.
void TestDesktopNotifier::oneNotificationTakesThePlaceOfTheLast()
{
    DesktopNotifier notifier;
    notifier.show(QStringLiteral("1 new mention"));
    QVERIFY(settled());
    QCOMPARE(m_service->shown.size(), 1);
    const FakeNotifications::Shown first = m_service->shown.first();
    QCOMPARE(first.summary, QStringLiteral("1 new mention"));
    QCOMPARE(first.replaces, 0u);
    QVERIFY(first.actions.size() == 2 && first.actions.first() == QLatin1String("default"));

    notifier.show(QStringLiteral("2 new mentions"));
    QVERIFY(settled());
    QCOMPARE(m_service->shown.size(), 2);
    QCOMPARE(m_service->shown.last().replaces, first.id);
}

void TestDesktopNotifier::activation_data()
{
    QTest::addColumn<bool>("sameId");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("activated");
    QTest::newRow("clicked") << true << "default" << true;
    QTest::newRow("another action") << true << "dismiss" << false;
    QTest::newRow("another application's notification") << false << "default" << false;
}

// Only the click on its own notification is the user's answer to it.
void TestDesktopNotifier::activation()
{
    QFETCH(bool, sameId);
    QFETCH(QString, action);
    QFETCH(bool, activated);
    DesktopNotifier notifier;
    QSignalSpy spy(&notifier, &DesktopNotifier::activated);
    notifier.show(QStringLiteral("1 new message"));
    QVERIFY(settled()); // the notifier knows the id of its notification
    QCOMPARE(m_service->shown.size(), 1);
    const uint id = m_service->shown.first().id;

    m_service->invoke(sameId ? id : id + 100, action);
    QVERIFY(signalsDelivered());
    QCOMPARE(spy.count(), activated ? 1 : 0);
}

// A notification the user closed is gone: the next one is a new one.
void TestDesktopNotifier::closedNotificationIsNotReplaced()
{
    DesktopNotifier notifier;
    notifier.show(QStringLiteral("1 new follower"));
    QVERIFY(settled());
    QCOMPARE(m_service->shown.size(), 1);
    m_service->close(m_service->shown.first().id);
    QVERIFY(signalsDelivered());
    notifier.show(QStringLiteral("2 new followers"));
    QVERIFY(settled());
    QCOMPARE(m_service->summaries(), (QStringList{"1 new follower", "2 new followers"}));
    QCOMPARE(m_service->shown.at(1).replaces, 0u);
}

// No service on the bus: nothing shows, nothing is printed, and once a service is there again
// the next notification is shown as a new one.
void TestDesktopNotifier::withoutTheServiceNothingIsShownOrPrinted()
{
    QVERIFY(m_service->stop());
    PrintedLines printed;
    DesktopNotifier notifier;
    notifier.show(QStringLiteral("nobody hears this"));
    notifier.show(QStringLiteral("nor this"));
    QVERIFY(settled()); // both were refused before the service came
    QVERIFY(m_service->start());
    notifier.show(QStringLiteral("1 new comment"));
    QVERIFY(settled());
    QCOMPARE(m_service->summaries(), QStringList{"1 new comment"});
    QCOMPARE(m_service->shown.first().replaces, 0u);
    QCOMPARE(printed.lines(), QStringList());
}

void TestDesktopNotifier::newItemsInWords_data()
{
    QTest::addColumn<QList<int>>("counts"); // mentions, comments, messages, followers
    QTest::addColumn<QRegularExpression>("words");
    QTest::newRow("one kind") << QList<int>{2, 0, 0, 0} << QRegularExpression("^2 new mention");
    QTest::newRow("two kinds") << QList<int>{2, 0, 1, 0}
                               << QRegularExpression("^2 new mention.*, 1 new message");
    QTest::newRow("all kinds") << QList<int>{1, 3, 1, 4}
                               << QRegularExpression("^1 new mention.*, 3 new comment.*, "
                                                     "1 new message.*, 4 new follower");
}

// Each kind with new items says how many, in the order of the tabs; the others are left out.
void TestDesktopNotifier::newItemsInWords()
{
    QFETCH(QList<int>, counts);
    QFETCH(QRegularExpression, words);
    const QString text = KeloTuvoNewMsgNotification::newItemsText(counts[0], counts[1],
                                                                  counts[2], counts[3]);
    QVERIFY2(words.match(text).hasMatch(), qPrintable(text));
    QCOMPARE(text.count(QLatin1String("new")), int(std::count_if(counts.begin(), counts.end(),
                                                                 [](int n) { return n > 0; })));
}

void TestDesktopNotifier::startClient()
{
    m_client = std::make_unique<KeloTuvoClient>();
    QQuickView *view = m_client->view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(PageSteps::logIn(view, QStringLiteral("anna"), QStringLiteral("anna2010")));
    StandinClient me(m_standin.baseUrl());
    QVERIFY(me.login(QStringLiteral("anna"), QStringLiteral("anna2010")));
    for (const char *type : {"1", "2", "3", "4"})
        QCOMPARE(me.post(QStringLiteral("/statuses/reset_count.xml"), {{"type", type}}).status,
                 200);
    m_otherWindow = std::make_unique<QWindow>();
    m_otherWindow->resize(100, 100);
}

QString TestDesktopNotifier::mentionMe()
{
    // The service refuses the same text twice in a row: the time makes each mention new.
    const QString text = "@" + m_myName + QString::fromUtf8(" 一起去看展吗？")
            + QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
    const StandinReply reply = m_other->post(QStringLiteral("/statuses/update.xml"),
                                             {{"status", StandinClient::preEncoded(text)}},
                                             StandinClient::UrlFormValues);
    return reply.status == 200 ? text : QString();
}

// One tick of the poll timer, up to the moment the notifier has taken the answer.
void TestDesktopNotifier::poll()
{
    QObject *notifier = published(m_client->view(), "newMsgNotification");
    AlignedTimer *timer = notifier->findChild<AlignedTimer *>();
    QVERIFY(timer);
    int answered = 0;
    const QMetaObject::Connection counting = connect(
            KeloTuvoModel::GetInstance(), &KeloTuvoModel::finishGetUnreadCount, this,
            [&answered] { ++answered; });
    const auto forget = qScopeGuard([&counting] { disconnect(counting); });
    emit timer->timeout();
    QTRY_COMPARE_WITH_TIMEOUT(answered, 1, timeout);
}

void TestDesktopNotifier::newMention_data()
{
    QTest::addColumn<bool>("windowActive");
    QTest::addColumn<bool>("switchedOn");
    QTest::addColumn<bool>("announced");
    QTest::newRow("window behind") << false << true << true;
    QTest::newRow("window in front") << true << true << false;
    QTest::newRow("switched off") << false << false << false;
}

// A new mention while the window is behind others is announced once, and the same count at the
// next poll is no news; in front, the badges say it; switched off, nothing is announced.
void TestDesktopNotifier::newMention()
{
    QFETCH(bool, windowActive);
    QFETCH(bool, switchedOn);
    QFETCH(bool, announced);
    startClient();
    QQuickView *view = m_client->view();
    published(view, "settingModel")->setProperty("desktopNotifications", switchedOn);
    poll(); // nothing new yet
    if (windowActive) {
        view->requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(view->isActive(), timeout);
    } else {
        m_otherWindow->show();
        m_otherWindow->requestActivate();
        QTRY_VERIFY_WITH_TIMEOUT(m_otherWindow->isActive() && !view->isActive(), timeout);
    }

    QVERIFY(!mentionMe().isEmpty());
    poll();
    QCOMPARE(published(view, "newMsgNotification")->property("mentionCount").toInt(), 1);
    poll();
    QVERIFY(settled());
    const QStringList oneMention{KeloTuvoNewMsgNotification::newItemsText(1, 0, 0, 0)};
    QCOMPARE(m_service->summaries(), announced ? oneMention : QStringList());
}

void TestDesktopNotifier::openingTheNotificationShowsTheMentions_data()
{
    QTest::addColumn<bool>("mentionsSeenBefore");
    QTest::newRow("mentions not yet shown") << false;
    QTest::newRow("mentions shown before") << true;
}

// Clicking the notification brings the window to front on the mentions tab, from whatever page
// was in front, with the new mention in its rows.
void TestDesktopNotifier::openingTheNotificationShowsTheMentions()
{
    QFETCH(bool, mentionsSeenBefore);
    startClient();
    QQuickView *view = m_client->view();
    auto *mentions = qobject_cast<QAbstractItemModel *>(published(view, "atMeModel"));
    if (mentionsSeenBefore) {
        QQuickItem *tabs = findShown(view, QStringLiteral("mainTabs"));
        QVERIFY(tabs);
        tabs->setProperty("currentIndex", 1);
        QTRY_VERIFY_WITH_TIMEOUT(mentions->rowCount() > 0
                                         && !published(view, "atMeModel")->property("busy").toBool(),
                                 timeout);
        tabs->setProperty("currentIndex", 0);
    }
    QQuickItem *stack = findShown(view, QStringLiteral("pageStack"));
    QVERIFY(stack);
    QVERIFY(evaluate(stack, QStringLiteral("stack.push(Qt.resolvedUrl('SettingsPage.qml'), "
                                           "{stackView: stack})"))
                    .isValid());
    QTRY_VERIFY_WITH_TIMEOUT(findShown(view, QStringLiteral("soundSwitch")), timeout);
    m_otherWindow->show();
    m_otherWindow->requestActivate();
    QTRY_VERIFY_WITH_TIMEOUT(!view->isActive(), timeout);
    poll();
    const QString text = mentionMe();
    QVERIFY(!text.isEmpty());
    poll();
    QVERIFY(settled());
    QCOMPARE(m_service->shown.size(), 1);

    m_service->invoke(m_service->shown.first().id, QStringLiteral("default"));
    QTRY_VERIFY_WITH_TIMEOUT(view->isActive(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(findShown(view, QStringLiteral("mainTabs")), timeout);
    QCOMPARE(findShown(view, QStringLiteral("mainTabs"))->property("currentIndex").toInt(), 1);
    QVERIFY(!findShown(view, QStringLiteral("soundSwitch")));
    QTRY_VERIFY_WITH_TIMEOUT(firstRowHolds(mentions, text), timeout);
    QTRY_COMPARE_WITH_TIMEOUT(
            published(view, "newMsgNotification")->property("mentionCount").toInt(), 0, timeout);
}

QTEST_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
