/*
 * Checks SoundServer::reachable() against the ways a sound server can be found: a PULSE_SERVER
 * address, a socket under the session's runtime folder, or a socket under the folder
 * PULSE_RUNTIME_PATH names. Each row starts from a clean environment that points XDG_RUNTIME_DIR
 * at a private temporary folder. Only the row's own settings and files are then added.
 */
#include "soundserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// Whether the chime may load the sound module: only with a sound server to talk to.
class TestSoundServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void reachable_data();
    void reachable();

private:
    QTemporaryDir runtime;
};

// Runs before every row, so no variable or socket file from the previous row can change this row's
// answer.
void TestSoundServer::init()
{
    qunsetenv("PULSE_SERVER");
    qunsetenv("PULSE_RUNTIME_PATH");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QFile::remove(runtime.filePath("native"));
    QFile::remove(runtime.filePath("pulse/native"));
}

void TestSoundServer::reachable_data()
{
    QTest::addColumn<QByteArray>("serverVariable");
    QTest::addColumn<QString>("socket"); // made inside the session's runtime folder
    QTest::addColumn<bool>("runtimePathVariable");
    QTest::addColumn<bool>("reachable");
    QTest::newRow("nothing") << QByteArray() << QString() << false << false;
    QTest::newRow("server address set") << QByteArray("tcp:127.0.0.1") << QString() << false << true;
    QTest::newRow("session socket") << QByteArray() << "pulse/native" << false << true;
    QTest::newRow("socket where PULSE_RUNTIME_PATH says") << QByteArray() << "native" << true << true;
}

void TestSoundServer::reachable()
{
    QFETCH(QByteArray, serverVariable);
    QFETCH(QString, socket);
    QFETCH(bool, runtimePathVariable);
    QFETCH(bool, reachable);
    // Rows that expect false are skipped when a socket exists at one of these system-wide paths,
    // since the answer could then be true whatever the row sets.
    for (const QString &system : {QStringLiteral("/run/user/%1/pulse/native").arg(getuid()),
                                  QStringLiteral("/var/run/pulse/native")}) {
        if (!reachable && QFileInfo::exists(system))
            QSKIP("this machine runs a sound server");
    }
    if (!serverVariable.isEmpty())
        qputenv("PULSE_SERVER", serverVariable);
    if (runtimePathVariable)
        qputenv("PULSE_RUNTIME_PATH", runtime.path().toUtf8());
    if (!socket.isEmpty()) {
        // Creates the socket's parent folders first, e.g. "pulse" for "pulse/native".
        QVERIFY(QDir(runtime.path()).mkpath(QFileInfo(runtime.filePath(socket)).path()));
        // Opening for writing creates an empty regular file; the row expects the path's existence
        // to be enough.
        QFile file(runtime.filePath(socket));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(SoundServer::reachable(), reachable);
}

QTEST_GUILESS_MAIN(TestSoundServer)
#include "tst_soundserver.moc"
