#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "standinclient.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <memory>

// The composer page keeps what the user writes, with the real pages and models against the
// stand-in service: a text closed with "Keep draft", or whose send failed, comes back when the
// composer opens again; a send whose answer was lost is looked for on the service, reported as
// sent when it was made and offered again when it was not, and never made twice.
class TestComposerPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void closedTextIsKeptOrThrownAway();
    void pickedItemsAreKeptApart();
    void failedSendKeepsTheDraftAndSentDropsIt();
    void lostAnswerOfAMadePostIsReportedAsSent();
    void droppedSendIsOfferedAgainAndMadeOnce();
    void postStoredAfterTheTimeOutIsFoundOnTheSecondLook();

private:
    // Opens the composer for a new post from the home page; its text field.
    QQuickItem *openComposer();
    // Leaves the composer the way Escape does, without a word to the user.
    void leaveComposer();
    bool composerClosed() { return !PageSteps::findShown(m_view, "composePage"); }
    QString composerSays()
    {
        QQuickItem *label = PageSteps::findShown(m_view, "composeProblem");
        return label ? label->property("text").toString() : QString();
    }
    // The word shown over the pages, if one is shown.
    QString notice()
    {
        return PageSteps::evaluate(PageSteps::findShown(m_view, "pageStack"),
                                   "notice.visible ? notice.text : ''").toString();
    }
    void setFault(const QByteArray &plan);

    StandinProcess m_standin;
    std::unique_ptr<StandinClient> m_wei;
    std::unique_ptr<KeloTuvoClient> m_client;
    QQuickView *m_view = nullptr;
    int m_posts = 0;
};

using namespace PageSteps;

QQuickItem *TestComposerPage::openComposer()
{
    if (!tap(m_view, "composeButton"))
        return nullptr;
    return waitForShown(m_view, "composeText");
}

void TestComposerPage::leaveComposer()
{
    QObject *stack = findShown(m_view, "pageStack");
    QVERIFY(stack);
    evaluate(stack, "stack.pop()");
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
}


void TestComposerPage::setFault(const QByteArray &plan)
{
    QCOMPARE(m_wei->admin("POST", "/_admin/fault", plan).status, 200);
}

void TestComposerPage::initTestCase()
{
    QVERIFY(startService(m_standin));
    m_wei = std::make_unique<StandinClient>(m_standin.baseUrl());
    QVERIFY(m_wei->login("wei", "wei2010"));
    m_client = std::make_unique<KeloTuvoClient>();
    m_view = m_client->view();
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    QVERIFY(logIn(m_view, "wei", "wei2010"));
}

void TestComposerPage::cleanupTestCase()
{
    m_client.reset();
}

void TestComposerPage::init()
{
    QCOMPARE(m_wei->admin("DELETE", "/_admin/fault").status, 200);
    published(m_view, "microBlog")->setProperty("recheckMs", 200);
}

// ✕ on a text asks; "Keep draft" brings the text back next time, "Discard" does not.
void TestComposerPage::closedTextIsKeptOrThrownAway()
{
    const QString text = QStringLiteral("Half a thought about the 西湖 at dusk, to finish later");
    QQuickItem *editor = openComposer();
    QVERIFY(editor);
    editor->setProperty("text", text);
    QVERIFY(tap(m_view, "composeBack"));
    QVERIFY(waitForShown(m_view, "keepDraftButton"));
    QVERIFY(!composerClosed());
    QVERIFY(tap(m_view, "keepDraftButton"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);

    editor = openComposer();
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(), text);
    QCOMPARE(composerSays(), QString("Your draft was restored."));

    QVERIFY(tap(m_view, "composeBack"));
    QVERIFY(tap(m_view, "discardDraftButton"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
    editor = openComposer();
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(), QString());

    // An empty composer closes at once.
    QVERIFY(tap(m_view, "composeBack"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
}

// An emotion, a topic and a contact picked one after another each stand apart from the text
// before them, and the cursor follows each.
void TestComposerPage::pickedItemsAreKeptApart()
{
    QQuickItem *editor = openComposer();
    QVERIFY(editor);
    QQuickItem *page = findShown(m_view, "composePage");
    evaluate(page, "insertText('[haha]'); insertText('#sunset#'); insertText('@Marco_Rossi ')");
    QCOMPARE(editor->property("text").toString(), QString("[haha] #sunset# @Marco_Rossi "));
    QCOMPARE(editor->property("cursorPosition").toInt(), editor->property("length").toInt());
    evaluate(page, "insertText('[xixi]')");
    QCOMPARE(editor->property("text").toString(), QString("[haha] #sunset# @Marco_Rossi [xixi]"));

    // Picked in the middle of a word, the item stands apart from the part before it.
    editor->setProperty("text", QString("Sunset晚霞"));
    evaluate(page, "insertAt = 6; insertText('[good]')");
    QCOMPARE(editor->property("text").toString(), QString("Sunset [good]晚霞"));
    QVERIFY(tap(m_view, "composeBack"));
    QVERIFY(tap(m_view, "discardDraftButton"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
}

// A refused send keeps the text, also when the page is left without a word; the send that
// succeeds ends the draft.
void TestComposerPage::failedSendKeepsTheDraftAndSentDropsIt()
{
    const QString text = QStringLiteral("Written while the service was failing %1").arg(++m_posts);
    setFault("500,path=/statuses/update.xml,count=1");
    QQuickItem *editor = openComposer();
    QVERIFY(editor);
    editor->setProperty("text", text);
    QVERIFY(tap(m_view, "sendButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!composerSays().isEmpty() && !composerSays().startsWith("Sending"),
                             timeout);
    QVERIFY(!composerClosed());
    leaveComposer();

    editor = openComposer();
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(), text);
    QVERIFY(tap(m_view, "sendButton"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
    QCOMPARE(m_wei->ownPostTexts().count(text), 1);

    editor = openComposer();
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(), QString());
    leaveComposer();
}

// The service made the post and cut its answer: the page finds the post, says it was made and
// closes; nothing is posted twice.
void TestComposerPage::lostAnswerOfAMadePostIsReportedAsSent()
{
    const QString text = QStringLiteral("Made, though its answer was cut %1").arg(++m_posts);
    setFault("cut,path=/statuses/update.xml,count=1");
    QQuickItem *editor = openComposer();
    QVERIFY(editor);
    editor->setProperty("text", text);
    QVERIFY(tap(m_view, "sendButton"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
    QCOMPARE(notice(), QString("The answer was lost on the way, but your post was made."));
    QCOMPARE(m_wei->ownPostTexts().count(text), 1);

    editor = openComposer();
    QVERIFY(editor);
    QCOMPARE(editor->property("text").toString(), QString());
    leaveComposer();
}

// The connection dropped before the service kept anything: the page looks, finds nothing, and
// offers to send again; that send makes the one post.
void TestComposerPage::droppedSendIsOfferedAgainAndMadeOnce()
{
    const QString text = QStringLiteral("Dropped on the way %1").arg(++m_posts);
    setFault("drop,path=/statuses/update.xml,count=1");
    QQuickItem *editor = openComposer();
    QVERIFY(editor);
    editor->setProperty("text", text);
    QVERIFY(tap(m_view, "sendButton"));
    QQuickItem *send = findShown(m_view, "sendButton");
    QTRY_COMPARE_WITH_TIMEOUT(send->property("text").toString(), QString("Send again"), timeout);
    QVERIFY(composerSays().contains("not on the service"));
    QCOMPARE(m_wei->ownPostTexts().count(text), 0);
    QTRY_VERIFY_WITH_TIMEOUT(send->property("enabled").toBool(), timeout);

    QVERIFY(tap(m_view, "sendButton"));
    QTRY_VERIFY_WITH_TIMEOUT(composerClosed(), timeout);
    QCOMPARE(m_wei->ownPostTexts().count(text), 1);
}

// The service keeps the post only after the page gave up waiting: the first look is too early,
// the second, a little later, finds it.
void TestComposerPage::postStoredAfterTheTimeOutIsFoundOnTheSecondLook()
{
    const QString text = QStringLiteral("Stored after a long pause %1").arg(++m_posts);
    published(m_view, "microBlog")->setProperty("recheckMs", 7000);
    setFault("delay:5000,path=/statuses/update.xml,count=1");
    QQuickItem *editor = openComposer();
    QVERIFY(editor);
    QQuickItem *page = findShown(m_view, "composePage");
    page->setProperty("patienceMs", 2500);
    editor->setProperty("text", text);
    QVERIFY(tap(m_view, "sendButton"));
    QTRY_VERIFY_WITH_TIMEOUT(page->property("checking").toBool(), timeout);
    QTRY_VERIFY2_WITH_TIMEOUT(composerClosed(), qPrintable(composerSays()), 30000);
    QCOMPARE(notice(), QString("The answer was lost on the way, but your post was made."));
    QCOMPARE(m_wei->ownPostTexts().count(text), 1);
}

QTEST_MAIN(TestComposerPage)
#include "tst_composerpage.moc"
