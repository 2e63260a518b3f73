// Drives the client as a user would: starts the application object with its real pages, logs
// in through the login page, waits for the home timeline and saves a picture of each page.
// Used by scripts/run --screenshot and by the end-to-end test. Needs a real window system
// (xcb, for instance under xvfb-run): an offscreen window grabs no pixels.
//
//   kelotuvo-drive --user NAME --password PASSWORD [--out DIR] [--rows N] [--timeout SECONDS]
//                  [--fault PLAN]... [--reply-timeout MS] [--suffix TEXT]
//   kelotuvo-drive --stored-login --fault PLAN [--out DIR]
//   kelotuvo-drive --user NAME --password PASSWORD --compose [--out DIR]
//   kelotuvo-drive --startup-only
//   kelotuvo-drive --user NAME --password PASSWORD --pages [--out DIR]
//   kelotuvo-drive --login-only
//   kelotuvo-drive --user NAME --password PASSWORD --second-account NAME:PASSWORD [--out DIR]
//   kelotuvo-drive --user NAME --password PASSWORD --search TEXT [--out DIR]
//   kelotuvo-drive --user NAME --password PASSWORD --news [--out DIR]
//   kelotuvo-drive --user NAME --password PASSWORD --large-ids PERSON [--out DIR]
//
// Exit status 0 when the home page shows at least N rows (20 by default). With
// --startup-only it prints "ready" and the window's size as soon as the container page has
// started the models, and exits; with --login-only it prints "login page" once the login page
// shows, and exits. With --suffix, login.png and home.png are saved as loginTEXT.png and
// homeTEXT.png (home-zh.png for a second pass under LANG=zh_CN.UTF-8).
//
// With --pages it then opens every other page as a user would and saves a picture of each:
// the mentions and comments-to-me tabs, a post of the home page that has comments and a
// position (tapped in the list; detail.png shows the post, its map and its comments), a topic
// of that post, and from the menu the public timeline, the favourites and the user's own posts
// (mentions.png, comments.png, detail.png, topic.png, public.png, favourites.png, posts.png),
// the post page scrolled to its actions (detail-actions.png) and another user's profile with
// their posts (profile-posts.png). A page that shows no rows, or a detail without its map or
// comments or actions, is a failed check.
// Then, on the home page, a refresh slowed by the stand-in with its rows still shown
// (refreshing.png) and a failed refresh with its error banner above the rows (error-banner.png).
//
// Each --fault PLAN (the stand-in's fault plan, set through its admin path) is tried on the
// home page once it shows its rows and has paged down twice (so that posts are parked): the
// plan is set, the refresh button tapped, and once the page is no longer busy the driver checks
// that no busy indicator turns, the rows and parked posts are as before and an error is shown in
// words; it saves home-fault-N.png, clears the plan, taps the retry button and checks that the
// error is gone. With --stored-login it taps the first stored account on the login page under
// the fault instead, checks the same there (login-fault.png), and retries until the home page
// shows. With --compose the driver comments on the top post, then writes a new post in the
// composer with an emotion, a topic, a contact, a picture and a place (composer-emotions.png,
// composer-contacts-all.png, composer-contacts.png, composer.png), sends it and checks that it
// heads the home page after the refresh that follows, its emotion drawn (home-after-post.png,
// emotions.png), and deletes it again. Then it closes a text with "Keep draft" and reopens the
// composer (draft.png), sends it over a connection the stand-in drops, waits for the offer to
// send again (lost-answer.png), sends it again and checks that it heads the home page once.
// Every failed check is printed as "check failed: ..." and gives exit status 1.
//
// With --second-account, once the home page shows, the second account is added from the
// accounts page and the driver saves accounts.png (the accounts page with both), links.png (a
// post whose text has links) and viewer.png (the picture viewer on a post's picture).
// With --search it then opens search from the home page's header, searches for TEXT, prints
// "search found: NAME" for the first person found and saves the people (search-people.png),
// the posts (search-posts.png) and the hot and followed topics (topics.png); a list without
// rows is a failed check.
//
// With --news it then opens the settings from the own profile, hides the pictures (settings.png,
// home-without-pictures.png) and shows them again; another demo user mentions and messages the
// user, a poll is made at once, and the badges and the chime must follow (badges.png); opening
// the mentions must clear their badge (mentions-seen.png). See newstour.h.
//
// With --large-ids, meant for a stand-in whose ids lie above 2^53 (its --id-base), it acts on
// ids that no double holds, through the pages: it comments on a post of the home page and
// reposts it (the composer must answer the row's id), opens the post's detail page (it must
// show the post and that comment), replies to a comment from the comments tab, searches for
// PERSON and opens the profile of the first found, and writes a post and deletes it. It prints
// "commented on ID: TEXT", "reposted ID: TEXT", "replied to comment ID on ID: TEXT", "profile of
// ID: NAME" and "deleted ID", so that the caller can check the service, and then "large ids
// checked, failed checks: N".

#include "drivesteps.h"
#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "newstour.h"
#include "peopletour.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTextStream>

#include "replytimeout.h"

namespace {

QQuickItem *findItem(QQuickView *view, const char *name)
{
    return view->rootObject() ? view->rootObject()->findChild<QQuickItem *>(QLatin1String(name))
                              : nullptr;
}

using DriveSteps::save;
using DriveSteps::tap;
using DriveSteps::type;
using DriveSteps::waitFor;

// Sets (or, with an empty plan, clears) the stand-in's fault plan.
bool setFault(const QByteArray &plan)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(qEnvironmentVariable("KELOTUVO_API_BASE") + "/_admin/fault"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    QNetworkReply *reply = plan.isEmpty() ? manager.deleteResource(request)
                                          : manager.post(request, plan);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool done = reply->error() == QNetworkReply::NoError;
    delete reply;
    return done;
}

bool visible(QQuickView *view, const char *name)
{
    QQuickItem *item = findItem(view, name);
    return item && item->isVisible();
}

QString text(QQuickView *view, const char *name)
{
    QQuickItem *item = findItem(view, name);
    return item ? item->property("text").toString() : QString();
}

// Counts failed checks and says what failed.
struct Checks
{
    QTextStream &out;
    int failed = 0;
    void operator()(bool holds, const QString &what)
    {
        if (!holds) {
            ++failed;
            out << "check failed: " << what << Qt::endl;
        }
    }
};

QObject *homeModel(QQuickView *view)
{
    return view->rootContext()->contextProperty("firstPageModel").value<QObject *>();
}

bool busy(QQuickView *view, const char *model)
{
    QObject *object = view->rootContext()->contextProperty(model).value<QObject *>();
    return object && object->property("busy").toBool();
}

// A fault on a refresh of the home page: the page stops waiting, keeps what it showed and says
// what happened; a retry after the fault works.
void homeUnderFault(QQuickView *view, const QByteArray &plan, int number, const QString &folder,
                    int limit, Checks &check, QTextStream &out)
{
    QObject *home = homeModel(view);
    QQuickItem *list = findItem(view, "homeList");
    const int rows = list->property("count").toInt();
    const auto firstId = [home] {
        QString id;
        QMetaObject::invokeMethod(home, "getKeloStudusId", Q_RETURN_ARG(QString, id), Q_ARG(int, 0));
        return id;
    };
    const QString first = firstId();
    const bool parked = home->property("isReadingDB").toBool();
    check(setFault(plan), "set the fault " + plan);
    tap(view, findItem(view, "refreshButton"));
    const bool settled = waitFor([&] { return !busy(view, "firstPageModel") && visible(view, "errorLine"); }, limit);
    QTest::qWait(200);
    save(view, folder, QStringLiteral("home-fault-%1.png").arg(number), out);
    const QString prefix = QString::fromUtf8(plan) + ": ";
    check(settled, prefix + "the page still waits or shows no error");
    check(!visible(view, "busyIndicator"), prefix + "a busy indicator turns");
    check(list->property("count").toInt() == rows && firstId() == first, prefix + "the rows changed");
    check(home->property("isReadingDB").toBool() == parked, prefix + "the parked posts changed");
    const QString words = text(view, "errorText");
    check(!words.isEmpty() && words.at(0).isLetter(), prefix + "no error in words: " + words);
    out << "fault " << plan << ": " << words << Qt::endl;

    check(setFault(QByteArray()), "clear the fault");
    tap(view, findItem(view, "retryButton"));
    const bool recovered = waitFor([&] { return !busy(view, "firstPageModel") && !visible(view, "errorLine"); }, limit);
    check(recovered, prefix + "the retry did not work");
    check(list->property("count").toInt() >= 20, prefix + "no rows after the retry");
}

// Pages down until posts are parked.
bool parkPosts(QQuickView *view, int limit)
{
    QObject *home = homeModel(view);
    for (int n = 0; n < 2; ++n) {
        QMetaObject::invokeMethod(home, "getKeloContentFromModel", Q_ARG(int, 2));
        if (!waitFor([&] { return !busy(view, "firstPageModel"); }, limit))
            return false;
    }
    return home->property("isReadingDB").toBool();
}

// A fault on the login with the stored account: the login page stops waiting and says what
// happened; a retry after the fault logs in.
int storedLoginUnderFault(QQuickView *view, const QByteArray &plan, const QString &folder,
                          int limit, QTextStream &out)
{
    Checks check{out};
    QQuickItem *accounts = nullptr;
    check(waitFor([&] {
              accounts = findItem(view, "accountList");
              return accounts && accounts->property("count").toInt() > 0;
          }, limit), "no stored account on the login page");
    if (check.failed)
        return 1;
    check(setFault(plan), "set the fault " + plan);
    QQuickItem *row = nullptr;
    const auto content = accounts->property("contentItem").value<QQuickItem *>();
    for (QQuickItem *child : content->childItems()) {
        if (child->objectName() == QLatin1String("account0"))
            row = child;
    }
    check(row != nullptr, "no row for the stored account");
    if (check.failed)
        return 1;
    tap(view, row);
    const bool settled = waitFor([&] { return !busy(view, "accountModel") && visible(view, "message"); }, limit);
    QTest::qWait(200);
    save(view, folder, "login-fault.png", out);
    const QString prefix = QString::fromUtf8(plan) + ": ";
    check(settled, prefix + "the login page still waits or shows no message");
    check(!visible(view, "busyIndicator"), prefix + "a busy indicator turns");
    const QString words = text(view, "message");
    check(!words.isEmpty() && words.at(0).isLetter(), prefix + "no message in words: " + words);
    out << "login fault " << plan << ": " << words << Qt::endl;
    check(setFault(QByteArray()), "clear the fault");
    tap(view, findItem(view, "retryButton"));
    check(waitFor([&] { return findItem(view, "homeList") != nullptr; }, limit),
          prefix + "the retry did not log in");
    return check.failed ? 1 : 0;
}


// An item anywhere in the window, also in a popup or a pushed page, found by its name.
QQuickItem *findVisual(QQuickItem *from, const QString &name)
{
    if (from->objectName() == name && from->isVisible())
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = findVisual(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem *findVisual(QQuickView *view, const QString &name)
{
    return findVisual(view->contentItem(), name);
}

// Taps a shown item found by its name; a failed check when there is none. Taps come apart in
// time, so that two never make a double click.
bool tapShown(QQuickView *view, const QString &name, Checks &check)
{
    QQuickItem *item = findVisual(view, name);
    check(item != nullptr, "nothing to tap named " + name);
    if (!item)
        return false;
    QTest::qWait(250);
    tap(view, item);
    return true;
}

// The text of a shown item anywhere in the window; empty when it is not shown.
QString shownText(QQuickView *view, const QString &name)
{
    QQuickItem *item = findVisual(view, name);
    return item ? item->property("text").toString() : QString();
}

// The row of a list view at an index, once it is made.
QQuickItem *rowOf(QQuickItem *list, int index)
{
    QQuickItem *row = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, index));
    return row;
}

QVariant homeValue(QQuickView *view, int row, const QByteArray &role)
{
    const auto *home = qobject_cast<QAbstractItemModel *>(homeModel(view));
    return home->data(home->index(row, 0), home->roleNames().key(role));
}

// A picture a user might send: a sunset drawn into a PNG file.
QString drawPicture(const QString &folder)
{
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor("#1c7ed6"));
    sky.setColorAt(1, QColor("#ffa94d"));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor("#ffd43b"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(240, 250), 70, 70);
    painter.fillRect(0, 260, 480, 60, QColor("#2b8a3e"));
    painter.end();
    const QString path = QDir(folder.isEmpty() ? QDir::tempPath() : folder).filePath("sunset.png");
    return image.save(path) ? path : QString();
}

// The picture chooser opens as a modal dialog inside the tap: this answers it from a timer,
// typing the file's path as a user would.
void answerChooser(const QString &path)
{
    auto *timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, path] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer->deleteLater();
        timer->stop();
        if (auto *name = dialog->findChild<QLineEdit *>("fileNameEdit"))
            name->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    timer->start();
}

// What the composer shows, for a failed check.
QString composerState(QQuickView *view)
{
    QQuickItem *page = findVisual(view, "composePage");
    QQuickItem *send = findVisual(view, "sendButton");
    if (!page)
        return QStringLiteral("closed");
    return QStringLiteral("sending %1, busy %2, send enabled %3, problem \"%4\"")
        .arg(page->property("sending").toBool())
        .arg(busy(view, "microBlog"))
        .arg(send && send->isEnabled())
        .arg(page->property("problem").toString());
}

bool composerClosed(QQuickView *view)
{
    return !findVisual(view, "composePage");
}

// Waits for the composer to close after sending; a failed check saying what it shows when it
// stays open.
bool sentAndClosed(QQuickView *view, const QString &what, int limit, Checks &check)
{
    const bool closed = waitFor([&] { return composerClosed(view); }, limit);
    check(closed, what + " was not sent: " + composerState(view));
    return closed;
}

// Opens the menu of a post of the home page, scrolled into view, and picks an action from it.
bool pickOnPost(QQuickView *view, int row, const QString &action, int limit, Checks &check)
{
    QQuickItem *list = findItem(view, "listView");
    if (list && row > 0) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        QTest::qWait(300);
    }
    QQuickItem *post = rowOf(list, row);
    QQuickItem *more = post ? findVisual(post, "postActions") : nullptr;
    check(more != nullptr, QStringLiteral("no menu button on post %1").arg(row));
    if (!more)
        return false;
    tap(view, more);
    QQuickItem *item = nullptr;
    check(waitFor([&] { return (item = findVisual(view, action)); }, limit),
          "the post menu offers no " + action);
    if (!item)
        return false;
    QTest::qWait(300);
    tap(view, item);
    return true;
}

// Waits until the visible list of that name has rows and its model is no longer busy; then
// lets the pictures arrive and saves the page.
bool showsRows(QQuickView *view, const char *list, const QString &folder, const QString &picture,
               int limit, QTextStream &out)
{
    const bool shown = waitFor([&] {
        QQuickItem *item = findVisual(view, list);
        return item && item->property("count").toInt() > 0 && !item->property("busy").toBool();
    }, limit);
    QTest::qWait(1500);
    save(view, folder, picture, out);
    return shown;
}

bool goBack(QQuickView *view, int limit)
{
    QPointer<QQuickItem> back = findVisual(view, "backButton");
    if (!back)
        return false;
    tap(view, back);
    // The page is gone once its transition has ended.
    return waitFor([&] { return !back || !back->isVisible(); }, limit);
}

bool openFromMenu(QQuickView *view, const char *entry, int limit)
{
    QQuickItem *more = findVisual(view, "moreButton");
    if (!more)
        return false;
    tap(view, more);
    QQuickItem *item = nullptr;
    if (!waitFor([&] { return (item = findVisual(view, entry)) != nullptr; }, limit))
        return false;
    QTest::qWait(300); // the menu's opening transition
    tap(view, item);
    return true;
}

// Comments on a post of the home page (or reposts it), ticking "also repost" ("also comment")
// when asked to. The composer answers the post the row holds, by its id as the model gave it.
void answerPost(QQuickView *view, int row, const QString &action, const QString &words,
                bool tickAlso, const QString &folder, int limit, Checks &check, QTextStream &out)
{
    const QString postId = homeValue(view, row, "statusId").toString();
    if (!pickOnPost(view, row, action, limit, check))
        return;
    QQuickItem *editor = nullptr;
    check(waitFor([&] { return (editor = findVisual(view, "composeText")); }, limit),
          "the composer did not open for " + action);
    if (!editor)
        return;
    const QString answered = findVisual(view, "composePage")->property("statusId").toString();
    check(answered == postId, action + ": the composer answers " + answered + ", not " + postId);
    QTest::qWait(400);
    type(view, editor, words);
    if (tickAlso) {
        tapShown(view, "alsoBox", check);
        QTest::qWait(300);
        QQuickItem *also = findVisual(view, "alsoBox");
        check(also && also->property("checked").toBool(), action + ": the second choice is not ticked");
    }
    save(view, folder, "composer-" + action + ".png", out);
    QTest::qWait(300);
    tapShown(view, "sendButton", check);
    sentAndClosed(view, action, limit, check);
    out << action << " sent" << Qt::endl;
}

// Deletes the top post, the user's own, and checks that its row leaves the list.
void deleteTopPost(QQuickView *view, const QString &folder, int limit, Checks &check,
                   QTextStream &out)
{
    const QVariant id = homeValue(view, 0, "statusId");
    if (!pickOnPost(view, 0, "deleteAction", limit, check))
        return;
    QQuickItem *confirm = nullptr;
    check(waitFor([&] { return (confirm = findVisual(view, "confirmDelete")); }, limit),
          "no question before deleting");
    if (!confirm)
        return;
    QTest::qWait(300);
    save(view, folder, "delete-question.png", out);
    tap(view, confirm);
    check(waitFor([&] { return homeValue(view, 0, "statusId") != id && !findVisual(view, "deleteDialog"); }, limit),
          "the deleted post is still on the home page");
    out << "deleted the new post" << Qt::endl;
}

// Opens the composer for a new post from the home page; its text field, once it takes typing.
QQuickItem *openComposer(QQuickView *view, int limit, Checks &check)
{
    tapShown(view, "composeButton", check);
    QQuickItem *editor = nullptr;
    check(waitFor([&] { return (editor = findVisual(view, "composeText")); }, limit),
          "the composer did not open");
    if (editor)
        QTest::qWait(400);
    return editor;
}

// Writes a new post with everything the composer offers, sends it and looks for it on top of
// the home page.
void composeAndPost(QQuickView *view, const QString &folder, int limit, Checks &check,
                    QTextStream &out)
{
    answerPost(view, 0, "commentAction", QStringLiteral("Lovely, thanks for sharing!"), true,
               folder, limit, check, out);
    QTest::qWait(500);
    answerPost(view, 0, "repostAction", QStringLiteral("Worth reading"), true, folder, limit, check,
               out);
    check(waitFor([&] { return !busy(view, "firstPageModel"); }, limit), "the home page stays busy");
    QTest::qWait(500);

    // The authors on the home page are the people this user reads: offer them as contacts.
    QObject *contacts = view->rootContext()->contextProperty("frequentContactModel").value<QObject *>();
    const QString self = view->rootContext()->contextProperty("loginModel").value<QObject *>()
                             ->property("nickName").toString();
    for (int row = 0; row < 20; ++row) {
        const QString name = homeValue(view, row, "userNickName").toString();
        if (name.isEmpty() || name == self)
            continue;
        QMetaObject::invokeMethod(contacts, "setFrequentContactToModel", Q_ARG(QString, name),
                                  Q_ARG(QString, homeValue(view, row, "image").toString()),
                                  Q_ARG(bool, homeValue(view, row, "isVip").toBool()),
                                  Q_ARG(QString, QString()));
    }

    QQuickItem *editor = openComposer(view, limit, check);
    if (!editor)
        return;
    type(view, editor, QStringLiteral("Evening walk by the lake "));

    tapShown(view, "emotionButton", check);
    QQuickItem *good = nullptr;
    check(waitFor([&] { return (good = findVisual(view, "emotion_haha.png")); }, limit),
          "the emotion grid did not open");
    QTest::qWait(500);
    save(view, folder, "composer-emotions.png", out);
    if (good)
        tap(view, good);

    tapShown(view, "topicButton", check);
    QQuickItem *topicQuery = nullptr;
    check(waitFor([&] { return (topicQuery = findVisual(view, "topicQuery")); }, limit),
          "the topic picker did not open");
    if (topicQuery) {
        type(view, topicQuery, QStringLiteral("sunset"));
        QTest::qWait(300);
        QQuickItem *typed = rowOf(findVisual(view, "topicList"), 0);
        check(typed != nullptr, "the typed topic is not offered");
        if (typed)
            tap(view, typed);
    }

    QString contact;
    for (int row = 0; row < 20 && contact.isEmpty(); ++row) {
        if (homeValue(view, row, "userNickName") != self)
            contact = homeValue(view, row, "userNickName").toString();
    }
    tapShown(view, "contactButton", check);
    QQuickItem *contactQuery = nullptr;
    check(waitFor([&] { return (contactQuery = findVisual(view, "contactQuery")); }, limit),
          "the contact picker did not open");
    if (contactQuery) {
        QTest::qWait(500);
        save(view, folder, "composer-contacts-all.png", out);
        type(view, contactQuery, contact.left(3));
        QTest::qWait(500);
        save(view, folder, "composer-contacts.png", out);
        // The typed text comes first; the stored contacts containing it follow.
        QObject *search = view->rootContext()->contextProperty("searchContactModel").value<QObject *>();
        QQuickItem *match = nullptr;
        for (int row = 1; row < search->property("reflashCount").toInt() && !match; ++row) {
            QString name;
            QMetaObject::invokeMethod(search, "getContactByIndex", Q_RETURN_ARG(QString, name),
                                      Q_ARG(int, row));
            if (name == contact)
                match = rowOf(findVisual(view, "contactList"), row);
        }
        check(match != nullptr, "the stored contact " + contact + " is not offered");
        if (match)
            tap(view, match);
    }

    const QString picture = drawPicture(folder);
    answerChooser(picture);
    tapShown(view, "pictureButton", check);
    check(waitFor([&] { return findVisual(view, "pictureThumbnail"); }, limit),
          "no thumbnail of the chosen picture");

    tapShown(view, "placeButton", check);
    QQuickItem *lookUp = nullptr;
    check(waitFor([&] { return (lookUp = findVisual(view, "lookUpPlace")); }, limit),
          "the place form did not open");
    if (!lookUp)
        return;
    // A geocoder that does not answer in time: the page gives the lookup up and says so.
    QQuickItem *page = findVisual(view, "composePage");
    const QVariant patience = page->property("patienceMs");
    page->setProperty("patienceMs", 1000);
    check(setFault("delay:3000,path=/geocoder/rgc/2.0,count=1"), "set the geocoder delay");
    tap(view, lookUp);
    const bool timeOutSaid = waitFor([&] { return shownText(view, "composeProblem").contains("did not answer in time"); }, limit);
    check(timeOutSaid, "no word of the time-out: " + shownText(view, "composeProblem"));
    check(!busy(view, "microBlog"), "the composer is still busy after the time-out");
    save(view, folder, "composer-timeout.png", out);
    page->setProperty("patienceMs", patience);
    QTest::qWait(2500); // the delayed answer is over
    tap(view, lookUp);
    check(waitFor([&] {
              QQuickItem *place = findVisual(view, "placeName");
              return place && place->property("text").toString().size() > 2
                  && !findVisual(view, "sendingIndicator");
          }, limit),
          "no place name shown");
    QTest::qWait(800); // the thumbnail loads in the background
    save(view, folder, "composer.png", out);

    const QString written = editor->property("text").toString();
    out << "composed: " << written << Qt::endl;
    check(written.contains("[haha]") && written.contains("#sunset#")
              && written.contains("@" + contact + " "),
          "the text lacks the emotion, topic or contact: " + written);

    // Refused once: the text stays and the page says why in words; then it is sent.
    check(setFault("error:40013,path=/statuses/upload.xml,count=1"), "set the upload refusal");
    tapShown(view, "sendButton", check);
    check(waitFor([&] { return !busy(view, "microBlog") && !shownText(view, "composeProblem").isEmpty(); }, limit),
          "the refusal is not shown");
    QTest::qWait(300);
    save(view, folder, "composer-error.png", out);
    const QString refusal = shownText(view, "composeProblem");
    check(refusal.startsWith("The text is too long"), "the refusal is not in words: " + refusal);
    check(editor->property("text").toString() == written, "the text changed after the refusal");
    out << "refused: " << refusal << Qt::endl;

    tapShown(view, "sendButton", check);
    sentAndClosed(view, "the post", limit, check);
    check(waitFor([&] {
              return !busy(view, "firstPageModel")
                  && homeValue(view, 0, "tuvocontent").toString() == written;
          }, limit),
          "the new post is not on top of the home page");
    check(!homeValue(view, 0, "statusThumbnailPic").toString().isEmpty(),
          "the new post on the home page has no picture");
    QTest::qWait(1500);
    save(view, folder, "home-after-post.png", out);
    // The emotion picked is drawn as its picture on the home page.
    save(view, folder, "emotions.png", out);
    out << "new post on top: " << homeValue(view, 0, "tuvocontent").toString() << Qt::endl;
    deleteTopPost(view, folder, limit, check, out);
}

// Nothing written is lost: a text closed with "Keep draft" comes back when the composer opens
// again, and a send whose connection dropped is looked for on the service and offered again;
// sent again, it heads the home page once, and is deleted.
void writeWithoutLoss(QQuickView *view, const QString &folder, int limit, Checks &check,
                      QTextStream &out)
{
    const QString text = QStringLiteral("A thought to finish later [xixi] #sunset#");
    QQuickItem *editor = openComposer(view, limit, check);
    if (!editor)
        return;
    type(view, editor, text);
    tapShown(view, "composeBack", check);
    tapShown(view, "keepDraftButton", check);
    check(waitFor([&] { return !findVisual(view, "composePage"); }, limit),
          "the composer did not close with its draft kept");
    tapShown(view, "composeButton", check);
    check(waitFor([&] {
              editor = findVisual(view, "composeText");
              return editor && editor->property("text").toString() == text;
          }, limit),
          "the draft was not restored");
    QTest::qWait(400);
    save(view, folder, "draft.png", out);

    check(setFault("drop,path=/statuses/update.xml,count=1"), "set the dropped connection");
    tapShown(view, "sendButton", check);
    check(waitFor([&] { return shownText(view, "sendButton") == "Send again"; }, limit),
          "no offer to send again: " + shownText(view, "composeProblem"));
    QTest::qWait(300);
    save(view, folder, "lost-answer.png", out);
    out << "lost answer: " << shownText(view, "composeProblem") << Qt::endl;
    tapShown(view, "sendButton", check);
    sentAndClosed(view, "the post sent again", limit, check);
    check(waitFor([&] {
              return !busy(view, "firstPageModel")
                  && homeValue(view, 0, "tuvocontent").toString() == text;
          }, limit),
          "the post sent again is not on top of the home page");
    check(homeValue(view, 1, "tuvocontent").toString() != text, "the post was made twice");
    deleteTopPost(view, folder, limit, check, out);
}

// The first row of the home page with a position and comments (else with a position, else
// the first row), and a topic of its text.
int postToOpen(QQuickView *view, QString *topic)
{
    QObject *home = homeModel(view);
    auto *model = qobject_cast<QAbstractItemModel *>(home);
    int chosen = -1;
    for (int pass = 0; pass < 2 && chosen < 0; ++pass) {
        for (int row = 0; row < model->rowCount() && chosen < 0; ++row) {
            const QModelIndex index = model->index(row, 0);
            const bool hasMap = model->data(index, 48).toBool();
            const int comments = model->data(index, 43).toInt();
            if (hasMap && (pass == 1 || comments > 0))
                chosen = row;
        }
    }
    chosen = qMax(chosen, 0);
    const QString text = model->data(model->index(chosen, 0), 39).toString();
    const QRegularExpressionMatch match = QRegularExpression("#([^#\\n]+)#").match(text);
    *topic = match.hasMatch() ? match.captured(1) : QString::fromUtf8("美食");
    return chosen;
}

// Scrolls the home list until the row is in the middle and taps it.
bool tapHomeRow(QQuickView *view, int row)
{
    QQuickItem *list = findVisual(view, "listView");
    if (!list)
        return false;
    const int center = 1; // ListView.Center
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, center));
    QTest::qWait(300);
    QQuickItem *card = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, row));
    if (!card)
        return false;
    // In the card's right margin, where it shows no link, name or avatar (those open the
    // author's profile).
    const QPointF point = card->mapToScene(QPointF(card->width() - 5, card->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    return true;
}

// The post page's own actions, scrolled into the middle of the page with the comments below
// them (detail-actions.png).
void detailActions(QQuickView *view, const QString &folder, Checks &check, QTextStream &out)
{
    QQuickItem *bar = findVisual(view, "postActionBar");
    QQuickItem *comments = findVisual(view, "commentList");
    QQuickItem *list = comments ? findVisual(comments, "listView") : nullptr;
    check(bar && findVisual(bar, "detailRepost") && findVisual(bar, "detailComment"),
          "the post page offers no repost or comment");
    if (!bar || !list)
        return;
    auto *content = list->property("contentItem").value<QQuickItem *>();
    const qreal barY = bar->mapToItem(content, QPointF(0, 0)).y();
    list->setProperty("contentY", qMax(list->property("originY").toReal(),
                                       barY - list->height() / 3));
    QTest::qWait(800);
    save(view, folder, "detail-actions.png", out);
}

// Another user's profile, opened from their name on the home page, with their posts under it
// (profile-posts.png); then back.
void profileWithPosts(QQuickView *view, const QString &folder, int limit, Checks &check,
                      QTextStream &out)
{
    const QString self = view->rootContext()->contextProperty("loginModel").value<QObject *>()
                             ->property("nickName").toString();
    QQuickItem *home = findVisual(view, "homeList");
    QQuickItem *author = nullptr;
    for (QQuickItem *row : home ? DriveSteps::shownRows(home) : QList<QQuickItem *>()) {
        QQuickItem *name = findVisual(row, "postAuthor");
        const QPointF centre = name ? name->mapToItem(home, QPointF(name->width() / 2, name->height() / 2))
                                    : QPointF();
        if (name && name->property("text").toString() != self && home->contains(centre)) {
            author = name;
            break;
        }
    }
    check(author != nullptr, "no post of another user on the home page");
    if (!author)
        return;
    tap(view, author);
    check(showsRows(view, "profilePosts", folder, "profile-posts.png", limit, out),
          "the profile of " + author->property("text").toString() + " lists no posts");
    check(goBack(view, limit), "could not go back from the profile");
}

// Opens every page beside the home page and saves a picture of each.
void visitPages(QQuickView *view, const QString &folder, int limit, Checks &check, QTextStream &out)
{
    tap(view, findVisual(view, "mentionsTab"));
    check(showsRows(view, "mentionsList", folder, "mentions.png", limit, out), "no mentions shown");
    tap(view, findVisual(view, "commentsTab"));
    check(showsRows(view, "commentsToMeList", folder, "comments.png", limit, out),
          "no comments to me shown");
    // "Reply" on a comment opens the composer to answer it.
    QQuickItem *comments = findVisual(view, "commentsToMeList");
    QQuickItem *firstComment = comments ? rowOf(findVisual(comments, "listView"), 0) : nullptr;
    QQuickItem *reply = firstComment ? findVisual(firstComment, "replyButton") : nullptr;
    check(reply != nullptr, "no reply button on a comment to me");
    if (reply) {
        tap(view, reply);
        QQuickItem *composer = nullptr;
        check(waitFor([&] { return (composer = findVisual(view, "composePage")); }, limit)
                      && composer->property("mode").toString() == "reply"
                      && composer->property("commentId").toString().toLongLong() > 0,
              "the reply did not open the composer for the comment");
        QTest::qWait(500);
        save(view, folder, "reply.png", out);
        tapShown(view, "composeBack", check);
        check(waitFor([&] { return composerClosed(view); }, limit), "the reply composer did not close");
    }
    tap(view, findVisual(view, "homeTab"));
    QTest::qWait(300);

    QString topic;
    const int row = postToOpen(view, &topic);
    check(tapHomeRow(view, row), "could not tap a post of the home page");
    const bool detailShown = waitFor([&] {
        QQuickItem *map = findVisual(view, "mapPicture");
        QQuickItem *comments = findVisual(view, "commentList");
        return findVisual(view, "postCard") && map && map->property("status").toInt() == 1
                && comments && comments->property("count").toInt() > 0;
    }, limit);
    QTest::qWait(1500);
    save(view, folder, "detail.png", out);
    check(detailShown, "the post's detail page shows no map or no comments");
    detailActions(view, folder, check, out);

    // The topic's link in the post's text, as a tap on it reports it.
    QQuickItem *text = findVisual(view, "postText");
    if (text)
        QMetaObject::invokeMethod(text, "linkActivated",
                                  Q_ARG(QString, "topic:" + QUrl::toPercentEncoding(topic)));
    check(showsRows(view, "topicList", folder, "topic.png", limit, out), "no posts of #" + topic + "#");
    check(goBack(view, limit) && goBack(view, limit), "could not go back to the main screen");

    const struct { const char *entry; const char *list; const char *picture; } lists[] = {
        {"publicItem", "publicList", "public.png"},
        {"favoritesItem", "favoritesList", "favourites.png"},
        {"myPostsItem", "userPostsList", "posts.png"},
    };
    for (const auto &page : lists) {
        check(openFromMenu(view, page.entry, limit), QString("no menu entry ") + page.entry);
        check(showsRows(view, page.list, folder, page.picture, limit, out),
              QString("no rows on ") + page.list);
        check(goBack(view, limit), QString("could not go back from ") + page.list);
    }
    profileWithPosts(view, folder, limit, check, out);
}

// Every visible item of that name.
void findAllShown(QQuickItem *item, const QString &name, QList<QQuickItem *> *found)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        found->append(item);
    for (QQuickItem *child : item->childItems())
        findAllShown(child, name, found);
}

// Presses a button of the page shown once it is there.
bool press(QQuickView *view, const QString &name, int limit)
{
    QQuickItem *button = nullptr;
    if (!waitFor([&] { return (button = findVisual(view, name)) != nullptr; }, limit))
        return false;
    QTest::qWait(400); // a page pushed a moment ago may still be sliding in
    return QMetaObject::invokeMethod(button, "clicked");
}

bool enter(QQuickView *view, const QString &name, const QString &text, int limit)
{
    QQuickItem *field = nullptr;
    if (!waitFor([&] { return (field = findVisual(view, name)) != nullptr; }, limit))
        return false;
    return field->setProperty("text", text);
}

// The accounts page with two accounts, a post with its links, the picture viewer.
bool dailyUse(QQuickView *view, const QString &secondAccount, const QString &folder, int limit,
              QTextStream &out)
{
    Checks check{out};
    QQuickItem *root = view->contentItem();
    const QString name = secondAccount.section(QLatin1Char(':'), 0, 0);
    const QString password = secondAccount.section(QLatin1Char(':'), 1);
    QObject *accounts = view->rootContext()->contextProperty("accountModel").value<QObject *>();
    const auto accountRows = [&] { return qobject_cast<QAbstractItemModel *>(accounts)->rowCount(); };

    check(openFromMenu(view, "accountsItem", limit), "no accounts entry in the menu");
    check(press(view, "addAccountButton", limit), "no add-account button on the accounts page");
    check(enter(view, "userName", name, limit) && enter(view, "password", password, limit)
                  && press(view, "loginButton", limit),
          "no login page to add an account");
    check(waitFor([&] {
              QQuickItem *home = findVisual(root, "homeList");
              return home && home->property("count").toInt() > 0;
          }, limit), "the added account's home page did not show");
    QTest::qWait(1000); // the main screen's entrance
    check(openFromMenu(view, "accountsItem", limit), "no accounts entry on the added account's menu");
    check(waitFor([&] { return accountRows() == 2 && findVisual(root, "storedAccount1"); }, limit),
          "the accounts page does not show two accounts");
    QTest::qWait(1500); // the avatars
    save(view, folder, "accounts.png", out);
    check(press(view, "backButton", limit), "no way back from the accounts page");

    // A post whose text has links, in the list: scroll it to the top and show it.
    QQuickItem *listView = nullptr;
    check(waitFor([&] { return (listView = findVisual(root, "listView")) != nullptr; }, limit),
          "no list on the home page");
    auto *rows = listView ? listView->property("model").value<QAbstractItemModel *>() : nullptr;
    int linked = -1;
    for (int row = 0; rows && row < rows->rowCount() && linked < 0; ++row) {
        const QString text = rows->index(row, 0).data(rows->roleNames().key("tuvocontent")).toString();
        if (text.contains(QLatin1Char('@')) && text.count(QLatin1Char('#')) >= 2)
            linked = row;
    }
    for (int row = 0; rows && row < rows->rowCount() && linked < 0; ++row) {
        if (rows->index(row, 0).data(rows->roleNames().key("tuvocontent")).toString().contains('@'))
            linked = row;
    }
    check(linked >= 0, "no post with a name or topic on the home page");
    if (listView && linked >= 0) {
        QMetaObject::invokeMethod(listView, "positionViewAtIndex", Q_ARG(int, linked),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        QTest::qWait(1000);
        save(view, folder, "links.png", out);
    }

    // A post's picture, opened in the viewer.
    QQuickItem *picture = nullptr;
    for (int row = 0; rows && row < rows->rowCount() && !picture; ++row) {
        if (rows->index(row, 0).data(rows->roleNames().key("statusThumbnailPic")).toString().isEmpty())
            continue;
        QMetaObject::invokeMethod(listView, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
        QTest::qWait(300);
        QList<QQuickItem *> shown;
        findAllShown(root, "postPicture", &shown);
        if (!shown.isEmpty())
            picture = shown.first();
    }
    check(picture, "no post with a picture on the home page");
    if (picture) {
        QMetaObject::invokeMethod(picture, "open");
        check(waitFor([&] {
                  QQuickItem *full = findVisual(root, "fullPicture");
                  return full && full->property("status").toInt() == 1 /* Image.Ready */;
              }, limit), "the picture viewer did not show the full-size picture");
        QTest::qWait(500);
        save(view, folder, "viewer.png", out);
    }
    out << "daily use checked, failed checks: " << check.failed << Qt::endl;
    return check.failed == 0;
}

// Whether a page stack is moving a page in or out; it takes no taps meanwhile.
bool stackBusy(QQuickView *view)
{
    const auto items = view->rootObject()->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        if (item->inherits("QQuickStackView") && item->property("busy").toBool())
            return true;
    }
    return false;
}

// Opens search from the home page's header and searches for text.
bool searchFor(QQuickView *view, const QString &text, int limit, Checks &check)
{
    if (!tapShown(view, "searchButton", check))
        return false;
    QQuickItem *field = nullptr;
    check(waitFor([&] { return (field = findVisual(view, "searchField")) != nullptr; }, limit),
          "the search page did not open");
    if (!field)
        return false;
    waitFor([&] { return !stackBusy(view); }, limit);
    type(view, field, text);
    tap(view, findVisual(view, "searchGo"));
    return true;
}

// Opens search from the home page's header and searches for text: the people found, the posts
// found and the topics, each saved; then back to the main screen.
void visitSearch(QQuickView *view, const QString &text, const QString &folder, int limit,
                 Checks &check, QTextStream &out)
{
    if (!searchFor(view, text, limit, check))
        return;
    check(showsRows(view, "peopleList", folder, "search-people.png", limit, out),
          "no people found for " + text);
    QObject *people = view->rootContext()->contextProperty("searchUserModel").value<QObject *>();
    QString name;
    QMetaObject::invokeMethod(people, "getUserName", Q_RETURN_ARG(QString, name), Q_ARG(int, 0));
    out << "search found: " << name << Qt::endl;

    tap(view, findVisual(view, "postsTab"));
    check(showsRows(view, "postsList", folder, "search-posts.png", limit, out),
          "no posts found for " + text);
    tap(view, findVisual(view, "topicsTab"));
    check(waitFor([&] {
              QQuickItem *hot = findVisual(view, "hotTopicList");
              return hot && hot->property("count").toInt() > 0 && !hot->property("busy").toBool();
          }, limit), "no hot topics shown");
    check(showsRows(view, "followedTopicList", folder, "topics.png", limit, out),
          "no followed topics shown");
    check(goBack(view, limit), "could not go back from search");
}

// An id that a double, and so a JavaScript number, cannot hold: a page that kept it as a number
// would act on another id.
bool beyondDoubles(const QString &id)
{
    bool isNumber = false;
    const qint64 value = id.toLongLong(&isNumber);
    return isNumber && qint64(double(value)) != value;
}

// The row of the home page that holds the post with this id; -1 when none does.
int homeRowOf(QQuickView *view, const QString &id)
{
    const auto *home = qobject_cast<QAbstractItemModel *>(homeModel(view));
    for (int row = 0; row < home->rowCount(); ++row) {
        if (homeValue(view, row, "statusId").toString() == id)
            return row;
    }
    return -1;
}

// Writes a text post with the home page's compose button and waits for it on top of the list.
bool writePost(QQuickView *view, const QString &text, int limit, Checks &check)
{
    tapShown(view, "composeButton", check);
    QQuickItem *editor = nullptr;
    check(waitFor([&] { return (editor = findVisual(view, "composeText")); }, limit),
          "the composer did not open");
    if (!editor)
        return false;
    QTest::qWait(400);
    type(view, editor, text);
    tapShown(view, "sendButton", check);
    const bool shown = sentAndClosed(view, "the post", limit, check)
            && waitFor([&] {
                   return !busy(view, "firstPageModel")
                       && homeValue(view, 0, "tuvocontent").toString() == text;
               }, limit);
    check(shown, "the post was not sent or is not on top of the home page: " + text);
    return shown;
}

// A post of the home page whose id no double holds, that forwards nothing: the user comments
// on it and reposts it from its menu, and its detail page shows it with that comment.
void answerPostBeyondDoubles(QQuickView *view, const QString &folder, int limit, Checks &check,
                             QTextStream &out)
{
    const auto *home = qobject_cast<QAbstractItemModel *>(homeModel(view));
    QString postId;
    for (int row = 0; row < home->rowCount() && postId.isEmpty(); ++row) {
        const QString id = homeValue(view, row, "statusId").toString();
        if (beyondDoubles(id) && homeValue(view, row, "forwardcontent").toString().isEmpty())
            postId = id;
    }
    check(!postId.isEmpty(), "no post of the home page has an id beyond doubles");
    if (postId.isEmpty())
        return;
    const QString text = homeValue(view, homeRowOf(view, postId), "tuvocontent").toString();

    const QString comment = QStringLiteral("A comment that must reach its post");
    answerPost(view, homeRowOf(view, postId), "commentAction", comment, false, folder, limit,
               check, out);
    out << "commented on " << postId << ": " << comment << Qt::endl;
    check(waitFor([&] { return !busy(view, "firstPageModel") && homeRowOf(view, postId) >= 0; },
                  limit), "the post left the home page");
    const QString repost = QStringLiteral("A repost that must name its post");
    answerPost(view, homeRowOf(view, postId), "repostAction", repost, false, folder, limit, check,
               out);
    out << "reposted " << postId << ": " << repost << Qt::endl;

    check(waitFor([&] { return !busy(view, "firstPageModel") && homeRowOf(view, postId) >= 0; },
                  limit), "the post left the home page");
    check(tapHomeRow(view, homeRowOf(view, postId)), "could not tap the post " + postId);
    auto *comments = qobject_cast<QAbstractItemModel *>(
            view->rootContext()->contextProperty("contentCommentModel").value<QObject *>());
    const bool detailShown = waitFor([&] {
        QQuickItem *shown = findVisual(view, "postText");
        return findVisual(view, "postCard") && shown && shown->property("plain").toString() == text
                && comments->rowCount() > 0
                && comments->index(0, 0).data(comments->roleNames().key("tuvocontent")) == comment;
    }, limit);
    QTest::qWait(1000);
    save(view, folder, "detail-large-id.png", out);
    check(detailShown, "the detail page of " + postId + " does not show the post with the comment");
    check(goBack(view, limit), "could not go back from the detail page");
}

// A comment to the user whose id, and its post's, no double holds: the user answers it with
// the comments tab's reply button.
void replyBeyondDoubles(QQuickView *view, const QString &folder, int limit, Checks &check,
                        QTextStream &out)
{
    if (!tapShown(view, "commentsTab", check))
        return;
    check(showsRows(view, "commentsToMeList", folder, "comments-large-ids.png", limit, out),
          "no comments to me shown");
    QObject *model = view->rootContext()->contextProperty("commentToMeModel").value<QObject *>();
    const auto idOf = [model](const char *getter, int row) {
        QString id;
        QMetaObject::invokeMethod(model, getter, Q_RETURN_ARG(QString, id), Q_ARG(int, row));
        return id;
    };
    // Older comments come in as the list is paged down.
    int row = -1;
    for (int pages = 0, n = 0; row < 0 && pages < 5; ++pages) {
        for (; n < qobject_cast<QAbstractItemModel *>(model)->rowCount() && row < 0; ++n) {
            if (beyondDoubles(idOf("getCommentId", n))
                    && beyondDoubles(idOf("getCommentOriginalId", n)))
                row = n;
        }
        if (row < 0) {
            QMetaObject::invokeMethod(model, "getKeloCommentToMeFromModel", Q_ARG(int, 2));
            waitFor([&] { return !busy(view, "commentToMeModel"); }, limit);
        }
    }
    check(row >= 0, "no comment to me with ids beyond doubles");
    if (row < 0)
        return;
    const QString commentId = idOf("getCommentId", row);
    const QString postId = idOf("getCommentOriginalId", row);
    QQuickItem *comments = findVisual(view, "commentsToMeList");
    QQuickItem *list = comments ? findVisual(comments, "listView") : nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 1 /* ListView.Beginning */));
    QTest::qWait(300);
    QQuickItem *card = rowOf(list, row);
    QQuickItem *reply = card ? findVisual(card, "replyButton") : nullptr;
    check(reply != nullptr, "no reply button on the comment " + commentId);
    if (!reply)
        return;
    tap(view, reply);
    QQuickItem *editor = nullptr;
    check(waitFor([&] { return (editor = findVisual(view, "composeText")); }, limit),
          "the reply did not open the composer");
    if (!editor)
        return;
    QQuickItem *page = findVisual(view, "composePage");
    check(page->property("commentId").toString() == commentId
              && page->property("statusId").toString() == postId,
          "the composer answers " + page->property("commentId").toString() + " on "
              + page->property("statusId").toString());
    QTest::qWait(400);
    const QString words = QStringLiteral("A reply that must reach its comment");
    type(view, editor, words);
    tapShown(view, "sendButton", check);
    sentAndClosed(view, "the reply", limit, check);
    out << "replied to comment " << commentId << " on " << postId << ": " << words << Qt::endl;
}

// A person found by search, whose id no double holds, opens in their profile.
void profileBeyondDoubles(QQuickView *view, const QString &name, int limit, Checks &check,
                          QTextStream &out)
{
    if (!searchFor(view, name, limit, check))
        return;
    QObject *people = view->rootContext()->contextProperty("searchUserModel").value<QObject *>();
    // The list's first row is made at its next layout, after the rows arrived.
    QQuickItem *card = nullptr;
    check(waitFor([&] {
              QQuickItem *list = findVisual(view, "peopleList");
              if (!list || list->property("count").toInt() == 0 || list->property("busy").toBool())
                  return false;
              card = rowOf(findVisual(list, "listView"), 0);
              return card != nullptr && !stackBusy(view);
          }, limit), "no one found for " + name);
    QString userId;
    QMetaObject::invokeMethod(people, "getUserId", Q_RETURN_ARG(QString, userId), Q_ARG(int, 0));
    check(beyondDoubles(userId), "the person found has an id a double holds: " + userId);
    if (!card)
        return;
    // In the card's right margin, away from the name.
    const QPointF point = card->mapToScene(QPointF(card->width() - 5, card->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    QObject *person = nullptr;
    const bool shown = waitFor([&] {
        QQuickItem *page = findVisual(view, "profilePage");
        person = page ? page->property("person").value<QObject *>() : nullptr;
        return person && !person->property("busy").toBool()
                && person->property("userId").toString() == userId;
    }, limit);
    check(shown, "the profile of " + userId + " did not show");
    if (shown)
        out << "profile of " << userId << ": " << person->property("nick").toString() << Qt::endl;
    // Back through search to the home page, one page at a time.
    for (int pages = 0; pages < 2; ++pages) {
        waitFor([&] { return !stackBusy(view); }, limit);
        tapShown(view, "backButton", check);
    }
    check(waitFor([&] { return !stackBusy(view) && findVisual(view, "composeButton"); }, limit),
          "could not go back from the profile to the home page");
}

// The post actions on ids above 2^53 that no double holds, through the pages: a comment, a
// repost, a post's detail page, a reply to a comment, a profile found by search, and deleting
// one's own post. Each prints the id it was for, so that the caller can see on the service's
// side that it reached that very id.
void largeIds(QQuickView *view, const QString &person, const QString &folder, int limit,
              Checks &check, QTextStream &out)
{
    answerPostBeyondDoubles(view, folder, limit, check, out);
    replyBeyondDoubles(view, folder, limit, check, out);
    if (!tapShown(view, "homeTab", check))
        return;
    QTest::qWait(300);
    profileBeyondDoubles(view, person, limit, check, out);

    // Ids of what the user writes come one after the other: of two posts, one is beyond doubles.
    QString ownId;
    for (int n = 1; n <= 2 && ownId.isEmpty(); ++n) {
        if (!writePost(view, QStringLiteral("Post %1 of the large-id tour").arg(n), limit, check))
            return;
        const QString id = homeValue(view, 0, "statusId").toString();
        if (beyondDoubles(id))
            ownId = id;
    }
    check(!ownId.isEmpty(), "no own post with an id beyond doubles");
    if (ownId.isEmpty())
        return;
    deleteTopPost(view, folder, limit, check, out);
    out << "deleted " << ownId << Qt::endl;
}

// A refresh of the home page at work over its rows, and a failed one with its banner above
// them; a retry takes the banner away.
void refreshStates(QQuickView *view, const QString &folder, int limit, Checks &check,
                   QTextStream &out)
{
    const QByteArray path = "path=/statuses/friends_timeline.xml";
    check(setFault("delay:3000,count=1," + path), "set the refresh delay");
    tap(view, findVisual(view, "refreshButton"));
    check(waitFor([&] { return findVisual(view, "refreshProgress") != nullptr; }, limit),
          "no progress shown while the home page refreshes");
    QTest::qWait(400);
    save(view, folder, "refreshing.png", out);
    check(findVisual(view, "homeList")->property("count").toInt() > 0,
          "the rows went away during the refresh");
    check(waitFor([&] { return !busy(view, "firstPageModel"); }, limit), "the refresh did not end");

    check(setFault("500,count=1," + path), "set the refresh failure");
    QTest::qWait(250);
    tap(view, findVisual(view, "refreshButton"));
    check(waitFor([&] { return !busy(view, "firstPageModel") && findVisual(view, "errorLine"); }, limit),
          "no error banner after a failed refresh");
    QTest::qWait(300);
    save(view, folder, "error-banner.png", out);
    tapShown(view, "retryButton", check);
    check(waitFor([&] { return !busy(view, "firstPageModel") && !findVisual(view, "errorLine"); }, limit),
          "the error banner stays after a retry that worked");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"user", "Demo user name.", "name"});
    options.addOption({"password", "Its password.", "password"});
    options.addOption({"out", "Folder for login.png and home.png.", "folder"});
    options.addOption({"suffix", "Added to the names login and home of their pictures.", "text"});
    options.addOption({"rows", "Home rows to wait for (default 20).", "count", "20"});
    options.addOption({"timeout", "Seconds to wait at each step (default 30).", "seconds", "30"});
    options.addOption({"startup-only", "Exit once the pages have started the models."});
    options.addOption({"login-only", "Exit once the login page shows."});
    options.addOption({"second-account", "Add this account and show the daily-use pages.",
                       "name:password"});
    options.addOption({"fault", "A fault plan to try on the home page (repeatable).", "plan"});
    options.addOption({"stored-login", "Log in with the stored account under --fault."});
    options.addOption({"reply-timeout", "Inactivity limit of an exchange.", "milliseconds"});
    options.addOption({"compose", "Comment, then write and send a new post in the composer."});
    options.addOption({"pages", "Open every page beside the home page and save pictures."});
    options.addOption({"people", "Walk the profile, people-list and message pages after login."});
    options.addOption({"message-to", "With --people: send a message to this screen name.", "name"});
    options.addOption({"message", "The text of that message.", "text"});
    options.addOption({"expect-message", "Wait for a direct message with this text.", "text"});
    options.addOption({"delete-message", "Then delete it, confirming."});
    options.addOption({"search", "Search for this text once the home page shows.", "text"});
    options.addOption({"news", "The settings page, then news from another demo user with the "
                               "badges it raises."});
    options.addOption({"large-ids", "Comment, repost, reply, delete and open a profile on ids "
                                    "beyond doubles; search for this person.", "person"});
    options.process(app);
    QTextStream out(stdout);
    const int limit = options.value("timeout").toInt() * 1000;
    const int rows = options.value("rows").toInt();
    const QString folder = options.value("out");
    if (!folder.isEmpty())
        QDir().mkpath(folder);

    if (options.isSet("reply-timeout"))
        ReplyTimeout::setInterval(options.value("reply-timeout").toInt());

    KeloTuvoClient client;
    QQuickView *view = client.view();
    if (options.isSet("startup-only")) {
        // The container page starts the models as soon as it is loaded.
        if (!view->rootContext()->contextProperty("firstPageModel").value<QObject *>())
            return 2;
        out << "ready, window " << view->width() << "x" << view->height() << Qt::endl;
        return 0;
    }
    client.showExpanded();
    if (!QTest::qWaitForWindowExposed(view) || !waitFor([&] { return findItem(view, "loginButton"); }, limit)) {
        out << "the login page did not appear" << Qt::endl;
        return 2;
    }
    if (options.isSet("login-only")) {
        out << "login page" << Qt::endl;
        return 0;
    }
    QTest::qWait(300);
    if (options.isSet("stored-login")) {
        const int status = storedLoginUnderFault(view, options.value("fault").toUtf8(), folder,
                                                 limit, out);
        out << (status == 0 ? "stored login recovered" : "stored login failed") << Qt::endl;
        return status;
    }
    const QString suffix = options.value("suffix");
    save(view, folder, "login" + suffix + ".png", out);

    type(view, findItem(view, "userName"), options.value("user"));
    type(view, findItem(view, "password"), options.value("password"));
    tap(view, findItem(view, "loginButton"));

    QQuickItem *list = nullptr;
    const bool shown = waitFor([&] {
        list = findItem(view, "homeList");
        return list && list->property("count").toInt() >= rows;
    }, limit);
    QTest::qWait(1500); // let the avatars and pictures arrive
    save(view, folder, "home" + suffix + ".png", out);
    if (!shown) {
        QQuickItem *message = findItem(view, "message");
        out << "the home page did not show " << rows << " rows"
            << (message ? ": " + message->property("text").toString() : QString()) << Qt::endl;
        return 1;
    }
    out << "home rows: " << list->property("count").toInt() << Qt::endl;

    Checks check{out};
    if (options.isSet("compose")) {
        composeAndPost(view, folder, limit, check, out);
        writeWithoutLoss(view, folder, limit, check, out);
        out << "composer checked, failed checks: " << check.failed << Qt::endl;
        if (check.failed)
            return 1;
    }
    if (options.isSet("pages")) {
        visitPages(view, folder, limit, check, out);
        refreshStates(view, folder, limit, check, out);
        out << "pages visited, failed checks: " << check.failed << Qt::endl;
        if (check.failed)
            return 1;
    }
    if (options.isSet("search")) {
        visitSearch(view, options.value("search"), folder, limit, check, out);
        out << "search visited, failed checks: " << check.failed << Qt::endl;
        if (check.failed)
            return 1;
    }
    if (options.isSet("large-ids")) {
        largeIds(view, options.value("large-ids"), folder, limit, check, out);
        out << "large ids checked, failed checks: " << check.failed << Qt::endl;
        if (check.failed)
            return 1;
    }
    if (options.isSet("people") || options.isSet("expect-message")) {
        const PeopleTour tour{folder, limit, options.value("message-to"), options.value("message"),
                              options.value("expect-message"), options.isSet("delete-message")};
        if (tour.run(view, out) != 0)
            return 1;
    }
    if (options.isSet("news")) {
        const NewsTour tour{options.value("user"), options.value("password"), folder, limit};
        const int status = tour.run(view, out);
        out << (status == 0 ? "news: every check held" : "news: some checks failed") << Qt::endl;
        if (status != 0)
            return 1;
    }
    if (options.isSet("second-account")
            && !dailyUse(view, options.value("second-account"), folder, limit, out))
        return 1;
    const QStringList faults = options.values("fault");
    if (faults.isEmpty())
        return 0;
    check(parkPosts(view, limit), "paging down parked no posts");
    for (int n = 0; n < faults.size(); ++n)
        homeUnderFault(view, faults.at(n).toUtf8(), n + 1, folder, limit, check, out);
    out << "faults checked: " << faults.size() << ", failed checks: " << check.failed << Qt::endl;
    return check.failed ? 1 : 0;
}
