#include "textlinks.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

// Names, topics and web addresses in a text become links; everything else stays as written.
class TestTextLinks : public QObject
{
    Q_OBJECT
private slots:
    void richText_data();
    void richText();
    void tapOpens_data();
    void tapOpens();
};

namespace {

// Stands in for the main view: records the addresses given to the system browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public slots:
    QString linkedText(const QString &text) const { return TextLinks::richText(text); }
    void openUrlInSysBrowser(QString url) { opened.append(url); }
};

// A page's handler of a tapped link, with a stack that records what is pushed onto it.
const char *tappingPage = R"qml(
import QtQuick 2.15
import "file:%1/Links.js" as Links
Item {
    property var pushed: []
    property QtObject stack: QtObject {
        property int depth: 1
        function pop() {}
        function push(page, properties) {
            var shown = []
            for (var key in properties)
                if (key !== "stackView")
                    shown.push(key + "=" + properties[key])
            pushed.push(page.toString().split("/").pop() + " " + shown.join(" "))
        }
    }
    // Taps every link of the text, in order.
    function tapAll(text) {
        var rich = qt_funcView.linkedText(text)
        var href = /href="([^"]*)"/g
        var match
        while ((match = href.exec(rich)) !== null)
            Links.open(match[1].replace(/&amp;/g, "&"), stack)
    }
}
)qml";

} // namespace

void TestTextLinks::richText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rich");

    const auto user = [](const QString &href, const QString &shown) {
        return QString("<a href=\"user:%1\">%2</a>").arg(href, shown);
    };
    const auto topic = [](const QString &href, const QString &shown) {
        return QString("<a href=\"topic:%1\">%2</a>").arg(href, shown);
    };
    const auto web = [](const QString &address) {
        return QString("<a href=\"%1\">%1</a>").arg(address);
    };

    QTest::newRow("plain") << "just words" << "just words";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("escaped") << "a<b> & \"c\"\nnext" << "a&lt;b&gt; &amp; &quot;c&quot;<br>next";
    QTest::newRow("markup is not a link") << "<a href=\"x\">no</a>"
                                          << "&lt;a href=&quot;x&quot;&gt;no&lt;/a&gt;";

    QTest::newRow("name") << "hi @Anna_Berg!" << "hi " + user("Anna_Berg", "@Anna_Berg") + "!";
    QTest::newRow("chinese name after chinese")
            << QString::fromUtf8("转发给@王伟，好吗")
            << QString::fromUtf8("转发给") + user("%E7%8E%8B%E4%BC%9F", QString::fromUtf8("@王伟"))
                       + QString::fromUtf8("，好吗");
    QTest::newRow("name then emoji")
            << QString::fromUtf8("@Sofia_K\U0001F600 yes")
            << user("Sofia_K", "@Sofia_K") + QString::fromUtf8("\U0001F600 yes");
    QTest::newRow("name with hyphen, colon after") << "@kelo-news: hi"
                                                  << user("kelo-news", "@kelo-news") + ": hi";
    QTest::newRow("mail address is no name") << "write anna@example.com" << "write anna@example.com";
    QTest::newRow("lone at") << "meet @ noon" << "meet @ noon";
    QTest::newRow("two names") << "@a @b"
                               << user("a", "@a") + " " + user("b", "@b");

    QTest::newRow("topic") << "see #Spring Festival# now"
                           << "see " + topic("Spring%20Festival", "#Spring Festival#") + " now";
    QTest::newRow("chinese topic with emoji")
            << QString::fromUtf8("#春节快乐#\U0001F389")
            << topic("%E6%98%A5%E8%8A%82%E5%BF%AB%E4%B9%90", QString::fromUtf8("#春节快乐#"))
                       + QString::fromUtf8("\U0001F389");
    QTest::newRow("topic with markup") << "#a<b>#" << topic("a%3Cb%3E", "#a&lt;b&gt;#");
    QTest::newRow("blank topic") << "# # and #x#" << "# # and " + topic("x", "#x#");
    QTest::newRow("spaced hashes are no topic") << "1 # 2 # 3" << "1 # 2 # 3";
    QTest::newRow("unclosed topic") << "#open" << "#open";
    QTest::newRow("topic across lines") << "#a\nb#" << "#a<br>b#";

    QTest::newRow("address") << "go to http://example.com/a?b=1&c=2 now"
                             << "go to <a href=\"http://example.com/a?b=1&amp;c=2\">"
                                "http://example.com/a?b=1&amp;c=2</a> now";
    QTest::newRow("address then full stop") << "see https://kelo.example/x." 
                                            << "see " + web("https://kelo.example/x") + ".";
    QTest::newRow("address inside brackets") << "(http://a.example/b)"
                                             << "(" + web("http://a.example/b") + ")";
    QTest::newRow("address with its own brackets")
            << "http://a.example/wiki/X_(y)" << web("http://a.example/wiki/X_(y)");
    QTest::newRow("address before chinese")
            << QString::fromUtf8("看http://t.example/abc很好")
            << QString::fromUtf8("看") + web("http://t.example/abc") + QString::fromUtf8("很好");
    QTest::newRow("address with fragment") << "http://a.example/#top" << web("http://a.example/#top");
    QTest::newRow("address with a name in it") << "http://a.example/@anna"
                                               << web("http://a.example/@anna");
    QTest::newRow("no host") << "http:// nothing" << "http:// nothing";

    QTest::newRow("all three")
            << QString::fromUtf8("@陈小明 #旅行# 照片 http://pic.example/1 \U0001F4F7")
            << user("%E9%99%88%E5%B0%8F%E6%98%8E", QString::fromUtf8("@陈小明")) + " "
                       + topic("%E6%97%85%E8%A1%8C", QString::fromUtf8("#旅行#"))
                       + QString::fromUtf8(" 照片 ") + web("http://pic.example/1")
                       + QString::fromUtf8(" \U0001F4F7");
}

void TestTextLinks::richText()
{
    QFETCH(QString, text);
    QFETCH(QString, rich);
    QCOMPARE(TextLinks::richText(text), rich);
}

void TestTextLinks::tapOpens_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pushed");
    QTest::addColumn<QStringList>("browsed");

    QTest::newRow("a name opens the profile")
            << QString::fromUtf8("你好@王伟！") << QStringList{QString::fromUtf8("ProfilePage.qml userName=王伟")}
            << QStringList();
    QTest::newRow("a topic opens its posts")
            << QString::fromUtf8("#春节 快乐#\U0001F389")
            << QStringList{QString::fromUtf8("TopicPage.qml topic=春节 快乐")} << QStringList();
    QTest::newRow("an address opens the browser")
            << "read http://example.com/a?b=1&c=%41." << QStringList()
            << QStringList{"http://example.com/a?b=1&c=%41"};
    QTest::newRow("all three, in order")
            << "@Anna_Berg #x# https://kelo.example/p"
            << QStringList{"ProfilePage.qml userName=Anna_Berg", "TopicPage.qml topic=x"}
            << QStringList{"https://kelo.example/p"};
}

void TestTextLinks::tapOpens()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pushed);
    QFETCH(QStringList, browsed);

    QQmlEngine engine;
    Browser browser;
    engine.rootContext()->setContextProperty("qt_funcView", &browser);
    const QString pages = QCoreApplication::applicationDirPath() + "/../qml/KeloTuvoClient";
    QQmlComponent component(&engine);
    component.setData(QString::fromLatin1(tappingPage).arg(pages).toUtf8(), QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));

    QVERIFY(QMetaObject::invokeMethod(page.get(), "tapAll", Q_ARG(QVariant, text)));
    QCOMPARE(page->property("pushed").toStringList(), pushed);
    QCOMPARE(browser.opened, browsed);
}

QTEST_GUILESS_MAIN(TestTextLinks)
#include "tst_textlinks.moc"
