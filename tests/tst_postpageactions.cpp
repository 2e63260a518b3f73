#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "standinclient.h"

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// The post page and another user's profile act as the lists do, with the real pages and models
// against the stand-in service: a post opened from the home page is commented on, its comment
// answered and (the user's own) deleted from its page, and another user's profile lists that
// user's posts and pages down.
class TestPostPageActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commentReplyAndRepostRefreshThePostPage();
    void deleteIsOfferedForOwnPostsOnly_data();
    void deleteIsOfferedForOwnPostsOnly();
    void deletingOwnPostLeavesPageAndList();
    void profileOfAnotherUserListsTheirPosts();

private:
    StandinProcess m_standin;
};

namespace {

using namespace PageSteps;

QString roleText(QAbstractItemModel *model, int row, const QByteArray &role)
{
    return model->index(row, 0).data(model->roleNames().key(role)).toString();
}

QStringList column(QAbstractItemModel *model, const QByteArray &role)
{
    QStringList values;
    for (int row = 0; row < model->rowCount(); ++row)
        values.append(roleText(model, row, role));
    return values;
}

// The card of the home page's post with this id, once it is made.
QQuickItem *homeCard(QQuickView *view, const QString &id)
{
    auto *home = qobject_cast<QAbstractItemModel *>(published(view, "firstPageModel"));
    const int row = column(home, "statusId").indexOf(id);
    QQuickItem *homeList = findShown(view, "homeList");
    QQuickItem *list = homeList ? homeList->findChild<QQuickItem *>("listView") : nullptr;
    if (row < 0 || !list)
        return nullptr;
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
    QQuickItem *card = nullptr;
    const bool made = QTest::qWaitFor([&] {
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card),
                                  Q_ARG(int, row));
        return card != nullptr;
    }, timeout);
    return made ? card : nullptr;
}

// Opens the home page's post with this id by a tap on its card, and waits for the page to show
// the post with its comments.
QQuickItem *openPost(QQuickView *view, const QString &id)
{
    QQuickItem *card = homeCard(view, id);
    if (!card || !QMetaObject::invokeMethod(card, "clicked"))
        return nullptr;
    QQuickItem *page = waitForShown(view, "detailPage");
    QQuickItem *comments = page ? waitForShown(view, "commentList") : nullptr;
    if (!comments || !QTest::qWaitFor([&] {
            return evaluate(page, "detail.statusID").toString() == id && !comments->property("busy").toBool()
                    && !evaluate(page, "detail.busy").toBool();
        }, timeout))
        return nullptr;
    return page;
}

// A post of the home page: the user's own or another user's.
QString homePostOf(QQuickView *view, bool own)
{
    auto *home = qobject_cast<QAbstractItemModel *>(published(view, "firstPageModel"));
    const QString self = published(view, "loginModel")->property("nickName").toString();
    for (int row = 0; row < home->rowCount(); ++row) {
        if ((roleText(home, row, "userNickName") == self) == own)
            return roleText(home, row, "statusId");
    }
    return QString();
}

// Writes text in the composer now shown and sends it; true once it closed after the service
// took it.
bool composeAndSend(QQuickView *view, const QString &text)
{
    QQuickItem *editor = waitForShown(view, "composeText");
    if (!editor)
        return false;
    editor->setProperty("text", text);
    return tap(view, "sendButton")
            && QTest::qWaitFor([&] { return !findShown(view, "composePage"); }, timeout);
}

// The comments the service lists for a post, newest first.
QStringList serviceComments(const QUrl &base, const QString &postId)
{
    StandinClient client(base);
    if (!client.login("anna", "anna2010"))
        return {};
    StandinNode list;
    StandinNode::parse(client.get("/statuses/comments.xml", {{"id", postId}, {"count", "50"}}).body,
                       &list);
    QStringList texts;
    for (const StandinNode *comment : list.all("comment"))
        texts.append(comment->value("text"));
    return texts;
}

} // namespace

void TestPostPageActions::initTestCase()
{
    QVERIFY(PageSteps::startService(m_standin));
}

// A comment sent from the post page reaches the post; when the composer has closed, the page
// shows the new comment and one comment more in its count. A reply to that comment, from its
// row, answers that very comment and shows too; a repost shows in the repost count.
void TestPostPageActions::commentReplyAndRepostRefreshThePostPage()
{
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(logIn(view, "anna", "anna2010"));
    const QString postId = homePostOf(view, false);
    QVERIFY(!postId.isEmpty());
    QQuickItem *page = openPost(view, postId);
    QVERIFY(page);
    auto *comments = qobject_cast<QAbstractItemModel *>(published(view, "contentCommentModel"));
    const int count = evaluate(page, "detail.statusCommentCount").toInt();

    const QString comment = QStringLiteral("Seen from the post itself");
    QVERIFY(tap(view, "detailComment"));
    QQuickItem *composer = waitForShown(view, "composePage");
    QVERIFY(composer);
    QCOMPARE(composer->property("mode").toString(), QString("comment"));
    QCOMPARE(composer->property("statusId").toString(), postId);
    QVERIFY(composeAndSend(view, comment));
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, "detail.statusCommentCount").toInt() == count + 1
                                     && column(comments, "tuvocontent").contains(comment),
                             timeout);
    QVERIFY(serviceComments(m_standin.baseUrl(), postId).contains(comment));

    // The reply answers the row it was asked from.
    const int row = column(comments, "tuvocontent").indexOf(comment);
    QString commentId;
    QMetaObject::invokeMethod(comments, "getContentCommentId", Q_RETURN_ARG(QString, commentId),
                              Q_ARG(int, row));
    QVERIFY(commentId.toLongLong() > 0);
    QList<QQuickItem *> rows = shownOfType(view, "CommentDelegate");
    QQuickItem *answered = nullptr;
    for (QQuickItem *item : rows) {
        if (evaluate(item, "tuvocontent").toString() == comment)
            answered = item;
    }
    QVERIFY(answered);
    QVERIFY(QMetaObject::invokeMethod(answered, "replyRequested"));
    composer = waitForShown(view, "composePage");
    QVERIFY(composer);
    QCOMPARE(composer->property("mode").toString(), QString("reply"));
    QCOMPARE(composer->property("commentId").toString(), commentId);
    QCOMPARE(composer->property("statusId").toString(), postId);
    const QString reply = QStringLiteral("And answered from its row");
    QVERIFY(composeAndSend(view, reply));
    QTRY_VERIFY_WITH_TIMEOUT(evaluate(page, "detail.statusCommentCount").toInt() == count + 2
                                     && column(comments, "tuvocontent").contains(reply),
                             timeout);
    QVERIFY(serviceComments(m_standin.baseUrl(), postId).contains(reply));

    // A repost from the page shows in its repost count.
    const int reposts = evaluate(page, "detail.statusRepostCount").toInt();
    QVERIFY(tap(view, "detailRepost"));
    composer = waitForShown(view, "composePage");
    QVERIFY(composer);
    QCOMPARE(composer->property("mode").toString(), QString("repost"));
    QCOMPARE(composer->property("statusId").toString(), postId);
    QVERIFY(composeAndSend(view, QStringLiteral("Passed on from the post")));
    QTRY_COMPARE_WITH_TIMEOUT(evaluate(page, "detail.statusRepostCount").toInt(), reposts + 1,
                              timeout);
}

void TestPostPageActions::deleteIsOfferedForOwnPostsOnly_data()
{
    QTest::addColumn<bool>("own");
    QTest::newRow("the user's own post") << true;
    QTest::newRow("another user's post") << false;
}

// The post page offers to delete the user's own post and no other; repost and comment always.
void TestPostPageActions::deleteIsOfferedForOwnPostsOnly()
{
    QFETCH(bool, own);
    StandinClient writer(m_standin.baseUrl());
    QVERIFY(writer.login("anna", "anna2010"));
    // The service refuses the same text twice.
    const QString text = QStringLiteral("A post of my own, seen as %1").arg(QTest::currentDataTag());
    QCOMPARE(writer.post("/statuses/update.xml", {{"status", text}}, StandinClient::UrlFormValues)
                     .status, 200);

    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(logIn(view, "anna", "anna2010"));
    const QString postId = homePostOf(view, own);
    QVERIFY(!postId.isEmpty());
    QVERIFY(openPost(view, postId));
    QVERIFY(findShown(view, "detailRepost"));
    QVERIFY(findShown(view, "detailComment"));
    QCOMPARE(findShown(view, "detailDelete") != nullptr, own);
}

// Deleting the user's own post from its page: the service no longer has it, the page goes back
// and the list it was opened from no longer shows it.
void TestPostPageActions::deletingOwnPostLeavesPageAndList()
{
    StandinClient writer(m_standin.baseUrl());
    QVERIFY(writer.login("anna", "anna2010"));
    const StandinReply written = writer.post("/statuses/update.xml",
                                             {{"status", "A post that will not stay"}},
                                             StandinClient::UrlFormValues);
    QCOMPARE(written.status, 200);
    StandinNode status;
    QVERIFY(StandinNode::parse(written.body, &status));
    const QString postId = status.value("id");
    QVERIFY(!postId.isEmpty());

    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(logIn(view, "anna", "anna2010"));
    auto *home = qobject_cast<QAbstractItemModel *>(published(view, "firstPageModel"));
    QVERIFY(column(home, "statusId").contains(postId));
    QVERIFY(openPost(view, postId));

    QVERIFY(tap(view, "detailDelete"));
    QVERIFY(tap(view, "confirmDelete"));
    QTRY_VERIFY_WITH_TIMEOUT(!findShown(view, "detailPage") && findShown(view, "homeList"), timeout);
    QVERIFY(!column(home, "statusId").contains(postId));
    QCOMPARE(writer.get("/statuses/show/:id.xml", {{"id", postId}}).status, 400);
}

// Another user's profile, opened from their name on a card, lists that user's posts under the
// profile as the service gives them, ten at a time, and pages down at the end of the list.
void TestPostPageActions::profileOfAnotherUserListsTheirPosts()
{
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(logIn(view, "anna", "anna2010"));
    const QString postId = homePostOf(view, false);
    QQuickItem *card = homeCard(view, postId);
    QVERIFY(card);
    const QString name = evaluate(card, "userNickName").toString();
    QVERIFY(QMetaObject::invokeMethod(card, "userClicked", Q_ARG(QString, name)));

    QQuickItem *page = waitForShown(view, "profilePage");
    QVERIFY(page);
    QQuickItem *posts = waitForShown(view, "profilePosts");
    QVERIFY(posts);
    QTRY_VERIFY_WITH_TIMEOUT(posts->property("count").toInt() > 0 && !posts->property("busy").toBool()
                                     && page->property("person").value<QObject *>()
                                                ->property("userId").toString().size() > 0,
                             timeout);
    // The profile sits above the posts.
    QVERIFY(findShown(view, "profileName"));
    QVERIFY(findShown(view, "followButton"));
    const QString userId = page->property("person").value<QObject *>()->property("userId").toString();

    StandinClient service(m_standin.baseUrl());
    QVERIFY(service.login("anna", "anna2010"));
    QStringList expected;
    for (const char *pageNumber : {"1", "2"}) {
        StandinNode list;
        QVERIFY(StandinNode::parse(service.get("/statuses/user_timeline.xml",
                                               {{"user_id", userId}, {"count", "10"},
                                                {"page", pageNumber}}).body, &list));
        for (const StandinNode *status : list.all("status"))
            expected.append(status->value("id"));
    }
    QCOMPARE(expected.size(), 20);

    QQuickItem *list = posts->findChild<QQuickItem *>("listView");
    QVERIFY(list);
    auto *model = qobject_cast<QAbstractItemModel *>(list->property("model").value<QObject *>());
    QVERIFY(model);
    QCOMPARE(column(model, "statusId"), expected.mid(0, 10));
    QCOMPARE(column(model, "userNickName"), QVector<QString>(10, name).toList());

    // At the end of the list the next ten come.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QTRY_VERIFY_WITH_TIMEOUT(model->rowCount() == 20 && !posts->property("busy").toBool(), timeout);
    QCOMPARE(column(model, "statusId"), expected);
}

QTEST_MAIN(TestPostPageActions)
#include "tst_postpageactions.moc"
