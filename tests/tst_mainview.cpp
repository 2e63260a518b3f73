/*
 * Tests the client's main view and how it is wired up. It checks that init() publishes the page
 * models as root-context properties and registers element types, and that cancelDataRequest() ends
 * every model's busy state. It also covers the view's now property and the timeText() that QML
 * pages bind to it. It checks how display state and application activation become the client's
 * signals and the notifier's poll interval. Each test builds its own KeloTuvoClient and calls
 * init() itself when it needs the models, which it reaches by name through context properties and
 * the meta-object system.
 */
#include "alignedtimer.h"
#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "kelotuvonewmsgnotification.h"
#include "testhttpserver.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// This test runs from a folder with no pages beside it, so that the view starts without the
// container page calling init(): the test calls it.
class TestMainView : public QObject
{
    Q_OBJECT
private slots:
    void contextNamesAppearWithInit();
    void cancelEndsEveryBusyState();
    void pagesCountTimesFromTheViewsNow();
    void displayStates_data();
    void displayStates();
    void activationIsPassedOn();
    void elementTypesAppearWithInit();
    void eventsReachTheNotifier_data();
    void eventsReachTheNotifier();
    void seenListsReachTheNotifier_data();
    void seenListsReachTheNotifier();
};

namespace {

// Records the events it receives, and what the application object had emitted by then.
class Recorder : public QObject
{
public:
    explicit Recorder(QSignalSpy *spy) : spy(spy) {}
    // Stores the spy count when the activate event arrives; activationIsPassedOn expects 1, so
    // switchToActivate must already have been emitted when the event reaches this ordinary object.
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationActivate)
            signalsBefore = spy->count();
        return QObject::event(event);
    }
    QSignalSpy *spy;
    // Stays -1 until an activate event arrives.
    int signalsBefore = -1;
};

// Every context property init() is expected to publish, with none present before it.
const QStringList modelNames{"emotionlist", "loginModel", "firstPageModel", "atMeModel",
                             "commentToMeModel", "profile", "microBlog", "updateProfileModel",
                             "suiBianKanModel", "contentCommentModel", "newMsgNotification",
                             "settingModel", "hotTrendModel",
                             "searchBlogModel", "searchUserModel", "messageCenterModel",
                             "insertTopicModel", "searchTopicModel", "frequentContactModel",
                             "searchContactModel", "accountModel"};
// QML type names expected under KeloTuvoTypeLib 1.0 once init() has run.
const QStringList elementTypes{"DetailModel", "DeleteModel", "TrendBlogModel", "FriendListModel",
                               "FanListModel", "TrendTopicModel", "FavoritesModel",
                               "MyTuvoListModel", "TuvoProfileModel"};

// Gives nullptr when the property is missing or holds another type, since value<T *>() then yields
// a null pointer.
KeloTuvoNewMsgNotification *notifierOf(KeloTuvoClient &client)
{
    return client.view()->rootContext()->contextProperty("newMsgNotification")
            .value<KeloTuvoNewMsgNotification *>();
}

} // namespace

void TestMainView::contextNamesAppearWithInit()
{
    KeloTuvoClient client;
    QQmlContext *context = client.view()->rootContext();
    // qt_funcView exists before init(), unlike the models.
    QCOMPARE(context->contextProperty("qt_funcView").value<QObject *>(), client.view());
    for (const QString &name : modelNames)
        QVERIFY2(!context->contextProperty(name).isValid(), qPrintable(name));

    client.view()->init();
    for (const QString &name : modelNames)
        QVERIFY2(context->contextProperty(name).value<QObject *>(), qPrintable(name));
    for (const QString &name : elementTypes)
        QVERIFY2(qmlTypeId("KeloTuvoTypeLib", 1, 0, qPrintable(name)) >= 0, qPrintable(name));

    QObject *home = context->contextProperty("firstPageModel").value<QObject *>();
    client.view()->init(); // a second call changes nothing
    QCOMPARE(context->contextProperty("firstPageModel").value<QObject *>(), home);
    client.view()->cancelDataRequest();
    QCOMPARE(client.view()->getSystemVolume(), 80); // the voice volume, not the message one
}

void TestMainView::cancelEndsEveryBusyState()
{
    TestHttpServer server;
    // The silent response leaves each request unanswered, so the three models cannot leave busy
    // through a reply.
    server.setHandler([](const TestHttpServer::Request &) {
        TestHttpServer::Response silent;
        silent.answer = false;
        return silent;
    });
    qputenv("KELOTUVO_API_BASE", server.baseUrl().toUtf8());
    KeloTuvoClient client;
    client.view()->init();
    QQmlContext *context = client.view()->rootContext();
    QObject *home = context->contextProperty("firstPageModel").value<QObject *>();
    QObject *login = context->contextProperty("loginModel").value<QObject *>();
    QObject *accounts = context->contextProperty("accountModel").value<QObject *>();
    // Called by name with Q_ARG, so each argument list must match an invokable signature exactly.
    QMetaObject::invokeMethod(home, "getKeloContentFromModel", Q_ARG(int, 0));
    QMetaObject::invokeMethod(login, "login", Q_ARG(QString, "anna"), Q_ARG(QString, "pw"));
    QMetaObject::invokeMethod(accounts, "login", Q_ARG(QString, "token"), Q_ARG(QString, "secret"));
    for (QObject *model : {home, login, accounts})
        QVERIFY(model->property("busy").toBool());
    client.view()->cancelDataRequest();
    for (QObject *model : {home, login, accounts})
        QVERIFY2(!model->property("busy").toBool(), model->metaObject()->className());
}

// A page's time line: the service's time on the reader's clock, counted back from the view's
// now, which it follows.
void TestMainView::pagesCountTimesFromTheViewsNow()
{
    KeloTuvoClient client;
    KeloTuvoFuncView *view = client.view();
    // now must be a property with a nowChanged notify signal, so QML bindings on qt_funcView.now
    // evaluate again when it moves.
    const QMetaProperty now = view->metaObject()->property(view->metaObject()->indexOfProperty("now"));
    QCOMPARE(now.notifySignal().name(), QByteArray("nowChanged"));
    QVERIFY(qAbs(view->now().secsTo(QDateTime::currentDateTime())) <= 61);

    // Five minutes before now, written at +08:00 in the service's format; the C locale keeps the
    // day and month names in English whatever the system locale.
    const QDateTime written = view->now().addSecs(-5 * 60).toOffsetFromUtc(8 * 3600);
    const QString serviceTime = QLocale::c().toString(written, "ddd MMM dd HH:mm:ss")
            + " +0800 " + QString::number(written.date().year());
    QQmlComponent line(view->engine());
    line.setData("import QtQuick 2.15\n"
                 "Text { property string serviceTime\n"
                 "       text: qt_funcView.timeText(serviceTime, qt_funcView.now) }",
                 QUrl());
    // beginCreate() and completeCreate() let serviceTime be set before the binding is first
    // evaluated.
    std::unique_ptr<QObject> text(line.beginCreate(view->rootContext()));
    QVERIFY2(text, qPrintable(line.errorString()));
    text->setProperty("serviceTime", serviceTime);
    line.completeCreate();
    QCOMPARE(text->property("text").toString(), QString("5 min"));
    text->setProperty("serviceTime", "not a time");
    // A time that cannot be parsed is shown as given.
    QCOMPARE(text->property("text").toString(), QString("not a time"));
}

void TestMainView::displayStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("sleeps");
    QTest::addColumn<int>("wakeups");
    // Off emits sleep only, On emits wakeup only, and Dimmed emits neither.
    QTest::newRow("off") << int(DisplayState::Off) << 1 << 0;
    QTest::newRow("dimmed") << int(DisplayState::Dimmed) << 0 << 0;
    QTest::newRow("on") << int(DisplayState::On) << 0 << 1;
}

void TestMainView::displayStates()
{
    QFETCH(int, state);
    QFETCH(int, sleeps);
    QFETCH(int, wakeups);
    KeloTuvoClient client;
    QSignalSpy sleep(&client, &KeloTuvoClient::sleep);
    QSignalSpy wakeup(&client, &KeloTuvoClient::wakeup);
    client.displayStateChanged(DisplayState::State(state));
    QCOMPARE(sleep.count(), sleeps);
    QCOMPARE(wakeup.count(), wakeups);
}

void TestMainView::activationIsPassedOn()
{
    KeloTuvoClient client;
    QSignalSpy activated(&client, &KeloTuvoClient::switchToActivate);
    QSignalSpy deactivated(&client, &KeloTuvoClient::switchToDeactivate);
    Recorder target(&activated);
    QEvent activate(QEvent::ApplicationActivate);
    QCoreApplication::sendEvent(&target, &activate);
    QCOMPARE(target.signalsBefore, 1);
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(&target, &deactivate);
    QCOMPARE(deactivated.count(), 1);
}

void TestMainView::elementTypesAppearWithInit()
{
    KeloTuvoClient client;
    client.view()->init();
    for (const QString &type : elementTypes) {
        QQmlComponent component(client.view()->engine());
        // Creates each registered type from inline QML; a failed creation reports the component's
        // errors.
        component.setData("import KeloTuvoTypeLib 1.0\n" + type.toUtf8() + " {}\n", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
    }
}

// The application's activation and the display's state set the notifier's poll interval, once
// polling has started. A dimmed display changes nothing.
void TestMainView::eventsReachTheNotifier_data()
{
    QTest::addColumn<bool>("startOff"); // the display is off before the event
    QTest::addColumn<QString>("event");
    QTest::addColumn<int>("interval");
    // The expected intervals are the notifier's own constants.
    const int front = KeloTuvoNewMsgNotification::foregroundInterval;
    const int back = KeloTuvoNewMsgNotification::backgroundInterval;
    QTest::newRow("deactivated") << false << "deactivate" << back;
    QTest::newRow("activated") << true << "activate" << front;
    QTest::newRow("display off") << false << "off" << back;
    QTest::newRow("display on") << true << "on" << front;
    // Dimmed keeps the interval in force: foreground while the display was on, background after it
    // was off.
    QTest::newRow("dimmed while on") << false << "dimmed" << front;
    QTest::newRow("dimmed after off") << true << "dimmed" << back;
}

void TestMainView::eventsReachTheNotifier()
{
    QFETCH(bool, startOff);
    QFETCH(QString, event);
    QFETCH(int, interval);
    KeloTuvoClient client;
    client.view()->init();
    KeloTuvoNewMsgNotification *notifier = notifierOf(client);
    QVERIFY(notifier);
    AlignedTimer *timer = notifier->findChild<AlignedTimer *>();
    QVERIFY(timer);
    notifier->start();
    if (startOff) {
        // Switching the display off first gives the start-off rows a known background interval.
        client.displayState()->setDisplayState(DisplayState::Off);
        QCOMPARE(timer->minimumInterval(), KeloTuvoNewMsgNotification::backgroundInterval);
    }

    QObject target; // the filter sits on the application: any receiver will do
    if (event == QLatin1String("deactivate")) {
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(&target, &deactivate);
    } else if (event == QLatin1String("activate")) {
        QEvent activate(QEvent::ApplicationActivate);
        QCoreApplication::sendEvent(&target, &activate);
    } else {
        client.displayState()->setDisplayState(event == QLatin1String("on") ? DisplayState::On
                : event == QLatin1String("off") ? DisplayState::Off : DisplayState::Dimmed);
    }
    // Both bounds take the chosen interval, and the timer must keep running.
    QCOMPARE(timer->minimumInterval(), interval);
    QCOMPARE(timer->maximumInterval(), interval);
    QVERIFY(timer->isActive());
}

// Each list that the user has seen clears its kind of news in the notifier.
void TestMainView::seenListsReachTheNotifier_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    // Each list clears the notifier value for the type number it passes: 0 home, 1 comments, 2
    // mentions, 3 messages, 4 followers.
    QTest::newRow("home") << "firstPageModel" << 0 << "isNewStatus";
    QTest::newRow("comments") << "commentToMeModel" << 1 << "commentCount";
    QTest::newRow("mentions") << "atMeModel" << 2 << "mentionCount";
    QTest::newRow("messages") << "messageCenterModel" << 3 << "privateMsgCount";
    QTest::newRow("followers") << "profile" << 4 << "followCount";
}

void TestMainView::seenListsReachTheNotifier()
{
    QFETCH(QString, list);
    QFETCH(int, type);
    QFETCH(QString, value);
    KeloTuvoClient client;
    client.view()->init();
    KeloTuvoNewMsgNotification *notifier = notifierOf(client);
    QObject *model = client.view()->rootContext()->contextProperty(list).value<QObject *>();
    QVERIFY(notifier && model);
    // Every kind is set to 3 first, so a value that was cleared by mistake shows up.
    for (const char *name : {"isNewStatus", "commentCount", "mentionCount", "privateMsgCount",
                             "followCount"})
        notifier->setProperty(name, 3);
    // invokeMethod returns false if the model has no invokable clearUnread(int).
    QVERIFY(QMetaObject::invokeMethod(model, "clearUnread", Q_ARG(int, type)));
    for (const char *name : {"isNewStatus", "commentCount", "mentionCount", "privateMsgCount",
                             "followCount"}) {
        const int untouched = qstrcmp(name, "isNewStatus") == 0 ? 1 : 3; // true reads as 1
        QCOMPARE(notifier->property(name).toInt(), value == QLatin1String(name) ? 0 : untouched);
    }
}

// Runs under a full GUI application rather than QCoreApplication.
QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
