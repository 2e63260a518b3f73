/*
 * Checks the helpers that turn a post's text into rich or plain text, and how QML Text items lay
 * out and open what they return. Each `_data` slot fills rows of input and expected output. Its
 * paired slot either compares `TextLinks::richText` or `TextLinks::plainText` with those rows
 * directly, or loads one of the inline QML pages into a fresh engine with a `Browser` exposed as
 * `qt_funcView`. The pages fetch their markup back through `Browser`, so every measurement and tap
 * sees exactly what the helpers produce. Tapped links go through the pages' `Links.js`, and the
 * test reads the pages that were pushed and the addresses `Browser` recorded.
 */
#include "emotionnames.h"
#include "kelotuvoemotionmodel.h"
#include "textlinks.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

// Names, topics and web addresses in a text become links and the client's emotions pictures;
// everything else stays as written, and nothing a text sets up (markup, a writing direction)
// reaches past it.
class TestTextLinks : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs each private slot as a test; a slot ending in `_data` runs first, and its rows
    // are fed one at a time to the slot of the same name, which reads them with `QFETCH`.
    void richText_data();
    void richText();
    void emotions_data();
    void emotions();
    void everyPickedEmotionIsDrawn();
    void emotionsSitOnTheirLine_data();
    void emotionsSitOnTheirLine();
    void spacesBesideEmotionsShow_data();
    void spacesBesideEmotionsShow();
    void plainText_data();
    void plainText();
    void shownAsWritten_data();
    void shownAsWritten();
    void tapOpens_data();
    void tapOpens();
    void onlyOwnLinksOpen_data();
    void onlyOwnLinksOpen();
    void topicStaysOnOneLine_data();
    void topicStaysOnOneLine();

private:
    // Calls a function of the tapping page with an argument and compares the pages pushed and
    // the addresses given to the browser.
    void openOnTappingPage(const char *function, const QString &argument,
                           const QStringList &pushed, const QStringList &browsed);
};

namespace {

// Stands in for the main view: records the addresses given to the system browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Filled in call order by `openUrlInSysBrowser`; `openOnTappingPage` compares it whole, so
    // both order and repeats count.
    QStringList opened;
public slots:
    QString linkedText(const QString &text) const { return TextLinks::richText(text); }
    // QML picks this overload when `linkedText` gets two arguments, as `emotionsPage` does to size
    // pictures to its font; the one-argument form leaves the size to the helper's default.
    QString linkedText(const QString &text, int emotionSize) const
    {
        return TextLinks::richText(text, emotionSize);
    }
    QString plainText(const QString &text) const { return TextLinks::plainText(text); }
    // Only records the address and opens nothing, so a test can see which links would reach the
    // browser.
    void openUrlInSysBrowser(QString url) { opened.append(url); }
};

// A page's handler of a tapped link, with a stack that records what is pushed onto it, and a
// label that shows a text's links as the pages' LinkedText does.
const char *tappingPage = R"qml(
import QtQuick 2.15
import "file:%1/Links.js" as Links
Item {
    Text {
        id: label
        textFormat: Text.StyledText
        font.pixelSize: 20
        baseUrl: "file:%1/"
    }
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
    // Taps every link of the one-line text from left to right, where the label shows it.
    function tapAll(text) {
        label.text = qt_funcView.linkedText(text)
        var last = ""
        for (var x = 0; x < label.implicitWidth; x += 2) {
            var link = label.linkAt(x, label.implicitHeight / 2)
            if (link !== "" && link !== last)
                Links.open(link, stack)
            last = link
        }
    }
    function open(link) {
        Links.open(link, stack)
    }
}
)qml";

// The same one-line text as the pages show it: plain, and as the styled text of LinkedText.
const char *widthsPage = R"qml(
import QtQuick 2.15
Item {
    property string shown
    readonly property real plainWidth: plain.implicitWidth
    readonly property real styledWidth: styled.implicitWidth
    Text { id: plain; text: parent.shown; textFormat: Text.PlainText; font.pixelSize: 40 }
    Text {
        id: styled
        text: qt_funcView.linkedText(parent.shown)
        textFormat: Text.StyledText
        font.pixelSize: 40
    }
}
)qml";

// A text wrapped at a width as LinkedText wraps it; which of its lines show a link.
const char *wrappedPage = R"qml(
import QtQuick 2.15
Item {
    property string shown
    readonly property real fullWidth: label.implicitWidth
    Text {
        id: label
        text: qt_funcView.linkedText(parent.shown)
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font.pixelSize: 20
    }
    Text {
        id: measure
        textFormat: Text.PlainText
        font.pixelSize: 20
    }
    function widthOf(text) {
        measure.text = text
        return measure.implicitWidth
    }
    // How many lines, at this width, show some of the link.
    function linesShowing(width, link) {
        label.width = width
        var lines = 0
        for (var line = 0; line < label.lineCount; ++line) {
            var y = (line + 0.5) * label.height / label.lineCount
            for (var x = 0; x < width; x += 1) {
                if (label.linkAt(x, y) === link) {
                    ++lines
                    break
                }
            }
        }
        return lines
    }
}
)qml";

// A text as LinkedText draws it, its pictures at the height of its line, beside a plain text of
// one line in the same font.
const char *emotionsPage = R"qml(
import QtQuick 2.15
Item {
    property string shown
    property int pixelSize
    readonly property real oneLine: plain.implicitHeight
    readonly property real styledHeight: styled.implicitHeight
    readonly property int lineCount: styled.lineCount
    readonly property real styledWidth: styled.contentWidth
    Text { id: plain; text: "Xg"; textFormat: Text.PlainText; font.pixelSize: parent.pixelSize }
    Text {
        id: styled
        width: parent.width
        text: qt_funcView.linkedText(parent.shown, Math.floor(metrics.height))
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font.pixelSize: parent.pixelSize
        FontMetrics { id: metrics; font: styled.font }
    }
}
)qml";

// The pages' folder, beside the test's build folder.
QString pages()
{
    // Built from the executable's folder rather than the working directory, so the pages and
    // emotion pictures are found wherever the test is started from.
    return QCoreApplication::applicationDirPath() + "/../qml/KeloTuvoClient";
}

// Direction controls: right-to-left override, its end, first-strong isolate and its end.
const QString rlo(QChar(0x202E));
// `pdf` closes an override such as `rlo`, and `pdi` closes an isolate such as `fsi`; the
// expectations append them wherever a text leaves one open.
const QString pdf(QChar(0x202C));
const QString fsi(QChar(0x2068));
const QString pdi(QChar(0x2069));

// How an emotion of that name is drawn at the size the tables use, set apart from the text
// around it by zero-width spaces.
QString drawn(const QString &name, int size = 20)
{
    // A zero-width space adds no width but gives the layout a break opportunity beside each
    // picture. The default size of 20 matches the size `emotions()` passes, so rows there can call
    // `drawn(name)` as is.
    const QString zeroWidthSpace(QChar(0x200B));
    return zeroWidthSpace
            + QString("<img src=\"images/emotion_png/%1.png\" width=\"%2\" height=\"%2\" "
                      "align=\"middle\">")
                      .arg(name)
                      .arg(size)
            + zeroWidthSpace;
}

} // namespace

// Each row compares `richText` without an emotion size against the exact markup. HTML characters
// are escaped, newlines become `<br>`, and only names, topics and web addresses become anchors.
void TestTextLinks::richText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rich");

    // The href carries the name percent-encoded as UTF-8, while the shown part keeps the `@` and
    // the original characters, as the Chinese rows below expect.
    const auto user = [](const QString &href, const QString &shown) {
        return QString("<a href=\"user:%1\">%2</a>").arg(href, shown);
    };
    // A topic's characters are shown joined, its spaces unbreakable.
    const auto unbroken = [](const QString &shown) {
        QStringList characters;
        for (const QChar c : shown)
            characters.append(c == QLatin1Char(' ') ? QStringLiteral("&nbsp;") : QString(c).toHtmlEscaped());
        return characters.join(QChar(0x2060));
    };
    const auto topic = [&unbroken](const QString &href, const QString &shown) {
        return QString("<a href=\"topic:%1\">%2</a>").arg(href, unbroken(shown));
    };
    const auto web = [](const QString &address) {
        return QString("<a href=\"%1\">%1</a>").arg(address);
    };

    // A text with nothing to link comes back unchanged, and an empty text gives an empty result.
    QTest::newRow("plain") << "just words" << "just words";
    QTest::newRow("empty") << "" << "";
    // Quotes become `&quot;` and the newline becomes `<br>`, while the apostrophe row shows `'`
    // left as written.
    QTest::newRow("escaped") << "a<b> & \"c\"\nnext" << "a&lt;b&gt; &amp; &quot;c&quot;<br>next";
    QTest::newRow("markup is not a link") << "<a href=\"x\">no</a>"
                                          << "&lt;a href=&quot;x&quot;&gt;no&lt;/a&gt;";
    QTest::newRow("script link is text")
            << "<a href=\"javascript:alert(1)\">tap</a>"
            << "&lt;a href=&quot;javascript:alert(1)&quot;&gt;tap&lt;/a&gt;";
    // The tag is escaped, yet the address inside it still becomes a link that ends before the
    // escaped `>`.
    QTest::newRow("picture is text") << "<img src=http://127.0.0.1:9/t.png>"
                                     << "&lt;img src=<a href=\"http://127.0.0.1:9/t.png\">"
                                        "http://127.0.0.1:9/t.png</a>&gt;";
    // Entities already in the text are escaped again, so `&lt;` is shown as those four characters
    // rather than as `<`.
    QTest::newRow("entity is text") << "&lt;b&gt; &amp;amp;" << "&amp;lt;b&amp;gt; &amp;amp;amp;";
    QTest::newRow("apostrophe") << "it's" << "it's";

    // The underscore belongs to the name; the `!` after it does not.
    QTest::newRow("name") << "hi @Anna_Berg!" << "hi " + user("Anna_Berg", "@Anna_Berg") + "!";
    QTest::newRow("chinese name after chinese")
            << QString::fromUtf8("转发给@王伟，好吗")
            << QString::fromUtf8("转发给") + user("%E7%8E%8B%E4%BC%9F", QString::fromUtf8("@王伟"))
                       + QString::fromUtf8("，好吗");
    QTest::newRow("name then emoji")
            << QString::fromUtf8("@Sofia_K\U0001F600 yes")
            << user("Sofia_K", "@Sofia_K") + QString::fromUtf8("\U0001F600 yes");
    // A hyphen stays in the name and the colon ends it.
    QTest::newRow("name with hyphen, colon after") << "@kelo-news: hi"
                                                  << user("kelo-news", "@kelo-news") + ": hi";
    // An `@` right after a letter starts no name, and neither does an `@` followed by a space.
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
    // The href percent-encodes `<` and `>`, while the shown part escapes them character by
    // character.
    QTest::newRow("topic with markup") << "#a<b>#" << topic("a%3Cb%3E", "#a<b>#");
    const QString joiner(QChar(0x2060));
    // Here `e` and its combining accent stay together between two joiners, and the href carries
    // the accent's UTF-8 bytes after `cafe`.
    QTest::newRow("an accent stays with its letter")
            << QString::fromUtf8("#cafe\u0301#")
            << "<a href=\"topic:cafe%CC%81\">" + QStringList{"#", "c", "a", "f", "e\u0301", "#"}.join(joiner)
                       + "</a>";
    // The emoji's two UTF-16 units stay together between joiners, and the `!` is percent-encoded
    // in the href as well.
    QTest::newRow("an emoji in a topic stays whole")
            << QString::fromUtf8("#\U0001F389!#")
            << "<a href=\"topic:%F0%9F%8E%89%21\">"
                       + QStringList{"#", QString::fromUtf8("\U0001F389"), "!", "#"}.join(joiner) + "</a>";
    // In these rows a `#` followed by a space opens no topic; only `#x#` becomes one.
    QTest::newRow("blank topic") << "# # and #x#" << "# # and " + topic("x", "#x#");
    QTest::newRow("spaced hashes are no topic") << "1 # 2 # 3" << "1 # 2 # 3";
    QTest::newRow("unclosed topic") << "#open" << "#open";
    // A newline between the hashes leaves both as text and becomes `<br>`.
    QTest::newRow("topic across lines") << "#a\nb#" << "#a<br>b#";

    // The href keeps the raw `&` while the shown text escapes it as `&amp;`.
    QTest::newRow("address") << "go to http://example.com/a?b=1&c=2 now"
                             << "go to <a href=\"http://example.com/a?b=1&c=2\">"
                                "http://example.com/a?b=1&amp;c=2</a> now";
    // The apostrophe is `%27` in the href but shown as written, and the space after it ends the
    // address.
    QTest::newRow("address with an apostrophe")
            << "http://a.example/it's here"
            << "<a href=\"http://a.example/it%27s\">http://a.example/it's</a> here";
    // A trailing full stop stays outside the link. A closing bracket stays inside only when the
    // address opened a matching one, as the next two rows show.
    QTest::newRow("address then full stop") << "see https://kelo.example/x." 
                                            << "see " + web("https://kelo.example/x") + ".";
    QTest::newRow("address inside brackets") << "(http://a.example/b)"
                                             << "(" + web("http://a.example/b") + ")";
    QTest::newRow("address with its own brackets")
            << "http://a.example/wiki/X_(y)" << web("http://a.example/wiki/X_(y)");
    // The address stops at the first Chinese character after it.
    QTest::newRow("address before chinese")
            << QString::fromUtf8("看http://t.example/abc很好")
            << QString::fromUtf8("看") + web("http://t.example/abc") + QString::fromUtf8("很好");
    // `#` and `@` inside an address belong to it and start no topic or name.
    QTest::newRow("address with fragment") << "http://a.example/#top" << web("http://a.example/#top");
    QTest::newRow("address with a name in it") << "http://a.example/@anna"
                                               << web("http://a.example/@anna");
    // A scheme with no host after it stays text.
    QTest::newRow("no host") << "http:// nothing" << "http:// nothing";

    // An override the text leaves open gets a `pdf` after the whole text; one the text already
    // closes gets nothing added.
    QTest::newRow("override ended")
            << rlo + "gnp.exe" << rlo + "gnp.exe" + pdf;
    QTest::newRow("ended override is as written")
            << rlo + "abc" + pdf + " def" << rlo + "abc" + pdf + " def";
    // Once the text holds a direction control, each link's shown part is wrapped in `fsi`…`pdi`
    // inside its anchor. Texts without controls, such as the "name" row, get no isolates.
    QTest::newRow("links isolated in a text that sets directions")
            << rlo + "@anna http://a.example/x"
            << rlo + ("<a href=\"user:anna\">") + fsi + "@anna" + pdi + "</a> "
                       + "<a href=\"http://a.example/x\">" + fsi + "http://a.example/x" + pdi
                       + "</a>" + pdf;
    // The cut counts source characters: `<b>` is 3 and 9997 x make 10000. Escaping then turns
    // `<b>` into `&lt;b&gt;`, and the ellipsis marks the cut.
    QTest::newRow("a long text is cut")
            << "<b>" + QString(20000, 'x')
            << "&lt;b&gt;" + QString(9997, 'x') + QChar(0x2026);
    // The override is percent-encoded in the href and shown between the topic's joiners. The topic
    // is isolated as a whole, and the still-open override is ended after ` c`.
    QTest::newRow("override in a topic")
            << "#a" + rlo + "b# c"
            << "<a href=\"topic:a%E2%80%AEb\">" + fsi + unbroken("#a" + rlo + "b#") + pdi + "</a> c"
                       + pdf;

    QTest::newRow("all three")
            << QString::fromUtf8("@陈小明 #旅行# 照片 http://pic.example/1 \U0001F4F7")
            << user("%E9%99%88%E5%B0%8F%E6%98%8E", QString::fromUtf8("@陈小明")) + " "
                       + topic("%E6%97%85%E8%A1%8C", QString::fromUtf8("#旅行#"))
                       + QString::fromUtf8(" 照片 ") + web("http://pic.example/1")
                       + QString::fromUtf8(" \U0001F4F7");
}

// No row of `richText_data` holds a bracketed emotion code, so the default emotion size plays no
// part here.
void TestTextLinks::richText()
{
    QFETCH(QString, text);
    QFETCH(QString, rich);
    QCOMPARE(TextLinks::richText(text), rich);
}

// A known code in square brackets becomes `drawn(name)` at size 20; anything else in brackets
// stays as written, character for character.
void TestTextLinks::emotions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rich");

    const auto user = [](const QString &name) {
        return QString("<a href=\"user:%1\">@%1</a>").arg(name);
    };
    const auto web = [](const QString &address) {
        return QString("<a href=\"%1\">%1</a>").arg(address);
    };
    const QString joiner(QChar(0x2060));

    QTest::newRow("one") << "nice [good]" << "nice " + drawn("good");
    QTest::newRow("as the composer writes them") << "[good][qinqin][shangxin]"
                                                 << drawn("good") + drawn("qinqin") + drawn("shangxin");
    QTest::newRow("a name with a digit") << "[ganbei2] [ganbei]" << drawn("ganbei2") + " " + drawn("ganbei");
    // Only whole, exact names count: `goo` and `goodx` share letters with `good` but stay text.
    QTest::newRow("unknown name") << "[foo] [goo] [goodx]" << "[foo] [goo] [goodx]";
    QTest::newRow("empty brackets") << "[]" << "[]";
    QTest::newRow("case matters") << "[GOOD] [Good]" << "[GOOD] [Good]";
    // Spaces inside the brackets make the code unknown; nothing is trimmed.
    QTest::newRow("spaces inside") << "[ good ] [good ]" << "[ good ] [good ]";
    QTest::newRow("unclosed") << "[good [ok" << "[good [ok";
    // Only the inner pair forms a code; the outer brackets stay as text.
    QTest::newRow("doubled brackets") << "[[good]]" << "[" + drawn("good") + "]";
    QTest::newRow("across a line break") << "[go\nod]" << "[go<br>od]";
    QTest::newRow("unknown, then known") << "[foo][good]" << "[foo]" + drawn("good");
    // Markup around a code is escaped and the code still draws; markup inside the brackets makes
    // it no code.
    QTest::newRow("markup around") << "<b>[good]</b>" << "&lt;b&gt;" + drawn("good") + "&lt;/b&gt;";
    QTest::newRow("markup inside is text") << "[<img src=x>]" << "[&lt;img src=x&gt;]";
    QTest::newRow("chinese around") << QString::fromUtf8("太好了[haha]哈哈")
                                    << QString::fromUtf8("太好了") + drawn("haha") + QString::fromUtf8("哈哈");
    QTest::newRow("emoji around") << QString::fromUtf8("\U0001F600[good]\U0001F389")
                                  << QString::fromUtf8("\U0001F600") + drawn("good")
                                             + QString::fromUtf8("\U0001F389");

    // A code right after or before a name draws and does not join the name; a name inside brackets
    // is linked and the brackets stay.
    QTest::newRow("after a name") << "@anna[good]" << user("anna") + drawn("good");
    QTest::newRow("before a name") << "[good]@anna" << drawn("good") + user("anna");
    QTest::newRow("a name in brackets") << "[@anna]" << "[" + user("anna") + "]";
    QTest::newRow("after a topic") << "#x#[good]"
                                   << "<a href=\"topic:x\">" + QStringList{"#", "x", "#"}.join(joiner)
                                              + "</a>" + drawn("good");
    // Inside a topic or an address, a code is part of that link and stays as written; the topic's
    // href percent-encodes the brackets.
    QTest::newRow("inside a topic, as written")
            << "#a[ok]#"
            << "<a href=\"topic:a%5Bok%5D\">"
                       + QStringList{"#", "a", "[", "o", "k", "]", "#"}.join(joiner) + "</a>";
    QTest::newRow("inside an address, as written") << "http://x.example/[good]"
                                                    << web("http://x.example/[good]");
    QTest::newRow("after an address and a space") << "http://x.example/ [good]"
                                                  << web("http://x.example/") + " " + drawn("good");
    // Only the name gets an isolate; the picture does not.
    QTest::newRow("in a text that sets directions")
            << rlo + "[good]@anna"
            << rlo + drawn("good") + "<a href=\"user:anna\">" + fsi + "@anna" + pdi + "</a>" + pdf;

    const QString ellipsis(QChar(0x2026));
    // 9994 x plus the six characters of `[good]` is exactly 10000, so the code is kept and drawn.
    // One more x makes 10001, the cut falls after `[good`, and the halved code stays text before
    // the ellipsis.
    QTest::newRow("the last code shown") << QString(9994, 'x') + "[good]"
                                         << QString(9994, 'x') + drawn("good");
    QTest::newRow("a code the cut halves is text")
            << QString(9995, 'x') + "[good]" << QString(9995, 'x') + "[good" + ellipsis;
}

void TestTextLinks::emotions()
{
    QFETCH(QString, text);
    QFETCH(QString, rich);
    QCOMPARE(TextLinks::richText(text, 20), rich);
}

// Every code the composer's grid writes is drawn as the picture the grid shows, which lies
// beside the pages; a text that gives no size gets the default one.
void TestTextLinks::everyPickedEmotionIsDrawn()
{
    // The composer's grid: `getIconText(0, cell, 1)` gives a picture file name for each cell, and
    // an empty result ends the loop.
    KeloTuvoEmotionModel grid;
    const QRegularExpression source("<img src=\"([^\"]+)\"");
    int cell = 0;
    for (QString file = grid.getIconText(0, cell, 1); !file.isEmpty();
         file = grid.getIconText(0, ++cell, 1)) {
        // Removes the four characters of `.png` to get the code name.
        const QString name = file.chopped(QStringLiteral(".png").size());
        // Size 24 differs from `drawn`'s default of 20, so a size that was ignored would fail this
        // comparison.
        const QString rich = TextLinks::richText("[" + name + "]", 24);
        QCOMPARE(rich, drawn(name, 24));
        // `captured(1)` is the `src` value, which must equal the grid's own path so the composer
        // and the post show the same picture.
        const QString picture = source.match(rich).captured(1);
        QCOMPARE(picture, grid.getIconPath(0, cell, 1));
        // The `src` is relative and is looked up under `pages()`, where the QML pages resolve it.
        QVERIFY2(QFileInfo::exists(pages() + "/" + picture), qPrintable(picture));
        QCOMPARE(TextLinks::richText("[" + name + "]"), drawn(name, TextLinks::defaultEmotionSize));
    }
    // The loop stops at the first empty cell, so `cell` counts the cells before it; it must equal
    // the number of names in `EmotionNames::ordered()`.
    QCOMPARE(cell, EmotionNames::ordered().size());
}

void TestTextLinks::emotionsSitOnTheirLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");

    // Mixes codes beside Chinese and English words, a topic and a name. Doubled in the rows, it
    // wraps over several lines at each size.
    const QString many = QString::fromUtf8("[good]太好了[haha] we went [xixi][ok] out #x#[good] and "
                                           "came back @anna[qinqin] late [wennuanmaozhi][shuai2]");
    for (const int pixelSize : {12, 20, 36}) {
        // Each pixel size gets a one-line row and a wrapping row.
        QTest::addRow("one, %d px", pixelSize) << "ok [good]" << pixelSize;
        QTest::addRow("many, %d px", pixelSize) << many + " " + many << pixelSize;
    }
}

// A line with pictures is as tall as a line of text: the pictures take the line's height and
// push nothing apart, on one line or wrapped over several.
void TestTextLinks::emotionsSitOnTheirLine()
{
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    // The page sizes pictures to the floor of its font's `FontMetrics` height and reports the
    // height of one plain line `Xg` in the same font.
    QQmlEngine engine;
    Browser browser;
    engine.rootContext()->setContextProperty("qt_funcView", &browser);
    QQmlComponent component(&engine);
    // A URL inside `pages()` makes the relative image sources resolve against that folder, as they
    // do in the app.
    component.setData(emotionsPage, QUrl::fromLocalFile(pages() + "/EmotionsLine.qml"));
    // Declared after `engine` and `browser`, so the page is destroyed first, while the objects its
    // bindings use still exist.
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    page->setProperty("pixelSize", pixelSize);
    // The width is 20 times the pixel size, e.g. 240 px at 12 px, so the doubled text wraps.
    page->setProperty("width", pixelSize * 20);
    page->setProperty("shown", text);

    const qreal oneLine = page->property("oneLine").toReal();
    const int lines = page->property("lineCount").toInt();
    // A plain line taller than the pixel size shows the page was laid out at this size before its
    // height is used as the bound.
    QVERIFY(oneLine > pixelSize);
    QVERIFY(lines >= 1);
    // Each line may be as tall as one plain line, plus half a pixel for rounding: 3 lines of 23.4
    // px allow 70.7 px.
    QVERIFY2(page->property("styledHeight").toReal() <= lines * oneLine + 0.5,
             qPrintable(QString("%1 lines of %2 px take %3 px")
                                .arg(lines)
                                .arg(oneLine)
                                .arg(page->property("styledHeight").toReal())));
}

// Each row pairs a text that has a space beside an emotion with the same text without it.
void TestTextLinks::spacesBesideEmotionsShow_data()
{
    QTest::addColumn<QString>("spaced");
    QTest::addColumn<QString>("joined");
    QTest::newRow("before") << "nice [good]" << "nice[good]";
    QTest::newRow("after") << "[good] nice" << "[good]nice";
    QTest::newRow("between") << "[good] [ok]" << "[good][ok]";
    QTest::newRow("after a name") << "@anna [good]" << "@anna[good]";
}

// A space the writer put beside an emotion is drawn: the word does not run into the picture.
void TestTextLinks::spacesBesideEmotionsShow()
{
    QFETCH(QString, spaced);
    QFETCH(QString, joined);
    QQmlEngine engine;
    Browser browser;
    engine.rootContext()->setContextProperty("qt_funcView", &browser);
    QQmlComponent component(&engine);
    component.setData(emotionsPage, QUrl::fromLocalFile(pages() + "/EmotionsLine.qml"));
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    page->setProperty("pixelSize", 20);
    page->setProperty("width", 400);
    // Both texts are measured in turn on the same page, so they share its font and width.
    page->setProperty("shown", joined);
    const qreal joinedWidth = page->property("styledWidth").toReal();
    page->setProperty("shown", spaced);
    const qreal spacedWidth = page->property("styledWidth").toReal();
    QFont font;
    font.setPixelSize(20);
    // The space is measured in the default font at 20 px, and half of it is the least gain
    // accepted: if a space is 5 px, the spaced text must be at least 2.5 px wider.
    const qreal space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
    QVERIFY2(spacedWidth >= joinedWidth + space / 2,
             qPrintable(QString("%1 px with the space, %2 px without").arg(spacedWidth).arg(joinedWidth)));
}

// `plainText` keeps markup as written; it only ends direction controls the text leaves open and
// cuts long texts.
void TestTextLinks::plainText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    const QString lri(QChar(0x2066));
    const QString rle(QChar(0x202B));
    QTest::newRow("words") << "just words" << "just words";
    QTest::newRow("markup stays as written") << "<b>x</b> &amp;" << "<b>x</b> &amp;";
    QTest::newRow("override ended") << rlo + "abc" << rlo + "abc" + pdf;
    QTest::newRow("ended override") << rlo + "a" + pdf + "b" << rlo + "a" + pdf + "b";
    QTest::newRow("isolate ended") << lri + "abc" << lri + "abc" + pdi;
    // Open controls are ended from the innermost out: `rle` with `pdf`, then `lri` with `pdi`,
    // then `rlo` with `pdf`.
    QTest::newRow("innermost first")
            << rlo + "a" + lri + "b" + rle + "c"
            << rlo + "a" + lri + "b" + rle + "c" + pdf + pdi + pdf;
    // `pdi` ends its isolate and whatever was opened inside it, so nothing is left open and
    // nothing is added.
    QTest::newRow("an isolate's end ends what it holds")
            << lri + "a" + rlo + "b" + pdi + "c" << lri + "a" + rlo + "b" + pdi + "c";
    // A `pdf` inside the isolate cannot close the `rlo` opened before it, so both stay open and
    // get `pdi` then `pdf`.
    QTest::newRow("a PDF does not leave an isolate")
            << rlo + "a" + lri + "b" + pdf << rlo + "a" + lri + "b" + pdf + pdi + pdf;
    // Closing controls with nothing open are left in place; nothing is removed.
    QTest::newRow("a stray end is as written") << pdi + "a" + pdf << pdi + "a" + pdf;

    const QString ellipsis(QChar(0x2026));
    // A text of exactly 10000 characters is kept whole.
    QTest::newRow("the longest shown") << QString(10000, 'a') << QString(10000, 'a');
    QTest::newRow("a longer text is cut")
            << QString(1024 * 1024, 'a') << QString(10000, 'a') + ellipsis;
    // The emoji's two UTF-16 units would be characters 10000 and 10001; keeping only one would
    // split the pair, so the cut falls before it and keeps 9999.
    QTest::newRow("the cut keeps a character whole")
            << QString(9999, 'a') + QString::fromUtf8("\U0001F600") + "b"
            << QString(9999, 'a') + ellipsis;
    // `rlo` plus 9999 a makes the 10000 kept; the ellipsis follows, and the `pdf` ending the
    // override comes after the ellipsis.
    QTest::newRow("the cut part's override ended")
            << rlo + QString(20000, 'a') << rlo + QString(9999, 'a') + ellipsis + pdf;
}

void TestTextLinks::plainText()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(TextLinks::plainText(text), plain);
}

// Each row is full of markup, entities or unknown codes that the styled label would draw
// differently if they reached it unescaped.
void TestTextLinks::shownAsWritten_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("bold") << "<b>Bold words here</b> and more";
    QTest::newRow("big font") << "<font size=\"7\">big</font>";
    QTest::newRow("picture") << "see <img src=\"http://127.0.0.1:9/tracker.png\" width=300> here";
    QTest::newRow("script link") << "<a href=\"javascript:alert(1)\">tap here</a>";
    QTest::newRow("entities and quotes") << "&amp; &lt;b&gt; &nbsp; \"quoted\" 'single'";
    QTest::newRow("links among markup") << "<i>@Anna_Berg</i> #<u>x</u># http://a.example/<b>";
    QTest::newRow("codes that name no emotion") << "[foo] [GOOD] [] [good [ good ] [<b>ok</b>]";
}

// Styled text shows exactly the characters of the text, in the font of the text around: as
// wide as the same text in plain text.
void TestTextLinks::shownAsWritten()
{
    QFETCH(QString, text);
    QQmlEngine engine;
    Browser browser;
    engine.rootContext()->setContextProperty("qt_funcView", &browser);
    QQmlComponent component(&engine);
    // No URL is given: `widthsPage` loads no pictures or scripts.
    component.setData(widthsPage, QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    // Both labels follow `shown` through their bindings; the styled one gets its text through
    // `qt_funcView.linkedText`.
    page->setProperty("shown", text);
    const qreal plain = page->property("plainWidth").toReal();
    // A width over 100 px shows the plain text was laid out at all.
    QVERIFY(plain > 100);
    // Links use the same font, so only markup that reached the label could move the width by 1 px
    // or more; the message prints the generated markup.
    QVERIFY2(qAbs(page->property("styledWidth").toReal() - plain) < 1.0,
             qPrintable(QString("styled %1, plain %2: %3")
                                .arg(page->property("styledWidth").toReal())
                                .arg(plain)
                                .arg(TextLinks::richText(text))));
}

// `pushed` lists each pushed page as its file name and properties, as the tapping page's stack
// records them; `browsed` lists the addresses `Browser` received.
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
    // The trailing full stop is left out, and `%41` stays as written in the address that is
    // opened.
    QTest::newRow("an address opens the browser")
            << "read http://example.com/a?b=1&c=%41." << QStringList()
            << QStringList{"http://example.com/a?b=1&c=%41"};
    QTest::newRow("all three, in order")
            << "@Anna_Berg #x# https://kelo.example/p"
            << QStringList{"ProfilePage.qml userName=Anna_Berg", "TopicPage.qml topic=x"}
            << QStringList{"https://kelo.example/p"};
    QTest::newRow("an address with an apostrophe opens whole")
            << "http://a.example/it's" << QStringList() << QStringList{"http://a.example/it%27s"};
    // Anchors written in the text are escaped, so the label shows no link there and nothing opens.
    QTest::newRow("a script link in the text opens nothing")
            << "<a href=\"javascript:alert(1)\">tap</a> <a href='javascript:x'>me</a>"
            << QStringList() << QStringList();
    QTest::newRow("links beside emotions")
            << "[good]@Anna_Berg[haha] #x#[ok] http://a.example/p [good]"
            << QStringList{"ProfilePage.qml userName=Anna_Berg", "TopicPage.qml topic=x"}
            << QStringList{"http://a.example/p"};
    // After an override, the links sit inside `fsi`…`pdi`, and tapping still opens both.
    QTest::newRow("links after an override")
            << rlo + "@Anna_Berg http://a.example/p"
            << QStringList{"ProfilePage.qml userName=Anna_Berg"} << QStringList{"http://a.example/p"};
}

void TestTextLinks::tapOpens()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pushed);
    QFETCH(QStringList, browsed);

    // `tapAll` scans the label from left to right at mid-height in 2 px steps and opens each link
    // when the link under the point changes, so the expectations list links in the text's order.
    openOnTappingPage("tapAll", text, pushed, browsed);
}

void TestTextLinks::onlyOwnLinksOpen_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("pushed");
    QTest::addColumn<QStringList>("browsed");

    QTest::newRow("user") << "user:Anna_Berg" << QStringList{"ProfilePage.qml userName=Anna_Berg"}
                          << QStringList();
    QTest::newRow("topic") << "topic:a%20b" << QStringList{"TopicPage.qml topic=a b"}
                           << QStringList();
    QTest::newRow("http") << "http://a.example/" << QStringList() << QStringList{"http://a.example/"};
    QTest::newRow("https") << "https://a.example/" << QStringList()
                           << QStringList{"https://a.example/"};
    // Other schemes, a change of case, a leading space, a near miss of http and a link with no
    // characters must all open nothing; the last one gets the row name "empty".
    for (const char *other : {"javascript:alert(1)", "JavaScript:alert(1)", "file:///etc/passwd",
                              "data:text/html,<b>x</b>", "ftp://a.example/", "tel:123",
                              " http://a.example/", "httpx://a.example/", "mailto:a@example.com",
                              "users:x", ""})
        QTest::newRow(other[0] ? other : "empty") << other << QStringList() << QStringList();
}

// A tapped link opens only the client's own kinds: a profile, a topic, a web page.
void TestTextLinks::onlyOwnLinksOpen()
{
    QFETCH(QString, link);
    QFETCH(QStringList, pushed);
    QFETCH(QStringList, browsed);

    // `open` hands the link straight to `Links.open` with no label in between, so links that no
    // text would produce can be tried.
    openOnTappingPage("open", link, pushed, browsed);
}

void TestTextLinks::openOnTappingPage(const char *function, const QString &argument,
                                      const QStringList &pushed, const QStringList &browsed)
{
    // A fresh engine and `Browser` per call keep the pages and addresses of one row out of the
    // next.
    QQmlEngine engine;
    Browser browser;
    engine.rootContext()->setContextProperty("qt_funcView", &browser);
    QQmlComponent component(&engine);
    // `%1` in `tappingPage` becomes `pages()`, so the page imports the real `Links.js` and its
    // label resolves sources in that folder.
    component.setData(QString::fromLatin1(tappingPage).arg(pages()).toUtf8(), QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));

    // QML functions take untyped parameters, so the argument goes as a `QVariant`; `invokeMethod`
    // returns false if the function is missing.
    QVERIFY(QMetaObject::invokeMethod(page.get(), function, Q_ARG(QVariant, argument)));
    // `pushed` is the page's JavaScript array, read back as a `QStringList`.
    QCOMPARE(page->property("pushed").toStringList(), pushed);
    QCOMPARE(browser.opened, browsed);
}

// Each row gives a text, its topic as typed and the href the topic's link carries.
void TestTextLinks::topicStaysOnOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("link");

    QTest::newRow("chinese") << QString::fromUtf8("我们今天一起学习 #编程# 好吗")
                             << QString::fromUtf8("#编程#") << "topic:%E7%BC%96%E7%A8%8B";
    // With no spaces around the topic, a break can come only outside it, not between its
    // characters.
    QTest::newRow("chinese without spaces") << QString::fromUtf8("我们今天一起学习#编程#好吗")
                                            << QString::fromUtf8("#编程#") << "topic:%E7%BC%96%E7%A8%8B";
    // The space inside this topic is written as `&nbsp;`, so it offers no break.
    QTest::newRow("words with a space") << "read this about #Spring Festival# today"
                                        << "#Spring Festival#" << "topic:Spring%20Festival";
}

// At every width the topic fits in, it shows on one line: the line breaks around it.
void TestTextLinks::topicStaysOnOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, topic);
    QFETCH(QString, link);
    QQmlEngine engine;
    Browser browser;
    engine.rootContext()->setContextProperty("qt_funcView", &browser);
    QQmlComponent component(&engine);
    component.setData(wrappedPage, QUrl());
    std::unique_ptr<QObject> page(component.create());
    QVERIFY2(page, qPrintable(component.errorString()));
    page->setProperty("shown", text);

    // `widthOf` measures the topic as plain text at 20 px, the width one line needs to hold it.
    QVariant topicWidth;
    QVERIFY(QMetaObject::invokeMethod(page.get(), "widthOf", Q_RETURN_ARG(QVariant, topicWidth),
                                      Q_ARG(QVariant, topic)));
    const qreal full = page->property("fullWidth").toReal();
    // The topic must be wide enough to measure and narrower than the whole text, or the loop below
    // would try no width.
    QVERIFY(topicWidth.toReal() > 10 && full > topicWidth.toReal());
    // Starts 2 px above the topic's width rounded up and steps by 3 px below the full width: a
    // 40.3 px topic is tried at 43, 46, 49 px and on.
    for (int width = qCeil(topicWidth.toReal()) + 2; width < full; width += 3) {
        QVariant lines;
        QVERIFY(QMetaObject::invokeMethod(page.get(), "linesShowing", Q_RETURN_ARG(QVariant, lines),
                                          Q_ARG(QVariant, width), Q_ARG(QVariant, link)));
        // `linesShowing` counts the lines on which some pixel at mid-height hits the link; two or
        // more means the topic was split, zero that it was not found.
        QVERIFY2(lines.toInt() == 1, qPrintable(QString("at %1 px the topic shows on %2 lines")
                                                        .arg(width).arg(lines.toInt())));
    }
}

// `QTEST_MAIN` creates the application object and runs every test slot; the moc include supplies
// the meta-objects of the `Q_OBJECT` classes declared in this file.
QTEST_MAIN(TestTextLinks)
#include "tst_textlinks.moc"
