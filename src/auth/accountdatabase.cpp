/*
 * Locates the account store's database file and narrows it and its SQLite side files to the owner.
 */
#include "accountdatabase.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString AccountDatabase::path()
{
    QString folder = qEnvironmentVariable("ACCOUNTS");
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                         .filePath(QStringLiteral("libaccounts-glib"));
    return QDir(folder).filePath(QStringLiteral("accounts.db"));
}

void AccountDatabase::restrictToOwner()
{
    const QString database = path();
    // Only files present now are changed. A missing one is skipped, not created.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"}) {
        QFile file(database + QLatin1String(suffix));
        if (file.exists())
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}
