// Loaded into a Qt Quick program with LD_PRELOAD by scripts/bench-memory, so that the real
// client executable is measured as it is, beside a hello-world window that carries the same
// agent. It starts with the application object (a start-up function of Qt's) and then:
//
//   KELOTUVO_AGENT_LOGIN=NAME:PASSWORD  once the login page is shown, logs in as the login
//                                       button does; once the home list shows
//                                       KELOTUVO_AGENT_ROWS rows (20 by default) and its
//                                       pictures had 1.5 s to arrive, prints "home rows: N"
//                                       and quits the application
//   KELOTUVO_AGENT_SMAPS=FILE           when the application quits, copies /proc/self/smaps
//                                       to FILE, for a breakdown of the resident set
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

// Steps of the login, checked every 50 ms.
class Agent : public QObject
{
public:
    Agent()
    {
        const QString login = qEnvironmentVariable("KELOTUVO_AGENT_LOGIN");
        m_user = login.section(QLatin1Char(':'), 0, 0);
        m_password = login.section(QLatin1Char(':'), 1);
        bool ok = false;
        m_rows = qEnvironmentVariableIntValue("KELOTUVO_AGENT_ROWS", &ok);
        if (!ok)
            m_rows = 20;
        if (m_user.isEmpty())
            return;
        connect(&m_tick, &QTimer::timeout, this, &Agent::step);
        m_tick.start(50);
    }

private:
    void step()
    {
        QQuickView *view = mainView();
        if (!m_loggingIn) {
            if (!findItem(view, "loginButton"))
                return;
            QObject *model = view->rootContext()->contextProperty("loginModel").value<QObject *>();
            if (!model)
                return;
            m_loggingIn = true;
            QMetaObject::invokeMethod(model, "login", Q_ARG(QString, m_user),
                                      Q_ARG(QString, m_password));
            return;
        }
        QQuickItem *list = findItem(view, "homeList");
        if (!list || list->property("count").toInt() < m_rows)
            return;
        m_tick.stop();
        const int rows = list->property("count").toInt();
        QTimer::singleShot(1500, this, [rows] {
            QTextStream(stdout) << "home rows: " << rows << Qt::endl;
            QCoreApplication::quit();
        });
    }

    QTimer m_tick;
    QString m_user;
    QString m_password;
    int m_rows = 20;
    bool m_loggingIn = false;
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
