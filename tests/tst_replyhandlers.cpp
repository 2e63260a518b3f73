#include "replyhandlers.h"

#include <QDir>
#include <QtTest>

// Replays the stored replies, the inputs of earlier fuzzing findings and known crash inputs
// through every reply handler. Under the sanitizer build this is where a handler's memory fault
// shows; in any build a runaway parse shows as a crash or a time-out.
class TestReplyHandlers : public QObject
{
    Q_OBJECT
private slots:
    void everyHandler_data();
    void everyHandler();
    void firstBytePicksTheHandler_data();
    void firstBytePicksTheHandler();
};

void TestReplyHandlers::everyHandler_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("refused");

    const QDir data(QStringLiteral(KELOTUVO_TEST_DATA));
    const QFileInfoList replies =
            QDir(data.filePath("parse")).entryInfoList({"*.xml"}, QDir::Files, QDir::Name);
    QVERIFY(!replies.isEmpty());
    for (const QFileInfo &file : replies) {
        QFile reply(file.filePath());
        QVERIFY(reply.open(QIODevice::ReadOnly));
        QTest::addRow("parse/%s", qPrintable(file.fileName())) << reply.readAll() << false;
    }
    // A fuzz input's first byte picks a handler; here its body goes through all of them. The
    // folder is kept with its README even when it holds no input, so a missing one is a fault.
    const QDir fuzz(data.filePath("fuzz"));
    QVERIFY2(fuzz.exists(), qPrintable(fuzz.path() + " is missing"));
    for (const QFileInfo &file : fuzz.entryInfoList(QDir::Files, QDir::Name)) {
        if (file.fileName() == QLatin1String("README"))
            continue;
        QFile input(file.filePath());
        QVERIFY(input.open(QIODevice::ReadOnly));
        QTest::addRow("fuzz/%s", qPrintable(file.fileName())) << input.readAll().mid(1) << false;
    }

    QTest::newRow("content model nested 67000 deep")
            << "<!DOCTYPE a [<!ELEMENT a " + QByteArray(67000, '(') << true;
    QTest::newRow("elements nested a million deep") << QByteArray("<a>").repeated(1000000) << true;
    QTest::newRow("entity expanding to gigabytes")
            << QByteArray("<!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
                          "&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><s>&c;</s>")
            << true;
}

void TestReplyHandlers::everyHandler()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, refused);
    for (int i = 0; i < ReplyHandlers::count(); ++i) {
        const int code = ReplyHandlers::run(i, body);
        if (refused)
            QVERIFY2(code == -1, qPrintable(ReplyHandlers::name(i)));
    }
}

void TestReplyHandlers::firstBytePicksTheHandler_data()
{
    QTest::addColumn<int>("selector");
    QTest::addColumn<int>("code");
    // Every handler but the map's reads the service's error document.
    QTest::newRow("0: the generic result handler") << 0 << 403;
    QTest::newRow("17: the relation") << 17 << 403;
    QTest::newRow("18: the map, which reads no error") << 18 << 200;
    QTest::newRow("wraps round the number of handlers") << ReplyHandlers::count() << 403;
    QTest::newRow("empty input") << -1 << -1;
}

void TestReplyHandlers::firstBytePicksTheHandler()
{
    QFETCH(int, selector);
    QFETCH(int, code);
    QCOMPARE(ReplyHandlers::name(17), QStringLiteral("UserFriendships"));
    QCOMPARE(ReplyHandlers::name(18), QStringLiteral("Map"));
    const QByteArray input = selector < 0
            ? QByteArray()
            : char(selector) + QByteArray("<hash><error_code>403</error_code></hash>");
    QCOMPARE(ReplyHandlers::runInput(input), code);
}

QTEST_GUILESS_MAIN(TestReplyHandlers)
#include "tst_replyhandlers.moc"
