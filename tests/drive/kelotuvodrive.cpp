// Drives the client as a user would: starts the application object with its real pages, logs
// in through the login page, waits for the home timeline and saves a picture of each page.
// Used by scripts/run --screenshot and by the end-to-end test. Needs a real window system
// (xcb, for instance under xvfb-run): an offscreen window grabs no pixels.
//
//   kelotuvo-drive --user NAME --password PASSWORD [--out DIR] [--rows N] [--timeout SECONDS]
//                  [--fault PLAN]... [--reply-timeout MS]
//   kelotuvo-drive --stored-login --fault PLAN [--out DIR]
//   kelotuvo-drive --startup-only
//   kelotuvo-drive --login-only
//   kelotuvo-drive --user NAME --password PASSWORD --second-account NAME:PASSWORD [--out DIR]
//
// Exit status 0 when the home page shows at least N rows (20 by default). With
// --startup-only it prints "ready" and the window's size as soon as the container page has
// started the models, and exits; with --login-only it prints "login page" once the login page
// shows, and exits.
//
// Each --fault PLAN (the stand-in's fault plan, set through its admin path) is tried on the
// home page once it shows its rows and has paged down twice (so that posts are parked): the
// plan is set, the refresh button tapped, and once the page is no longer busy the driver checks
// that no busy indicator turns, the rows and parked posts are as before and an error is shown in
// words; it saves home-fault-N.png, clears the plan, taps the retry button and checks that the
// error is gone. With --stored-login it taps the first stored account on the login page under
// the fault instead, checks the same there (login-fault.png), and retries until the home page
// shows. Every failed check is printed as "check failed: ..." and gives exit status 1.
//
// With --second-account, once the home page shows, the second account is added from the
// accounts page and the driver saves accounts.png (the accounts page with both), links.png (a
// post whose text has links, tapped open into its thread when there is one) and viewer.png (the
// picture viewer on a post's picture).

#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>
#include <QTextStream>

#include "replytimeout.h"

namespace {

QQuickItem *findItem(QQuickView *view, const char *name)
{
    return view->rootObject() ? view->rootObject()->findChild<QQuickItem *>(QLatin1String(name))
                              : nullptr;
}

// Processes events until the condition holds or the time is up.
template <typename Condition>
bool waitFor(Condition condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(50);
    }
    return true;
}

void tap(QQuickView *view, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void type(QQuickView *view, QQuickItem *field, const QString &text)
{
    tap(view, field);
    field->forceActiveFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool save(QQuickView *view, const QString &folder, const QString &name, QTextStream &out)
{
    if (folder.isEmpty())
        return true;
    const QImage image = view->grabWindow();
    const QString path = QDir(folder).filePath(name);
    const bool saved = !image.isNull() && image.save(path);
    out << (saved ? "saved " : "could not save ") << path << Qt::endl;
    return saved;
}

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
        qint64 id = -1;
        QMetaObject::invokeMethod(home, "getKeloStudusId", Q_RETURN_ARG(qint64, id), Q_ARG(int, 0));
        return id;
    };
    const qint64 first = firstId();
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

// A visible item of that name among the visible items (list rows are items of their list,
// not its children as objects).
QQuickItem *findShown(QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findShown(child, name))
            return found;
    }
    return nullptr;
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
    if (!waitFor([&] { return (button = findShown(view->contentItem(), name)) != nullptr; }, limit))
        return false;
    QTest::qWait(400); // a page pushed a moment ago may still be sliding in
    return QMetaObject::invokeMethod(button, "clicked");
}

bool enter(QQuickView *view, const QString &name, const QString &text, int limit)
{
    QQuickItem *field = nullptr;
    if (!waitFor([&] { return (field = findShown(view->contentItem(), name)) != nullptr; }, limit))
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

    check(press(view, "accountsButton", limit), "no accounts button");
    check(press(view, "addAccountButton", limit), "no add-account button on the accounts page");
    check(enter(view, "userName", name, limit) && enter(view, "password", password, limit)
                  && press(view, "loginButton", limit),
          "no login page to add an account");
    check(waitFor([&] {
              QQuickItem *home = findShown(root, "homeList");
              return home && home->property("count").toInt() > 0;
          }, limit), "the added account's home page did not show");
    check(press(view, "accountsButton", limit), "no accounts button on the added account's home");
    check(waitFor([&] { return accountRows() == 2 && findShown(root, "storedAccount1"); }, limit),
          "the accounts page does not show two accounts");
    QTest::qWait(1500); // the avatars
    save(view, folder, "accounts.png", out);
    check(press(view, "backButton", limit), "no way back from the accounts page");

    // A post whose text has links, in the list: scroll it to the top and show it.
    QQuickItem *listView = nullptr;
    check(waitFor([&] { return (listView = findShown(root, "listView")) != nullptr; }, limit),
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
                  QQuickItem *full = findShown(root, "fullPicture");
                  return full && full->property("status").toInt() == 1 /* Image.Ready */;
              }, limit), "the picture viewer did not show the full-size picture");
        QTest::qWait(500);
        save(view, folder, "viewer.png", out);
    }
    out << "daily use checked, failed checks: " << check.failed << Qt::endl;
    return check.failed == 0;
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
    options.addOption({"rows", "Home rows to wait for (default 20).", "count", "20"});
    options.addOption({"timeout", "Seconds to wait at each step (default 30).", "seconds", "30"});
    options.addOption({"startup-only", "Exit once the pages have started the models."});
    options.addOption({"login-only", "Exit once the login page shows."});
    options.addOption({"second-account", "Add this account and show the daily-use pages.",
                       "name:password"});
    options.addOption({"fault", "A fault plan to try on the home page (repeatable).", "plan"});
    options.addOption({"stored-login", "Log in with the stored account under --fault."});
    options.addOption({"reply-timeout", "Inactivity limit of an exchange.", "milliseconds"});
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
    save(view, folder, "login.png", out);

    type(view, findItem(view, "userName"), options.value("user"));
    type(view, findItem(view, "password"), options.value("password"));
    tap(view, findItem(view, "loginButton"));

    QQuickItem *list = nullptr;
    const bool shown = waitFor([&] {
        list = findItem(view, "homeList");
        return list && list->property("count").toInt() >= rows;
    }, limit);
    QTest::qWait(1500); // let the avatars and pictures arrive
    save(view, folder, "home.png", out);
    if (!shown) {
        QQuickItem *message = findItem(view, "message");
        out << "the home page did not show " << rows << " rows"
            << (message ? ": " + message->property("text").toString() : QString()) << Qt::endl;
        return 1;
    }
    out << "home rows: " << list->property("count").toInt() << Qt::endl;
    if (options.isSet("second-account"))
        return dailyUse(view, options.value("second-account"), folder, limit, out) ? 0 : 1;

    const QStringList faults = options.values("fault");
    if (faults.isEmpty())
        return 0;
    Checks check{out};
    check(parkPosts(view, limit), "paging down parked no posts");
    for (int n = 0; n < faults.size(); ++n)
        homeUnderFault(view, faults.at(n).toUtf8(), n + 1, folder, limit, check, out);
    out << "faults checked: " << faults.size() << ", failed checks: " << check.failed << Qt::endl;
    return check.failed ? 1 : 0;
}
