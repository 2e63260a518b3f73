#include "qfilelogger.h"

#include <QTemporaryDir>
#include <QtTest>

class TestFileLogger : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void entriesInCallOrder();
    void unwritableFolderIsSilent();

private:
    QByteArray logBytes() const
    {
        QFile file(QFileLogger::logFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestFileLogger::init()
{
    dir = std::make_unique<QTemporaryDir>();
    qputenv("KELOTUVO_LOG_DIR", dir->path().toUtf8());
}

void TestFileLogger::entriesInCallOrder()
{
    QFileLogger logger;
    logger.OutputLogInfo("view/src/kelocommenttomemodel", 120, "getKeloCommentToMeFromModel", "start");
    logger.OutputLogFuncIn("a.cpp", 7, "f", "n=%d %s", 3, "x");
    logger.OutputLogFuncOut("a.cpp", 9, "f", "%s", "");
    logger.OutputLogInfoString("b.cpp", 1, nullptr, QStringLiteral("100%"));
    QCOMPARE(logBytes(),
             QByteArray("view/src/kelocommenttomemodel line 120 getKeloCommentToMeFromModel: start\n\r\n\n"
                        "a.cpp line 7 f: ---> n=3 x\n\r\n\n"
                        "a.cpp line 9 f: <--- \n\r\n\n"
                        "b.cpp line 1 : 100%\n\r\n\n"));
}

void TestFileLogger::unwritableFolderIsSilent()
{
    qputenv("KELOTUVO_LOG_DIR", dir->filePath("missing/folder").toUtf8());
    QFileLogger().OutputLog("lost");
    QVERIFY(!QFile::exists(QFileLogger::logFilePath()));
}

QTEST_GUILESS_MAIN(TestFileLogger)
#include "tst_filelogger.moc"
