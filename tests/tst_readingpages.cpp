#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "standinclient.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QtTest>

// What a reader sees of the lists, with the real pages and models against the stand-in
// service: the work of a refresh over the rows shown and its cancelling, the error banner in
// its own place above the rows, the shown tab going back to the top, all the hot topics, the
// picture mark with pictures hidden, copying a text or a link from a long press, and an
// emotion in a post drawn as its picture.
class TestReadingPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void refreshShowsItsWorkOverTheRows();
    void secondTapCancelsTheRefresh();
    void errorBannerTakesItsOwnPlace();
    void detailPageShowsOneBanner();
    void tappingTheShownTabGoesToTheTop();
    void everyHotTopicShows();
    void hiddenPictureLeavesAMark();
    void longPressCopiesTextOrLink_data();
    void longPressCopiesTextOrLink();
    void emotionShowsAsItsPicture();

private:
    void setFault(const QString &plan);

    StandinProcess m_standin;
    KeloTuvoClient *m_client = nullptr;
    QQuickView *m_view = nullptr;
};

namespace {

using PageSteps::findShown;
using PageSteps::findShownIn;
using PageSteps::homeIds;
using PageSteps::homeListView;
using PageSteps::published;
using PageSteps::tap;
using PageSteps::timeout;
using PageSteps::waitForShown;
const QString homePath = QStringLiteral("/statuses/friends_timeline.xml");

void findAllVisible(QQuickItem *item, const QString &name, QList<QQuickItem *> *found)
{
    if (!item->isVisible())
        return;
    if (item->objectName() == name)
        found->append(item);
    for (QQuickItem *child : item->childItems())
        findAllVisible(child, name, found);
}

// The first shown item made from that page file (LinkedText.qml makes "LinkedText_QMLTYPE_n")
// whose property holds a text containing what is asked for.
QQuickItem *findOfType(QQuickItem *item, const char *type, const char *property,
                       const QString &containing)
{
    if (!item->isVisible())
        return nullptr;
    if (QByteArray(item->metaObject()->className()).startsWith(type)
            && item->property(property).toString().contains(containing))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findOfType(child, type, property, containing))
            return found;
    }
    return nullptr;
}

bool busy(QQuickView *view, const char *model)
{
    return published(view, model)->property("busy").toBool();
}

QQuickItem *rowOf(QQuickItem *list, int index)
{
    QQuickItem *row = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                              Q_ARG(int, index));
    return row;
}

QRectF sceneRect(QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

void TestReadingPages::initTestCase()
{
    QVERIFY(PageSteps::startService(m_standin));
}

// Each test starts logged in, on the home page with its rows.
void TestReadingPages::init()
{
    m_client = new KeloTuvoClient;
    m_view = m_client->view();
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QQuickItem *name = waitForShown(m_view, "userName");
    QVERIFY(name);
    name->setProperty("text", "anna");
    waitForShown(m_view, "password")->setProperty("text", "anna2010");
    QVERIFY(tap(m_view, "loginButton"));
    QTRY_VERIFY_WITH_TIMEOUT(homeIds(m_view).size() == 20 && !busy(m_view, "firstPageModel")
                                     && findShown(m_view, "homeList"), timeout);
}

void TestReadingPages::cleanup()
{
    setFault(QString());
    delete m_client;
    m_client = nullptr;
    m_view = nullptr;
}

void TestReadingPages::setFault(const QString &plan)
{
    StandinClient admin(m_standin.baseUrl());
    const StandinReply reply = plan.isEmpty() ? admin.admin("DELETE", "/_admin/fault")
                                              : admin.admin("POST", "/_admin/fault", plan.toUtf8());
    QCOMPARE(reply.status, 200);
}

// A slow refresh with rows shown: the bar under the header runs and the refresh button turns,
// over the rows, until the answer came.
void TestReadingPages::refreshShowsItsWorkOverTheRows()
{
    const QStringList before = homeIds(m_view);
    QQuickItem *list = homeListView(m_view);
    QVERIFY(list);
    QVERIFY(!findShown(m_view, "refreshProgress"));
    setFault("delay:3000,count=1,path=" + homePath);

    QVERIFY(tap(m_view, "refreshButton"));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(m_view, "refreshProgress"), timeout);
    QVERIFY(busy(m_view, "firstPageModel"));
    QVERIFY(findShown(m_view, "refreshButton")->property("working").toBool());
    QCOMPARE(homeIds(m_view), before);
    QVERIFY(rowOf(list, 0) && rowOf(list, 0)->isVisible());
    QVERIFY(!findShown(m_view, "busyIndicator")); // the empty list's indicator

    QTRY_VERIFY_WITH_TIMEOUT(!busy(m_view, "firstPageModel"), timeout);
    QVERIFY(!findShown(m_view, "refreshProgress"));
    QVERIFY(!findShown(m_view, "refreshButton")->property("working").toBool());
    QCOMPARE(homeIds(m_view).size(), 20);
    QVERIFY(!findShown(m_view, "errorLine"));
}

// A second tap on the turning refresh button drops the refresh: the rows stay, no error shows,
// and a refresh works afterwards.
void TestReadingPages::secondTapCancelsTheRefresh()
{
    const QStringList before = homeIds(m_view);
    QSignalSpy answers(published(m_view, "firstPageModel"), SIGNAL(getFriendsTimeLineResult(int)));
    setFault("delay:8000,count=1,path=" + homePath);

    QVERIFY(tap(m_view, "refreshButton"));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(m_view, "refreshProgress"), timeout);
    QVERIFY(tap(m_view, "refreshButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!busy(m_view, "firstPageModel") && !findShown(m_view, "refreshProgress"),
                             timeout);
    QCOMPARE(homeIds(m_view), before);
    QVERIFY(!findShown(m_view, "errorLine"));
    QCOMPARE(answers.count(), 1); // the start of the refresh, and no answer

    setFault(QString()); // in case the dropped request never reached the service
    QVERIFY(tap(m_view, "refreshButton"));
    QTRY_VERIFY_WITH_TIMEOUT(answers.count() == 3 && !busy(m_view, "firstPageModel"), timeout);
    QCOMPARE(answers.last().first().toInt(), 200);
    QCOMPARE(homeIds(m_view).size(), 20);
}

// A failed refresh: the banner lies above the first row, which moves down under it; nothing is
// covered. It goes when the retry works.
void TestReadingPages::errorBannerTakesItsOwnPlace()
{
    QQuickItem *list = homeListView(m_view);
    QVERIFY(list);
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(list, 0), timeout);
    const QRectF firstBefore = sceneRect(rowOf(list, 0));
    setFault("500,count=1,path=" + homePath);

    QVERIFY(tap(m_view, "refreshButton"));
    QQuickItem *banner = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(!busy(m_view, "firstPageModel")
                                     && (banner = findShown(m_view, "errorLine")),
                             timeout);
    QVERIFY(!findShownIn(banner, "errorText")->property("text").toString().isEmpty());
    const QRectF bannerRect = sceneRect(banner);
    QTRY_VERIFY_WITH_TIMEOUT(sceneRect(rowOf(list, 0)).top() >= bannerRect.bottom(), timeout);
    QVERIFY(sceneRect(list).top() >= bannerRect.bottom());
    QVERIFY(bannerRect.top() <= firstBefore.top()); // where the rows began
    QCOMPARE(homeIds(m_view).size(), 20);

    QVERIFY(tap(m_view, "retryButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!busy(m_view, "firstPageModel") && !findShown(m_view, "errorLine"),
                             timeout);
    QTRY_COMPARE_WITH_TIMEOUT(sceneRect(rowOf(list, 0)).top(), firstBefore.top(), timeout);
}

// The post and its comments both fail: the page shows one banner, above the post, and a retry
// that works takes it away.
void TestReadingPages::detailPageShowsOneBanner()
{
    // A post with comments.
    auto *home = qobject_cast<QAbstractItemModel *>(published(m_view, "firstPageModel"));
    const int commentsRole = home->roleNames().key("commentCount");
    int row = 0;
    while (row < home->rowCount() && home->index(row, 0).data(commentsRole).toInt() == 0)
        ++row;
    QVERIFY(row < home->rowCount());
    const QString id = homeIds(m_view).at(row);
    setFault("500,count=1,path=/statuses/show/:id.xml;500,count=1,path=/statuses/comments.xml");
    QVERIFY(QMetaObject::invokeMethod(waitForShown(m_view, "homePage"), "openPost",
                                      Q_ARG(QVariant, id)));
    QQuickItem *comments = waitForShown(m_view, "commentList");
    QVERIFY(comments);
    // Both answers are in once the header shows no more work.
    QTRY_VERIFY_WITH_TIMEOUT(comments->property("bannerCode").toInt() == 500
                                     && !findShown(m_view, "refreshProgress"),
                             timeout);
    QVERIFY(!findShown(m_view, "postCard"));
    QList<QQuickItem *> banners;
    findAllVisible(m_view->contentItem(), "errorLine", &banners);
    QCOMPARE(banners.size(), 1);

    QVERIFY(tap(m_view, "retryButton"));
    QTRY_VERIFY_WITH_TIMEOUT(findShown(m_view, "postCard") && !findShown(m_view, "errorLine")
                                     && comments->property("count").toInt() > 0,
                             timeout);
}

// Tapping the tab already shown brings its list back to the top.
void TestReadingPages::tappingTheShownTabGoesToTheTop()
{
    QQuickItem *list = homeListView(m_view);
    QVERIFY(list);
    QVERIFY(list->property("atYBeginning").toBool());
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, 15),
                              Q_ARG(int, 1 /* ListView.Beginning */));
    QTRY_VERIFY_WITH_TIMEOUT(!list->property("atYBeginning").toBool(), timeout);

    QVERIFY(tap(m_view, "homeTab"));
    QTRY_VERIFY_WITH_TIMEOUT(list->property("atYBeginning").toBool(), timeout);
    QCOMPARE(list->property("contentY").toReal(),
             list->property("originY").toReal() - list->property("topMargin").toReal());
    QVERIFY(findShown(m_view, "homeList"));
}

// The hot topics lie above the followed ones, all of them, without a height that cuts them.
void TestReadingPages::everyHotTopicShows()
{
    QVERIFY(tap(m_view, "searchButton"));
    QQuickItem *kinds = waitForShown(m_view, "searchKinds");
    QVERIFY(kinds);
    kinds->setProperty("currentIndex", 2);
    QQuickItem *hot = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((hot = findShown(m_view, "hotTopicList"))
                                     && hot->property("count").toInt() > 5
                                     && !hot->property("busy").toBool(),
                             timeout);
    QQuickItem *hotList = findShownIn(hot, "listView");
    QQuickItem *last = nullptr;
    const int count = hot->property("count").toInt();
    QTRY_VERIFY_WITH_TIMEOUT((last = rowOf(hotList, count - 1)) != nullptr, timeout);
    QVERIFY(sceneRect(hot).contains(sceneRect(last)));
    QVERIFY(sceneRect(hot).contains(sceneRect(rowOf(hotList, 0))));
    // The tab opens on the first hot topic, whichever list answered first.
    QQuickItem *followed = findShownIn(waitForShown(m_view, "followedTopicList"), "listView");
    QTRY_VERIFY_WITH_TIMEOUT(!followed->property("moving").toBool()
                                     && followed->property("atYBeginning").toBool(),
                             timeout);
    QVERIFY(sceneRect(rowOf(hotList, 0)).top() >= sceneRect(followed).top());
}

// With pictures hidden, a post that has one shows a mark where it would be, and loads nothing.
void TestReadingPages::hiddenPictureLeavesAMark()
{
    auto *home = qobject_cast<QAbstractItemModel *>(published(m_view, "firstPageModel"));
    const int pictureRole = home->roleNames().key("statusThumbnailPic");
    int row = 0;
    while (row < home->rowCount() && home->index(row, 0).data(pictureRole).toString().isEmpty())
        ++row;
    QVERIFY(row < home->rowCount());
    QObject *settings = published(m_view, "settingModel");
    const QVariant mode = settings->property("readMode");
    settings->setProperty("readMode", 1);

    QQuickItem *list = homeListView(m_view);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                              Q_ARG(int, 1 /* ListView.Beginning */));
    QQuickItem *card = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((card = rowOf(list, row)) && card->isVisible(), timeout);
    QTRY_VERIFY_WITH_TIMEOUT(findShownIn(card, "hiddenPictureMark"), timeout);
    QVERIFY(!findShownIn(card, "postPicture"));

    settings->setProperty("readMode", mode);
    QTRY_VERIFY_WITH_TIMEOUT(findShownIn(card, "postPicture"), timeout);
    QVERIFY(!findShownIn(card, "hiddenPictureMark"));
}

void TestReadingPages::longPressCopiesTextOrLink_data()
{
    QTest::addColumn<bool>("onTopic");
    QTest::newRow("the text") << false;
    QTest::newRow("a topic") << true;
}

// A long press on a post's text offers to copy it: the text as the service gave it, or the
// topic held.
void TestReadingPages::longPressCopiesTextOrLink()
{
    QFETCH(bool, onTopic);
    // A post with a topic, at the top of the list.
    auto *home = qobject_cast<QAbstractItemModel *>(published(m_view, "firstPageModel"));
    const int textRole = home->roleNames().key("tuvocontent");
    const QRegularExpression topicPattern("#([^#\\s][^#\\n]*)#");
    int row = 0;
    while (row < home->rowCount()
           && !topicPattern.match(home->index(row, 0).data(textRole).toString()).hasMatch())
        ++row;
    QVERIFY(row < home->rowCount());
    const QString plain = home->index(row, 0).data(textRole).toString();
    const QRegularExpressionMatch topic = topicPattern.match(plain);
    QQuickItem *list = homeListView(m_view);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                              Q_ARG(int, 1 /* ListView.Beginning */));
    QQuickItem *text = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(list, row)
                                     && (text = findOfType(rowOf(list, row), "LinkedText", "plain",
                                                           plain)),
                             timeout);

    // Where the text shows the topic, or where it shows no link.
    const QString wanted = onTopic ? "topic:" + QUrl::toPercentEncoding(topic.captured(1)) : "";
    QPointF at(-1, -1);
    for (qreal y = 2; y < text->height() && at.x() < 0; y += 4) {
        for (qreal x = 2; x < text->width() && at.x() < 0; x += 2) {
            QString link;
            QMetaObject::invokeMethod(text, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                      Q_ARG(qreal, y));
            if (link == wanted)
                at = QPointF(x, y);
        }
    }
    QVERIFY(at.x() >= 0);
    QGuiApplication::clipboard()->clear();

    // What the text's long press calls, where it was held.
    QVERIFY(QMetaObject::invokeMethod(text, "offerCopy", Q_ARG(QVariant, at.x()),
                                      Q_ARG(QVariant, at.y())));
    QVERIFY(waitForShown(m_view, "copyTextItem"));
    QCOMPARE(findShown(m_view, "copyLinkItem") != nullptr, onTopic);

    QVERIFY(tap(m_view, onTopic ? "copyLinkItem" : "copyTextItem"));
    const QString expected = onTopic ? topic.captured(0) : plain;
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), expected, timeout);
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(m_view, "copyTextItem"), timeout);
    QVERIFY(findShown(m_view, "homeList"));
}

// A post written with an emotion shows its picture in the home list, and the text stays one
// line high.
void TestReadingPages::emotionShowsAsItsPicture()
{
    const QString plain = QStringLiteral("Lunch [good] with friends");
    StandinClient anna(m_standin.baseUrl());
    QVERIFY(anna.login("anna", "anna2010"));
    QCOMPARE(anna.post("/statuses/update.xml", {{"status", StandinClient::preEncoded(plain)}},
                       StandinClient::UrlFormValues)
                     .status,
             200);

    QVERIFY(tap(m_view, "refreshButton"));
    QQuickItem *list = homeListView(m_view);
    QQuickItem *text = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(list, 0)
                                     && (text = findOfType(rowOf(list, 0), "LinkedText", "plain",
                                                           plain)),
                             timeout);
    QVERIFY2(text->property("text").toString().contains(
                     "<img src=\"images/emotion_png/good.png\""),
             qPrintable(text->property("text").toString()));
    const qreal line = QFontMetricsF(text->property("font").value<QFont>()).height();
    QCOMPARE(text->property("lineCount").toInt(), 1);
    QVERIFY2(text->property("implicitHeight").toReal() <= line + 0.5,
             qPrintable(QString("%1 px in a line of %2 px")
                                .arg(text->property("implicitHeight").toReal())
                                .arg(line)));
}

QTEST_MAIN(TestReadingPages)
#include "tst_readingpages.moc"
