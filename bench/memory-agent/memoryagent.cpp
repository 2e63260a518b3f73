// Loaded into a Qt Quick program with LD_PRELOAD by scripts/bench-memory and
// scripts/bench-startup, so that the real client executable is measured as it is, beside a
// hello-world window that carries the same agent. It starts with the application object (a
// start-up function of Qt's) and then:
//
//   KELOTUVO_AGENT_LOGIN=NAME:PASSWORD  once the login page is shown, logs in as the login
//                                       button does; once the home list shows
//                                       KELOTUVO_AGENT_ROWS rows (20 by default) and its
//                                       pictures had 1.5 s to arrive, prints "home rows: N"
//                                       and quits the application
//   KELOTUVO_AGENT_LOGIN=stored         the same, logging in with the first account stored on
//                                       the device as a tap on it does
//   KELOTUVO_AGENT_SMAPS=FILE           when the application quits or ends at EXIT_AT, copies
//                                       /proc/self/smaps to FILE, for a breakdown of the
//                                       resident set
//   KELOTUVO_AGENT_EXIT_AT=WHAT         prints "ready" and ends the process at once (no
//                                       tear-down) when the first frame that shows WHAT has
//                                       been drawn: "frame" (any), "login" (the login page)
//                                       or "home" (the home list with its rows)
//
// Nothing else of the program changes: the agent only reads its objects and calls the one
// method the login page calls.
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

QQuickView *mainView()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *view = qobject_cast<QQuickView *>(window))
            return view;
    }
    return nullptr;
}

QQuickItem *findItem(QQuickView *view, const char *name)
{
    return view && view->rootObject()
            ? view->rootObject()->findChild<QQuickItem *>(QLatin1String(name))
            : nullptr;
}

void copySmaps()
{
    const QString path = qEnvironmentVariable("KELOTUVO_AGENT_SMAPS");
    QFile in(QStringLiteral("/proc/self/smaps"));
    QFile out(path);
    if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
        out.write(in.readAll());
}

// Steps of the login, checked every 50 ms and after every frame.
class Agent : public QObject
{
public:
    Agent()
    {
        const QString login = qEnvironmentVariable("KELOTUVO_AGENT_LOGIN");
        m_user = login.section(QLatin1Char(':'), 0, 0);
        m_password = login.section(QLatin1Char(':'), 1);
        m_exitAt = qEnvironmentVariable("KELOTUVO_AGENT_EXIT_AT");
        bool ok = false;
        m_rows = qEnvironmentVariableIntValue("KELOTUVO_AGENT_ROWS", &ok);
        if (!ok)
            m_rows = 20;
        if (QQuickView *view = mainView()) {
            // The scene is checked as it is handed to the renderer; the frame that shows it is
            // the next one swapped.
            connect(view, &QQuickWindow::afterSynchronizing, this,
                    [this] { m_shown = m_shown || shows(); }, Qt::DirectConnection);
            connect(view, &QQuickWindow::frameSwapped, this, &Agent::frameDrawn,
                    Qt::QueuedConnection);
        }
        if (m_user.isEmpty())
            return;
        connect(&m_tick, &QTimer::timeout, this, &Agent::step);
        m_tick.start(50);
    }

private:
    // Whether the scene shows what the process waits for.
    bool shows() const
    {
        if (m_exitAt == QLatin1String("frame"))
            return true;
        QQuickView *view = mainView();
        if (m_exitAt == QLatin1String("login"))
            return findItem(view, "loginButton") != nullptr;
        if (m_exitAt == QLatin1String("home")) {
            QQuickItem *list = findItem(view, "homeList");
            return list && list->property("count").toInt() >= m_rows;
        }
        return false;
    }

    void frameDrawn()
    {
        if (m_shown) {
            if (qEnvironmentVariableIsSet("KELOTUVO_AGENT_SMAPS"))
                copySmaps();
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            _exit(0);
        }
        step();
    }

    void login(QQuickView *view)
    {
        QQmlContext *context = view->rootContext();
        if (m_user == QLatin1String("stored")) {
            QObject *accounts = context->contextProperty("accountModel").value<QObject *>();
            QString token;
            QString secret;
            QMetaObject::invokeMethod(accounts, "getAccountToken", Q_RETURN_ARG(QString, token),
                                      Q_ARG(int, 0));
            QMetaObject::invokeMethod(accounts, "getAccountSecret", Q_RETURN_ARG(QString, secret),
                                      Q_ARG(int, 0));
            QMetaObject::invokeMethod(accounts, "login", Q_ARG(QString, token),
                                      Q_ARG(QString, secret));
            return;
        }
        QObject *model = context->contextProperty("loginModel").value<QObject *>();
        QMetaObject::invokeMethod(model, "login", Q_ARG(QString, m_user),
                                  Q_ARG(QString, m_password));
    }

    void step()
    {
        if (m_user.isEmpty() || m_done)
            return;
        QQuickView *view = mainView();
        if (!m_loggingIn) {
            if (!findItem(view, "loginButton"))
                return;
            m_loggingIn = true;
            login(view);
            return;
        }
        QQuickItem *list = findItem(view, "homeList");
        if (!list || list->property("count").toInt() < m_rows)
            return;
        m_tick.stop();
        m_done = true;
        const int rows = list->property("count").toInt();
        QTimer::singleShot(1500, this, [rows] {
            QTextStream(stdout) << "home rows: " << rows << Qt::endl;
            QCoreApplication::quit();
        });
    }

    QTimer m_tick;
    QString m_user;
    QString m_password;
    QString m_exitAt;
    int m_rows = 20;
    bool m_loggingIn = false;
    bool m_done = false;
    bool m_shown = false;
};

void startAgent()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!qEnvironmentVariableIsEmpty("KELOTUVO_AGENT_SMAPS"))
        QObject::connect(app, &QCoreApplication::aboutToQuit, copySmaps);
    // The agent starts with the event loop, once the application object is complete.
    QMetaObject::invokeMethod(app, [app] { (new Agent)->setParent(app); }, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startAgent)
