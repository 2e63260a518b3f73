#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "desktopentry.h"

// The client installed into a prefix as a desktop expects it: the executable, its pages, a menu
// entry the desktop's validator accepts and that starts the installed executable, the icon the
// entry names and the software centres' description, all three named by the application's id.
// The installed client starts from there and shows its login page.
class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void installedFiles_data();
    void installedFiles();
    void theMenuEntryIsValidAndStartsTheClient();
    void theInstalledClientStarts();
    void theInstalledPagesShowTheLoginPage();

private:
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }

    QTemporaryDir m_prefix;
};

namespace {

const QString entry = QStringLiteral("share/applications/org.kelotuvo.KeloTuvoClient.desktop");

} // namespace

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(KELOTUVO_CMAKE, {"--install", KELOTUVO_BUILD_DIR, "--prefix", m_prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
}

void TestInstall::installedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("executable") << "bin/KeloTuvoClient";
    QTest::newRow("pages") << "qml/KeloTuvoClient/KeloTuvoFuncContainer.qml";
    QTest::newRow("accounts page") << "qml/KeloTuvoClient/AccountsPage.qml";
    QTest::newRow("menu entry") << entry;
    QTest::newRow("icon") << "share/icons/hicolor/scalable/apps/org.kelotuvo.KeloTuvoClient.svg";
    QTest::newRow("metainfo") << "share/metainfo/org.kelotuvo.KeloTuvoClient.metainfo.xml";
}

void TestInstall::installedFiles()
{
    QFETCH(QString, file);
    QVERIFY2(QFileInfo(path(file)).isFile(), qPrintable(path(file)));
}

void TestInstall::theMenuEntryIsValidAndStartsTheClient()
{
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is needed (package desktop-file-utils)");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {path(entry)});
    QVERIFY(validate.waitForFinished(30000));
    const QByteArray complaints = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && complaints.trimmed().isEmpty(), complaints.constData());

    QCOMPARE(desktopEntryValue(path(entry), "Exec"), path("bin/KeloTuvoClient"));
    QCOMPARE(desktopEntryValue(path(entry), "Icon"), QString("org.kelotuvo.KeloTuvoClient"));
}

void TestInstall::theInstalledClientStarts()
{
    // Started from elsewhere, as a menu does: it finds its pages beside its own folder.
    QProcess client;
    client.setWorkingDirectory(QDir::rootPath());
    client.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QUICK_BACKEND", "software");
    client.setProcessEnvironment(env);
    client.start(path("bin/KeloTuvoClient"), QStringList());
    QVERIFY(client.waitForStarted(10000));
    QTest::qWait(4000);
    QCOMPARE(client.state(), QProcess::Running);
    client.terminate();
    QVERIFY(client.waitForFinished(10000) || (client.kill(), client.waitForFinished(5000)));
    const QByteArray output = client.readAll();
    QVERIFY2(!output.contains(".qml:"), output.constData()); // no page failed to load
}

void TestInstall::theInstalledPagesShowTheLoginPage()
{
    // The driver links the same application code; placed beside the installed executable it
    // loads the installed pages and says when the login page shows.
    const QString drive = path("bin/kelotuvo-drive");
    QVERIFY(QFile::copy(KELOTUVO_DRIVE_PATH, drive));
    QProcess process;
    process.setWorkingDirectory(QDir::rootPath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QUICK_BACKEND", "software");
    process.setProcessEnvironment(env);
    process.start(drive, {"--login-only"});
    QVERIFY(process.waitForFinished(60000));
    const QByteArray output = process.readAll();
    QVERIFY2(process.exitCode() == 0 && output.contains("login page"), output.constData());
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
