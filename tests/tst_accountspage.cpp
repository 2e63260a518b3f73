#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "standinclient.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

// The accounts page with the real pages and models, against the stand-in service: two demo
// users log in, the user switches between them and each sees only their own home timeline,
// one account is removed, and the user logs out.
class TestAccountsPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void twoAccountsSwitchRemoveAndLogOut();
    void keyboardGoesBackAndRefreshes();
    void linksAndPicturesOpenFromACard();

private:
    StandinProcess m_standin;
};

namespace {

constexpr int timeout = 20000;

using PageSteps::findShown;
using PageSteps::homeIds;
using PageSteps::published;

QQuickItem *waitForItem(QQuickView *view, const QString &name)
{
    QQuickItem *item = nullptr;
    if (!QTest::qWaitFor([&] { return (item = findShown(view, name)) != nullptr; }, timeout))
        qWarning() << "no visible item" << name;
    return item;
}

// Presses a button of the page, as its click would.
bool tap(QQuickView *view, const QString &name)
{
    QQuickItem *item = waitForItem(view, name);
    if (!item)
        return false;
    QTest::qWait(300); // a page pushed a moment ago may still be sliding in
    return QMetaObject::invokeMethod(item, "clicked");
}

// The accounts page, from the main screen's menu.
bool openAccounts(QQuickView *view)
{
    return tap(view, "moreButton") && tap(view, "accountsItem");
}

bool type(QQuickView *view, const QString &name, const QString &text)
{
    QQuickItem *field = waitForItem(view, name);
    if (!field)
        return false;
    field->setProperty("text", text);
    return true;
}

// The newest 20 posts of a user's home timeline, as the service gives them.
QStringList expectedHome(const QUrl &base, const QString &user, const QString &password)
{
    StandinClient client(base);
    if (!client.login(user, password))
        return {};
    StandinNode list;
    StandinNode::parse(client.get("/statuses/friends_timeline.xml",
                                  {{"count", "20"}, {"page", "1"}}).body, &list);
    QStringList ids;
    for (const StandinNode *status : list.all("status"))
        ids.append(status->value("id"));
    return ids;
}

int accountRows(QQuickView *view)
{
    return qobject_cast<QAbstractItemModel *>(published(view, "accountModel"))->rowCount();
}

int accountRow(QQuickView *view, const QString &name)
{
    auto *accounts = qobject_cast<QAbstractItemModel *>(published(view, "accountModel"));
    for (int row = 0; row < accounts->rowCount(); ++row) {
        if (accounts->index(row, 0).data(33).toString() == name)
            return row;
    }
    return -1;
}

} // namespace

void TestAccountsPage::initTestCase()
{
    QVERIFY(PageSteps::startService(m_standin));
}

void TestAccountsPage::twoAccountsSwitchRemoveAndLogOut()
{
    const QStringList annaHome = expectedHome(m_standin.baseUrl(), "anna", "anna2010");
    const QStringList zhangHome = expectedHome(m_standin.baseUrl(), "zhang", "zhang2010");
    QCOMPARE(annaHome.size(), 20);
    QCOMPARE(zhangHome.size(), 20);
    QVERIFY(annaHome != zhangHome);

    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->title(), QString("KeloTuvoClient"));

    // The first user logs in with a password.
    QVERIFY(type(view, "userName", "anna"));
    QVERIFY(type(view, "password", "anna2010"));
    QVERIFY(tap(view, "loginButton"));
    QTRY_COMPARE_WITH_TIMEOUT(homeIds(view), annaHome, timeout);
    QCOMPARE(view->title(), QString("KeloTuvoClient \u2014 Anna_Berg"));

    // The second is added from the accounts page and becomes the one in use.
    QVERIFY(openAccounts(view));
    QTRY_COMPARE_WITH_TIMEOUT(accountRows(view), 1, timeout);
    QVERIFY(tap(view, "addAccountButton"));
    QVERIFY(type(view, "userName", "zhang"));
    QVERIFY(type(view, "password", "zhang2010"));
    QVERIFY(tap(view, "loginButton"));
    QTRY_COMPARE_WITH_TIMEOUT(homeIds(view), zhangHome, timeout);
    QCOMPARE(view->title(), QString("KeloTuvoClient \u2014 \u5f20\u6653\u4e1c"));

    // Back to the first with its stored token pair: nothing of the second stays in between.
    QVERIFY(openAccounts(view));
    QTRY_COMPARE_WITH_TIMEOUT(accountRows(view), 2, timeout);
    const int anna = accountRow(view, "Anna_Berg");
    QVERIFY(anna >= 0);
    auto *accounts = qobject_cast<QAbstractItemModel *>(published(view, "accountModel"));
    for (int row = 0; row < 2; ++row) // the avatars, kept from each login
        QVERIFY(accounts->index(row, 0).data(35).toString().endsWith(".png"));
    QVERIFY(tap(view, QString("storedAccount%1").arg(anna)));
    QCOMPARE(homeIds(view), QStringList());
    QTRY_COMPARE_WITH_TIMEOUT(homeIds(view), annaHome, timeout);
    QCOMPARE(view->title(), QString("KeloTuvoClient \u2014 Anna_Berg"));

    // And to the second again.
    QVERIFY(openAccounts(view));
    QTRY_COMPARE_WITH_TIMEOUT(accountRows(view), 2, timeout);
    QVERIFY(tap(view, QString("storedAccount%1").arg(accountRow(view, "\u5f20\u6653\u4e1c"))));
    QTRY_COMPARE_WITH_TIMEOUT(homeIds(view), zhangHome, timeout);

    // The first is removed after the confirmation.
    QVERIFY(openAccounts(view));
    QTRY_COMPARE_WITH_TIMEOUT(accountRows(view), 2, timeout);
    QVERIFY(tap(view, QString("removeAccount%1").arg(accountRow(view, "Anna_Berg"))));
    QObject *confirm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((confirm = view->rootObject()->findChild<QObject *>("confirmRemove"))
                                     && confirm->property("visible").toBool(), timeout);
    QMetaObject::invokeMethod(confirm, "accept");
    QTRY_COMPARE_WITH_TIMEOUT(accountRows(view), 1, timeout);
    QCOMPARE(accountRow(view, "\u5f20\u6653\u4e1c"), 0);
    QCOMPARE(homeIds(view), zhangHome); // the account in use stays

    // Logging out leaves the login page with nothing of the account behind.
    QVERIFY(tap(view, "logOutButton"));
    QVERIFY(waitForItem(view, "loginButton"));
    QCOMPARE(homeIds(view), QStringList());
    QCOMPARE(view->title(), QString("KeloTuvoClient"));
}

void TestAccountsPage::keyboardGoesBackAndRefreshes()
{
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(type(view, "userName", "anna"));
    QVERIFY(type(view, "password", "anna2010"));
    QVERIFY(tap(view, "loginButton"));
    QObject *home = published(view, "firstPageModel");
    QTRY_VERIFY_WITH_TIMEOUT(!homeIds(view).isEmpty() && !home->property("busy").toBool(), timeout);

    // Shortcuts act only in the active window; on a loaded machine it can become active late.
    QVERIFY(QTest::qWaitForWindowActive(view));
    // The key click lets events run, so the refresh may be over by the time it returns: what
    // shows that F5 refreshed is the model's start-and-result pair.
    QSignalSpy refreshed(home, SIGNAL(getFriendsTimeLineResult(int)));
    QTest::keyClick(view, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(refreshed.count(), 2, timeout);
    QCOMPARE(refreshed.first().first().toInt(), -1);
    QCOMPARE(refreshed.last().first().toInt(), 200);
    QVERIFY(!home->property("busy").toBool());

    for (const auto &back : {qMakePair(Qt::Key_Escape, Qt::NoModifier),
                             qMakePair(Qt::Key_Left, Qt::AltModifier)}) {
        QVERIFY(openAccounts(view));
        QVERIFY(waitForItem(view, "accountsPage"));
        QTest::keyClick(view, back.first, back.second);
        QTRY_VERIFY_WITH_TIMEOUT(!findShown(view, "accountsPage"), timeout);
        QVERIFY(findShown(view, "homeList"));
    }
}

// The first shown item made from that page file (LinkedText.qml makes "LinkedText_QMLTYPE_n").
QQuickItem *findOfType(QQuickItem *item, const char *type)
{
    if (!item->isVisible())
        return nullptr;
    if (QByteArray(item->metaObject()->className()).startsWith(type))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findOfType(child, type))
            return found;
    }
    return nullptr;
}

void TestAccountsPage::linksAndPicturesOpenFromACard()
{
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(type(view, "userName", "anna"));
    QVERIFY(type(view, "password", "anna2010"));
    QVERIFY(tap(view, "loginButton"));
    QTRY_VERIFY_WITH_TIMEOUT(homeIds(view).size() == 20, timeout);

    // A topic in a card's text opens the posts of the topic.
    QQuickItem *text = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((text = findOfType(view->contentItem(), "LinkedText")), timeout);
    QVERIFY(QMetaObject::invokeMethod(text, "linkActivated",
                                      Q_ARG(QString, "topic:%E6%97%85%E8%A1%8C")));
    QVERIFY(waitForItem(view, "topicList"));
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(view, "topicList"), timeout);

    // A name opens the user's profile.
    QVERIFY(QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, "user:Marco_Rossi")));
    QQuickItem *profile = waitForItem(view, "profilePage");
    QVERIFY(profile);
    QCOMPARE(profile->property("userName").toString(), QString("Marco_Rossi"));
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(view, "profilePage"), timeout);

    // A card's picture opens the viewer, which loads the full-size picture.
    auto *home = qobject_cast<QAbstractItemModel *>(published(view, "firstPageModel"));
    QQuickItem *list = waitForItem(view, "listView");
    QVERIFY(list);
    QQuickItem *picture = nullptr;
    for (int row = 0; row < home->rowCount() && !picture; ++row) {
        if (home->index(row, 0).data(home->roleNames().key("statusThumbnailPic")).toString().isEmpty())
            continue;
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
        picture = waitForItem(view, "postPicture");
    }
    QVERIFY(picture);
    const QString full = picture->property("full").toString();
    QVERIFY(full.contains("/images/pic/"));
    QVERIFY(QMetaObject::invokeMethod(picture, "open"));
    QQuickItem *shown = waitForItem(view, "fullPicture");
    QVERIFY(shown);
    QCOMPARE(shown->property("source").toUrl(), QUrl(full));
    QTRY_COMPARE_WITH_TIMEOUT(shown->property("status").toInt(), 1 /* Image.Ready */, timeout);
}

QTEST_MAIN(TestAccountsPage)
#include "tst_accountspage.moc"
