#include <QFile>
#include <QJSEngine>
#include <QtTest>

// The words the pages show for a result code (qml/KeloTuvoClient/Messages.js): each code in the
// words of the place that shows it.
class TestMessageTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void words_data();
    void words();

private:
    QJSEngine engine;
};

void TestMessageTexts::initTestCase()
{
    QFile file(QStringLiteral(KELOTUVO_TEST_DATA "/../../qml/KeloTuvoClient/Messages.js"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A library script for the pages; here it is read as a plain script, with the pages'
    // translation functions (no translation is installed: the words stay English).
    engine.installExtensions(QJSEngine::TranslationExtension);
    const QString source = QString::fromUtf8(file.readAll()).remove(QStringLiteral(".pragma library"));
    const QJSValue result = engine.evaluate(source, file.fileName());
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
}

void TestMessageTexts::words_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("words");

    const auto row = [](const char *name, const char *function, int code, const char *words) {
        QTest::newRow(name) << function << code << words;
    };
    row("success says nothing", "forCode", 200, "");
    row("server error without a body", "forCode", 500,
        "The service is not working at the moment. Please try again later. (500)");
    row("the service's own 401", "forCode", 401,
        "The service no longer accepts this login. Please log in again. (401)");
    row("end of a list", "forListCode", 40018, "There is nothing more to show. (40018)");
    row("40018 outside a list", "forCode", 40018, "Something went wrong. (40018)");
    row("other codes on a list", "forListCode", 4, "The service did not answer in time. (4)");
    row("login refused, HTTP 400", "forLoginCode", 302,
        "The service did not accept this user name or password. (302)");
    row("login refused, HTTP 401", "forLoginCode", 204,
        "The service did not accept this user name or password. (204)");
    row("login refused, HTTP 403", "forLoginCode", 201,
        "The service did not accept this user name or password. (201)");
    row("login without a network", "forLoginCode", 3,
        "The service could not be found. Check the network. (3)");
    row("account not kept", "forLoginCode", -3,
        "The login worked, but this device could not keep the account. Check that its account "
        "store can be written. (-3)");
    row("unknown network number", "forCode", 42, "The network failed. (42)");
}

void TestMessageTexts::words()
{
    QFETCH(QString, function);
    QFETCH(int, code);
    const QJSValue text = engine.globalObject().property(function).call({QJSValue(code)});
    QVERIFY2(!text.isError(), qPrintable(text.toString()));
    QTEST(text.toString(), "words");
}

QTEST_GUILESS_MAIN(TestMessageTexts)
#include "tst_messagetexts.moc"
