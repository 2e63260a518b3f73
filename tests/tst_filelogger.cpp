/*
 * Tests the file logger: the text and order of its entries, silence when the log folder cannot be
 * used, and that the log file ends up readable and writable by its owner only. Each test points
 * KELOTUVO_LOG_DIR at a new temporary folder, so logs never mix between tests; logBytes() reads
 * the whole log back, or gives an empty array when it cannot be opened.
 */
#include "qfilelogger.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestFileLogger : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void entriesInCallOrder();
    void unwritableFolderIsSilent();
    void logIsTheOwnersOnly_data();
    void logIsTheOwnersOnly();

private:
    QByteArray logBytes() const
    {
        QFile file(QFileLogger::logFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFileLogger::initTestCase()
{
    // The usual umask: files made with the default mode would be readable by everyone.
    ::umask(022);
}

void TestFileLogger::init()
{
    dir = std::make_unique<QTemporaryDir>();
    // Set before any logger is made, since logFilePath() is read from this variable.
    qputenv("KELOTUVO_LOG_DIR", dir->path().toUtf8());
}

void TestFileLogger::entriesInCallOrder()
{
    QFileLogger logger;
    logger.OutputLogInfo("view/src/kelocommenttomemodel", 120, "getKeloCommentToMeFromModel", "start");
    // Entry-in lines add "---> " before the printf-style message; exit lines add "<--- ".
    logger.OutputLogFuncIn("a.cpp", 7, "f", "n=%d %s", 3, "x");
    logger.OutputLogFuncOut("a.cpp", 9, "f", "%s", "");
    // A null function name leaves the field empty, and a string message is written as is, so
    // "100%" is not read as a format.
    logger.OutputLogInfoString("b.cpp", 1, nullptr, QStringLiteral("100%"));
    // Each entry ends with "\n\r\n\n".
    QCOMPARE(logBytes(),
             QByteArray("view/src/kelocommenttomemodel line 120 getKeloCommentToMeFromModel: start\n\r\n\n"
                        "a.cpp line 7 f: ---> n=3 x\n\r\n\n"
                        "a.cpp line 9 f: <--- \n\r\n\n"
                        "b.cpp line 1 : 100%\n\r\n\n"));
}

void TestFileLogger::unwritableFolderIsSilent()
{
    qputenv("KELOTUVO_LOG_DIR", dir->filePath("missing/folder").toUtf8());
    // The missing folder is not created, and no file appears at the log path.
    QFileLogger().OutputLog("lost");
    QVERIFY(!QFile::exists(QFileLogger::logFilePath()));
}

void TestFileLogger::logIsTheOwnersOnly_data()
{
    QTest::addColumn<QByteArray>("earlier"); // what a log left by an earlier version holds
    QTest::newRow("new log") << QByteArray();
    QTest::newRow("log left readable by others") << QByteArray("old entry\n");
}

void TestFileLogger::logIsTheOwnersOnly()
{
    QFETCH(QByteArray, earlier);
    const QString path = QFileLogger::logFilePath();
    if (!earlier.isEmpty()) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(earlier);
        old.close();
        // Mode 0644, as an older log left by umask 022 would have.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                    | QFile::ReadOther));
    }
    QFileLogger().OutputLog("entry");
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mode is narrowed to 0600 even for a file that existed before.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    // The earlier text is kept and the new entry appended after it.
    QCOMPARE(logBytes(), earlier + "entry\n\r\n\n");
}

QTEST_GUILESS_MAIN(TestFileLogger)
#include "tst_filelogger.moc"
