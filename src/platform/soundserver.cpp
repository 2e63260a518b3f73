/*
 * Decides whether a PulseAudio-style sound server can be reached. It first checks for an explicit
 * server address, then looks for a "native" socket in candidate runtime folders.
 */
#include "soundserver.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

bool SoundServer::reachable()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    QStringList folders;
    if (!qEnvironmentVariableIsEmpty("PULSE_RUNTIME_PATH"))
        folders << qEnvironmentVariable("PULSE_RUNTIME_PATH");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        folders << QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("pulse"));
    // The per-user folder under /run/user and the system-wide /var/run/pulse are tried last, after
    // any folder named by the environment.
    folders << QStringLiteral("/run/user/%1/pulse").arg(getuid())
            << QStringLiteral("/var/run/pulse");
    for (const QString &folder : qAsConst(folders)) {
        // Only the socket file's existence is tested; nothing connects to it.
        if (QFileInfo(QDir(folder).filePath(QStringLiteral("native"))).exists())
            return true;
    }
    return false;
}
