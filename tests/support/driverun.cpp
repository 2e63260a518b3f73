/*
 * Runs the drive executable under xvfb-run in a fresh temporary home, so each run starts with an
 * empty cache, account store and settings, with both service bases pointed at base. It returns the
 * merged output and reports the exit code through status.
 */
#include "driverun.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

QByteArray runDrive(const QUrl &base, const QStringList &arguments, int *status, int timeoutMs)
{
    // The temporary folder and everything the drive wrote in it are removed when this function
    // returns, after the process has finished or been killed.
    QTemporaryDir home;
    for (const char *folder : {"db", "accounts", "config"})
        QDir(home.path()).mkpath(folder);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The API and geo base both go to the same server, so one test server answers every request.
    env.insert("KELOTUVO_API_BASE", base.toString());
    env.insert("KELOTUVO_GEO_BASE", base.toString());
    env.insert("KELOTUVO_DB_DIR", home.filePath("db"));
    env.insert("ACCOUNTS", home.filePath("accounts"));
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    process.setProcessEnvironment(env);
    // Merging the channels makes the returned text hold standard error and standard output
    // interleaved in the order they were written.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The -a option asks xvfb-run for a free display number, so several runs can share a machine.
    process.start(QStandardPaths::findExecutable("xvfb-run"),
                  QStringList{"-a", "-s", "-screen 0 480x854x24", KELOTUVO_DRIVE_PATH} + arguments);
    if (!process.waitForFinished(timeoutMs))
        process.kill();
    *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAll();
}
