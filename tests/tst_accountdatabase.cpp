/*
 * Checks that the account database file and its journal files end up readable and writable by
 * their owner only once the model singleton starts, both when the model creates the database and
 * when an older one already carries group and other read bits. init clears every file before each
 * row. ownerOnly may seed files through the accounts manager, then builds the model and compares
 * each file's permissions exactly.
 */
#include "accountdatabase.h"
#include "kelotuvomodel.h"

#include <Accounts/Account>
#include <Accounts/Manager>

#include <QDir>
#include <QFile>
#include <QtTest>

// The account database holds every stored user's access token: the facade leaves it, and the
// journals beside it, readable by their owner only.
class TestAccountDatabase : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void ownerOnly_data();
    void ownerOnly();

private:
    static const QFileDevice::Permissions ownerOnlyMode;
    static const QFileDevice::Permissions worldReadableMode;
};

// The User bits are part of the expected value because QFileInfo reports the current user's access
// alongside the owner bits, and the comparison is exact.
const QFileDevice::Permissions TestAccountDatabase::ownerOnlyMode =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser;
const QFileDevice::Permissions TestAccountDatabase::worldReadableMode =
        ownerOnlyMode | QFileDevice::ReadGroup | QFileDevice::ReadOther;

void TestAccountDatabase::init()
{
    // The empty suffix is the database itself; the others are SQLite's write-ahead log,
    // shared-memory and rollback journal, so each row starts with no store at all.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(AccountDatabase::path() + QLatin1String(suffix));
}

void TestAccountDatabase::ownerOnly_data()
{
    QTest::addColumn<bool>("existedBefore");
    QTest::newRow("created by the facade") << false;
    QTest::newRow("an older world-readable database") << true;
}

void TestAccountDatabase::ownerOnly()
{
    QFETCH(bool, existedBefore);
    // This guards the removals and permission changes below: they must act on the folder named by
    // ACCOUNTS.
    QCOMPARE(QFileInfo(AccountDatabase::path()).absolutePath(),
             QDir(qEnvironmentVariable("ACCOUNTS")).absolutePath());

    QStringList files;
    if (existedBefore) {
        {
            // The inner scope destroys the manager before any permissions change; syncAndBlock has
            // already written the account, so the database file exists on disk.
            Accounts::Manager store(Accounts::Manager::DisableNotifications);
            Accounts::Account *account = store.createAccount(QStringLiteral("kelotuvo"));
            account->setDisplayName(QStringLiteral("old"));
            account->syncAndBlock();
        }
        for (const char *suffix : {"", "-wal", "-shm"}) {
            QFile file(AccountDatabase::path() + QLatin1String(suffix));
            // A journal the manager did not leave behind is created empty, so all three files are
            // present with world-readable bits.
            if (!file.exists())
                QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setPermissions(worldReadableMode));
            files << file.fileName();
        }
    }

    KeloTuvoModel *model = KeloTuvoModel::GetInstance();
    // In the fresh case only the main file is checked, since the journals need not exist.
    if (!existedBefore)
        files << AccountDatabase::path();
    for (const QString &file : qAsConst(files)) {
        QVERIFY2(QFile::exists(file), qPrintable(file));
        QCOMPARE(QFileInfo(file).permissions(), ownerOnlyMode);
    }
    delete model;
}

QTEST_MAIN(TestAccountDatabase)
#include "tst_accountdatabase.moc"
