#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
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
    void displayStates_data();
    void displayStates();
    void activationIsPassedOn();
    void elementTypesAppearWithInit();
};

namespace {

// Records the events it receives, and what the application object had emitted by then.
class Recorder : public QObject
{
public:
    explicit Recorder(QSignalSpy *spy) : spy(spy) {}
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationActivate)
            signalsBefore = spy->count();
        return QObject::event(event);
    }
    QSignalSpy *spy;
    int signalsBefore = -1;
};

const QStringList modelNames{"emotionlist", "loginModel", "firstPageModel", "atMeModel",
                             "commentToMeModel", "profile", "microBlog", "updateProfileModel",
                             "suiBianKanModel", "contentCommentModel", "hotTrendModel",
                             "searchBlogModel", "searchUserModel", "messageCenterModel",
                             "insertTopicModel", "searchTopicModel", "frequentContactModel",
                             "searchContactModel", "accountModel"};
const QStringList elementTypes{"DetailModel", "DeleteModel", "TrendBlogModel", "FriendListModel",
                               "FanListModel", "TrendTopicModel", "FavoritesModel",
                               "MyTuvoListModel", "TuvoProfileModel"};

} // namespace

void TestMainView::contextNamesAppearWithInit()
{
    KeloTuvoClient client;
    QQmlContext *context = client.view()->rootContext();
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
    QMetaObject::invokeMethod(home, "getKeloContentFromModel", Q_ARG(int, 0));
    QMetaObject::invokeMethod(login, "login", Q_ARG(QString, "anna"), Q_ARG(QString, "pw"));
    QMetaObject::invokeMethod(accounts, "login", Q_ARG(QString, "token"), Q_ARG(QString, "secret"));
    for (QObject *model : {home, login, accounts})
        QVERIFY(model->property("busy").toBool());
    client.view()->cancelDataRequest();
    for (QObject *model : {home, login, accounts})
        QVERIFY2(!model->property("busy").toBool(), model->metaObject()->className());
}

void TestMainView::displayStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("sleeps");
    QTest::addColumn<int>("wakeups");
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
        component.setData("import KeloTuvoTypeLib 1.0\n" + type.toUtf8() + " {}\n", QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
    }
}

QTEST_MAIN(TestMainView)
#include "tst_mainview.moc"
