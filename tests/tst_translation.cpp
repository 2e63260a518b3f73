#include "interfacelanguage.h"
#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "timetext.h"

#include <QApplication>
#include <QFile>
#include <QJSEngine>
#include <QQuickItem>
#include <QRegularExpression>
#include <QtTest>

#include <ctime>

// The interface in the reader's language. This test runs as a reader whose system speaks
// Simplified Chinese (LANG=zh_CN.UTF-8, set before the application starts): the client installs
// its translation before the pages load, and the pages, the words for every result code and the
// times of posts are in Chinese. A reader whose language has no translation gets the source
// texts with their plural forms, and Qt's own texts are never in a language other than the
// client's.
class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void loginPageInChinese();
    void everyResultCodeInChinese();
    void timesInChinese_data();
    void timesInChinese();
    void sourceTextsWithoutATranslation_data();
    void sourceTextsWithoutATranslation();
    void qtTextsFollowTheChineseReader();
};

namespace {

// Han characters, and Latin letters (a text still in English has them; a code or a name a
// Chinese text keeps has none in these cases).
const QRegularExpression han(QStringLiteral("\\p{Han}"));
const QRegularExpression latin(QStringLiteral("[A-Za-z]"));

// The pages' table of result-code words, read as a plain script with the pages' translation
// functions.
bool loadMessages(QJSEngine &engine)
{
    QFile file(QStringLiteral(KELOTUVO_TEST_DATA "/../../qml/KeloTuvoClient/Messages.js"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    engine.installExtensions(QJSEngine::TranslationExtension);
    const QString source = QString::fromUtf8(file.readAll()).remove(QStringLiteral(".pragma library"));
    return !engine.evaluate(source, file.fileName()).isError();
}

} // namespace

void TestTranslation::loginPageInChinese()
{
    KeloTuvoClient client;
    client.showExpanded();
    QQuickView *view = client.view();
    QQuickItem *title = PageSteps::waitForShown(view, QStringLiteral("loginTitle"));
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QString::fromUtf8("登录查看你的微博"));
    QQuickItem *login = PageSteps::findShown(view, QStringLiteral("loginButton"));
    QVERIFY(login);
    QCOMPARE(login->property("text").toString(), QString::fromUtf8("登录"));
    QQuickItem *name = PageSteps::findShown(view, QStringLiteral("userName"));
    QVERIFY(name);
    QCOMPARE(name->property("placeholderText").toString(), QString::fromUtf8("用户名"));
}

void TestTranslation::everyResultCodeInChinese()
{
    const InterfaceLanguage language;
    QCOMPARE(language.language(), QStringLiteral("zh_CN"));
    QJSEngine engine;
    QVERIFY(loadMessages(engine));
    const QJSValue global = engine.globalObject();
    QStringList codes = global.property("Object").property("keys")
            .call({global.property("texts")}).toVariant().toStringList();
    QVERIFY(codes.size() > 40);
    // Beside the table: the end of a list, a refused login, and codes the table does not know.
    const QList<QPair<QString, int>> calls{{"forListCode", 40018}, {"forLoginCode", 204},
                                           {"forCode", 42}, {"forCode", 40099}};
    QList<QPair<QString, int>> all;
    for (const QString &code : qAsConst(codes))
        all.append({QStringLiteral("forCode"), code.toInt()});
    all.append(calls);
    for (const auto &call : qAsConst(all)) {
        const QString words = global.property(call.first).call({QJSValue(call.second)}).toString();
        const QString what = call.first + QLatin1Char(' ') + QString::number(call.second) + ": " + words;
        QVERIFY2(words.contains(han), qPrintable(what));
        // "5 MB", "PNG, JPEG or GIF" are kept as they are written everywhere.
        if (call.second != -2 && call.second != 40038)
            QVERIFY2(!words.contains(latin), qPrintable(what));
        QVERIFY2(words.endsWith(QString::fromUtf8("（%1）").arg(call.second)), qPrintable(what));
    }
}

void TestTranslation::timesInChinese_data()
{
    QTest::addColumn<QString>("serviceTime");
    QTest::addColumn<QString>("shown");
    // The reader's now is 13 December 2026, 12:00 UTC; the reader lives on UTC.
    QTest::newRow("now") << "Sun Dec 13 11:59:30 +0000 2026" << QString::fromUtf8("刚刚");
    QTest::newRow("one minute") << "Sun Dec 13 11:59:00 +0000 2026" << QString::fromUtf8("1分钟前");
    QTest::newRow("minutes") << "Sun Dec 13 19:55:00 +0800 2026" << QString::fromUtf8("5分钟前");
    QTest::newRow("hours") << "Sun Dec 13 09:00:00 +0000 2026" << QString::fromUtf8("3小时前");
    QTest::newRow("yesterday") << "Sat Dec 12 21:04:00 +0000 2026"
                               << QString::fromUtf8("昨天 下午9:04");
}

void TestTranslation::timesInChinese()
{
    QFETCH(QString, serviceTime);
    const InterfaceLanguage language;
    const QDateTime now(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
    QTEST(TimeText::forReader(serviceTime, now), "shown");
}

void TestTranslation::sourceTextsWithoutATranslation_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    // Qt has its own texts in German; the client has none, so Qt's stay English too.
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
}

void TestTranslation::sourceTextsWithoutATranslation()
{
    QFETCH(QLocale, locale);
    const InterfaceLanguage language(locale);
    QCOMPARE(language.language(), QStringLiteral("en_US"));
    const QDateTime now(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC);
    QCOMPARE(TimeText::forReader("Sun Dec 13 11:55:00 +0000 2026", now), QStringLiteral("5 min"));
    QJSEngine engine;
    QVERIFY(loadMessages(engine));
    QCOMPARE(engine.globalObject().property("forCode").call({QJSValue(4)}).toString(),
             QStringLiteral("The service did not answer in time. (4)"));
    // The texts with a count take the source language's plural forms.
    QCOMPARE(QCoreApplication::translate("SearchPage", "%n followers", nullptr, 1),
             QStringLiteral("1 follower"));
    QCOMPARE(QCoreApplication::translate("SearchPage", "%n followers", nullptr, 2),
             QStringLiteral("2 followers"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("OK"));
}

void TestTranslation::qtTextsFollowTheChineseReader()
{
    const InterfaceLanguage chinese;
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QString::fromUtf8("确定"));
    QCOMPARE(QCoreApplication::translate("SearchPage", "%n followers", nullptr, 1),
             QString::fromUtf8("1 位粉丝"));
}

int main(int argc, char *argv[])
{
    // A reader whose desktop speaks Simplified Chinese, on UTC; set before anything reads them.
    qputenv("LANG", "zh_CN.UTF-8");
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(name);
    qputenv("TZ", "UTC");
    tzset();
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication app(argc, argv);
    TestTranslation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
