// Drives the client as a user would: starts the application object with its real pages, logs
// in through the login page, waits for the home timeline and saves a picture of each page.
// Used by scripts/run --screenshot and by the end-to-end test. Needs a real window system
// (xcb, for instance under xvfb-run): an offscreen window grabs no pixels.
//
//   kelotuvo-drive --user NAME --password PASSWORD [--out DIR] [--rows N] [--timeout SECONDS]
//   kelotuvo-drive --startup-only
//   kelotuvo-drive --login-only
//
// Exit status 0 when the home page shows at least N rows (20 by default). With
// --startup-only it prints "ready" as soon as the container page has started the models,
// and exits; with --login-only it prints "login page" once the login page shows, and exits.

#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickItem>
#include <QTest>
#include <QTextStream>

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
    options.process(app);
    QTextStream out(stdout);
    const int limit = options.value("timeout").toInt() * 1000;
    const int rows = options.value("rows").toInt();
    const QString folder = options.value("out");
    if (!folder.isEmpty())
        QDir().mkpath(folder);

    KeloTuvoClient client;
    QQuickView *view = client.view();
    if (options.isSet("startup-only")) {
        // The container page starts the models as soon as it is loaded.
        if (!view->rootContext()->contextProperty("firstPageModel").value<QObject *>())
            return 2;
        out << "ready" << Qt::endl;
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
    return 0;
}
