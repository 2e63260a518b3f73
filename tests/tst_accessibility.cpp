#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "standinclient.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The pages used with a screen reader and the keyboard alone, with the real pages and models
// against the stand-in service: every control of every page has a name that is read aloud, a
// list is walked with the arrow keys and opens its current row with Enter, and Tab goes through
// a page's controls in reading order.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loginPageNamesEveryControl();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void pictureViewerNamesEveryControl();
    void tabsSayWhatIsNew_data();
    void tabsSayWhatIsNew();
    void listTakesTheKeyboard_data();
    void listTakesTheKeyboard();
    void arrowKeysAndEnterOpenAPost_data();
    void arrowKeysAndEnterOpenAPost();
    void tabFollowsTheReadingOrder_data();
    void tabFollowsTheReadingOrder();

private:
    void logIn();
    // Takes the steps from the page shown (see press()) and waits until the page they lead to
    // is in front and the item named shows; that item, or null.
    QQuickItem *reach(const QStringList &steps, const QString &shown);

    StandinProcess m_standin;
    KeloTuvoClient *m_client = nullptr;
    QQuickView *m_view = nullptr;
};

using namespace PageSteps;

namespace {

// The shown controls of the window without a name, as a failure message lists them.
QString unnamedIn(QQuickView *view)
{
    QStringList lines;
    for (QQuickItem *item : unnamedControls(view->contentItem()))
        lines.append(describe(item));
    return lines.join(QLatin1Char('\n'));
}

// Acts on a shown control as a user would: a tab is chosen, anything else clicked; a step
// "NAME=TEXT" types TEXT into the field NAME.
bool press(QQuickView *view, const QString &step)
{
    const QString name = step.section(QLatin1Char('='), 0, 0);
    QQuickItem *item = waitForShown(view, name);
    if (!item)
        return false;
    if (name != step)
        return item->setProperty("text", step.section(QLatin1Char('='), 1));
    if (item->property("checkable").toBool())
        return item->setProperty("checked", true);
    return QMetaObject::invokeMethod(item, "clicked");
}

// Whether what lies at a is read before what lies at b: the upper line first, and in one line
// (the two overlap from top to bottom) the left one first.
bool readBefore(const QRectF &a, const QRectF &b)
{
    const bool oneLine = a.top() < b.bottom() && b.top() < a.bottom();
    return oneLine ? a.left() < b.left() : a.top() < b.top();
}

} // namespace

void TestAccessibility::initTestCase()
{
    QVERIFY(startService(m_standin));
}

void TestAccessibility::init()
{
    m_client = new KeloTuvoClient;
    m_view = m_client->view();
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QVERIFY(waitForShown(m_view, "userName"));
}

void TestAccessibility::cleanup()
{
    delete m_client;
    m_client = nullptr;
    m_view = nullptr;
}

void TestAccessibility::logIn()
{
    QVERIFY(PageSteps::logIn(m_view, "anna", "anna2010"));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(m_view, "homeList"), timeout);
}

QQuickItem *TestAccessibility::reach(const QStringList &steps, const QString &shown)
{
    for (const QString &step : steps) {
        if (!press(m_view, step)) {
            qWarning() << "step failed:" << step;
            return nullptr;
        }
    }
    // Pages come in with a transition, over the page before.
    QQuickItem *stack = findShown(m_view, "pageStack");
    if (!stack || !QTest::qWaitFor([&] { return !stack->property("busy").toBool(); }, timeout))
        return nullptr;
    return waitForShown(m_view, shown);
}

void TestAccessibility::loginPageNamesEveryControl()
{
    // A stored account adds its row under the fields.
    logIn();
    QVERIFY(reach({"meTab", "accountsButton", "logOutButton"}, "account0"));
    QVERIFY2(unnamedControls(m_view->contentItem()).isEmpty(), qPrintable(unnamedIn(m_view)));
}

// Each page is reached from the home page by the steps named in turn (see press()); it is
// checked once the page is in front and the item named (such as one of its rows) shows.
void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("home") << QStringList() << "postActions";
    QTest::newRow("post menu") << QStringList{"postActions"} << "repostAction";
    QTest::newRow("post page") << QStringList{"postRow"} << "detailRepost";
    QTest::newRow("comment composer") << QStringList{"postRow", "detailComment"} << "alsoBox";
    QTest::newRow("public") << QStringList{"moreButton", "publicItem"} << "postRow";
    QTest::newRow("mentions") << QStringList{"mentionsTab"} << "postRow";
    QTest::newRow("comments") << QStringList{"commentsTab"} << "replyButton";
    QTest::newRow("messages") << QStringList{"messagesTab"} << "messageRow";
    QTest::newRow("message menu") << QStringList{"messagesTab", "messageRow"} << "answerItem";
    QTest::newRow("new message") << QStringList{"messagesTab", "newMessageButton"}
                                 << "messageRecipient";
    QTest::newRow("own profile") << QStringList{"meTab"} << "editProfileButton";
    QTest::newRow("settings") << QStringList{"meTab", "settingsButton"} << "soundSwitch";
    QTest::newRow("edit profile") << QStringList{"meTab", "editProfileButton"}
                                  << "screenNameField";
    QTest::newRow("accounts") << QStringList{"meTab", "accountsButton"} << "storedAccount0";
    QTest::newRow("own posts") << QStringList{"meTab", "postsCount"} << "postRow";
    QTest::newRow("followers") << QStringList{"meTab", "followersCount"} << "personRow";
    QTest::newRow("another profile") << QStringList{"meTab", "followersCount", "personRow"}
                                     << "followButton";
    QTest::newRow("search") << QStringList{"searchButton"} << "searchField";
    QTest::newRow("search topics") << QStringList{"searchButton", "topicsTab"} << "hotTopicList";
    QTest::newRow("people found") << QStringList{"searchButton", "searchField=a", "searchGo"}
                                  << "personRow";
    QTest::newRow("posts found")
            << QStringList{"searchButton", "searchField=a", "searchGo", "postsTab"} << "postRow";
    QTest::newRow("composer") << QStringList{"composeButton"} << "composeText";
    QTest::newRow("emotions") << QStringList{"composeButton", "emotionButton"} << "emotionGrid";
    QTest::newRow("topics") << QStringList{"composeButton", "topicButton"} << "topicQuery";
    QTest::newRow("contacts") << QStringList{"composeButton", "contactButton"} << "contactQuery";
    QTest::newRow("place") << QStringList{"composeButton", "placeButton"} << "latitudeField";
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    logIn();
    QVERIFY(reach(steps, shown));
    // The rows and texts a page fetches come in after it shows.
    QTRY_VERIFY2_WITH_TIMEOUT(unnamedControls(m_view->contentItem()).isEmpty(),
                              qPrintable(unnamedIn(m_view)), timeout);
}

// The picture viewer, also when the picture could not be loaded (its retry shows).
void TestAccessibility::pictureViewerNamesEveryControl()
{
    logIn();
    QObject *stack = findShown(m_view, "pageStack");
    QVERIFY(stack);
    const QString missing = m_standin.baseUrl().toString() + "/no-such-picture.jpg";
    evaluate(stack, QString("stack.push(Qt.resolvedUrl('PictureViewer.qml'),"
                            " { 'stackView': stack, 'source': '%1' })").arg(missing));
    QVERIFY(reach({}, "pictureError"));
    QVERIFY2(unnamedControls(m_view->contentItem()).isEmpty(), qPrintable(unnamedIn(m_view)));
}

void TestAccessibility::tabsSayWhatIsNew_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("news");
    QTest::addColumn<QString>("name");
    QTest::newRow("nothing new") << "mentionsTab" << "badge.count = 0" << "Mentions";
    QTest::newRow("mentions") << "mentionsTab" << "badge.count = 3" << "Mentions, 3 new";
    QTest::newRow("a message") << "messagesTab" << "badge.count = 1" << "Messages, 1 new";
    QTest::newRow("new posts") << "homeTab" << "badge.shown = true" << "Home, new";
    QTest::newRow("no new posts") << "homeTab" << "badge.shown = false" << "Home";
}

// A tab is read with the news its badge shows.
void TestAccessibility::tabsSayWhatIsNew()
{
    QFETCH(QString, tab);
    QFETCH(QString, news);
    QFETCH(QString, name);
    logIn();
    QQuickItem *button = waitForShown(m_view, tab);
    QVERIFY(button);
    evaluate(button, news);
    QCOMPARE(accessibleName(button), name);
}

void TestAccessibility::listTakesTheKeyboard_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("list");
    QTest::newRow("home") << QStringList() << "homeList";
    QTest::newRow("a tab") << QStringList{"mentionsTab"} << "mentionsList";
    QTest::newRow("back on a tab") << QStringList{"messagesTab", "homeTab"} << "homeList";
    QTest::newRow("an opened page") << QStringList{"meTab", "followersCount"} << "peopleList";
    QTest::newRow("back from a page") << QStringList{"postRow", "backButton"} << "homeList";
}

// The list of a page that opens, or comes back to the front, has the keyboard: the arrows
// work at once.
void TestAccessibility::listTakesTheKeyboard()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, list);
    logIn();
    QQuickItem *page = reach(steps, list);
    QVERIFY(page);
    QQuickItem *view = findShownIn(page, "listView");
    QVERIFY(view);
    QTRY_VERIFY_WITH_TIMEOUT(view->hasActiveFocus(), timeout);
}

void TestAccessibility::arrowKeysAndEnterOpenAPost_data()
{
    QTest::addColumn<QList<int>>("moves");
    QTest::addColumn<int>("openKey");
    QTest::addColumn<int>("row");
    QTest::newRow("return") << QList<int>() << int(Qt::Key_Return) << 0;
    QTest::newRow("down, return") << QList<int>{Qt::Key_Down} << int(Qt::Key_Return) << 1;
    QTest::newRow("down, enter") << QList<int>{Qt::Key_Down} << int(Qt::Key_Enter) << 1;
    QTest::newRow("down, down, up, return")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << int(Qt::Key_Return) << 1;
    // Tab goes from the first post to its actions button, then on to the second post.
    QTest::newRow("tab, tab, return")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab} << int(Qt::Key_Return) << 1;
}

// The home list has the keyboard once it shows; the arrows (or Tab, row by row) move its
// current row, which is marked, and Enter opens the post of that row.
void TestAccessibility::arrowKeysAndEnterOpenAPost()
{
    QFETCH(QList<int>, moves);
    QFETCH(int, openKey);
    QFETCH(int, row);
    logIn();
    QQuickItem *list = homeListView(m_view);
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(list->hasActiveFocus(), timeout);
    const QString expected = homeIds(m_view).value(row);
    QVERIFY(!expected.isEmpty());

    for (int key : moves)
        QTest::keyClick(m_view, Qt::Key(key));
    QCOMPARE(list->property("currentIndex").toInt(), row);
    auto *current = list->property("currentItem").value<QQuickItem *>();
    auto *highlight = list->property("highlightItem").value<QQuickItem *>();
    QVERIFY(current && highlight);
    QVERIFY(highlight->isVisible());
    QVERIFY(highlight->z() > current->z()); // drawn over the row, which is opaque
    QTRY_COMPARE_WITH_TIMEOUT(highlight->y(), current->y(), timeout);

    QTest::keyClick(m_view, Qt::Key(openKey));
    QQuickItem *page = waitForShown(m_view, "detailPage");
    QVERIFY(page);
    QCOMPARE(page->property("statusId").toString(), expected);
}

void TestAccessibility::tabFollowsTheReadingOrder_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("shown");
    QTest::newRow("login") << false << QStringList() << "userName";
    QTest::newRow("composer") << true << QStringList{"composeButton"} << "composeText";
    QTest::newRow("composer place") << true << QStringList{"composeButton", "placeButton"}
                                    << "latitudeField";
    QTest::newRow("new message") << true << QStringList{"messagesTab", "newMessageButton"}
                                 << "messageRecipient";
    QTest::newRow("settings") << true << QStringList{"meTab", "settingsButton"} << "soundSwitch";
    QTest::newRow("edit profile") << true << QStringList{"meTab", "editProfileButton"}
                                  << "screenNameField";
    QTest::newRow("accounts") << true << QStringList{"meTab", "accountsButton"}
                              << "storedAccount0";
    QTest::newRow("search") << true << QStringList{"searchButton"} << "searchField";
}

// Tab goes round the controls of the page in the order they are read: line by line from the
// top, left to right within a line, and back to the first after the last. No field keeps the
// Tab key for itself.
void TestAccessibility::tabFollowsTheReadingOrder()
{
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    if (loggedIn)
        logIn();
    QQuickItem *start = reach(steps, shown);
    QVERIFY(start);
    start->forceActiveFocus();

    QList<QQuickItem *> stops;
    QList<QRectF> places;
    QQuickItem *focused = m_view->activeFocusItem();
    QVERIFY(focused);
    while (!stops.contains(focused)) {
        QVERIFY2(stops.size() < 40, "Tab goes on without coming round");
        stops.append(focused);
        places.append(focused->mapRectToScene(focused->boundingRect()));
        QTest::keyClick(m_view, Qt::Key_Tab);
        QQuickItem *next = m_view->activeFocusItem();
        QVERIFY2(next && next != focused, qPrintable("Tab stays in " + describe(focused)));
        focused = next;
    }
    QStringList order;
    for (QQuickItem *stop : stops)
        order.append(describe(stop));
    QVERIFY2(focused == stops.first() && stops.size() > 1, qPrintable(order.join(QLatin1Char('\n'))));

    // The one step against the reading order is the one from the last control to the first.
    int backwards = 0;
    for (int i = 0; i < stops.size(); ++i) {
        if (readBefore(places.at((i + 1) % stops.size()), places.at(i)))
            ++backwards;
    }
    QVERIFY2(backwards == 1, qPrintable(order.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
