#include "emotionnames.h"
#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "pagesteps.h"
#include "standinclient.h"
#include "testhttpserver.h"

#include <QAbstractItemModel>
#include <QHostAddress>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

// Texts from the service and from other users with markup in them, a picture to fetch, a
// script link, a right-to-left override or a megabyte of words, on the real pages with the real
// models: no page takes them for markup, no picture named in them is fetched, nothing a text
// opens turns the pages' own words around, and nothing breaks.
class TestServiceText : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void anotherUsersTextsAreText();
    void everyPageShowsServiceTextAsText_data();
    void everyPageShowsServiceTextAsText();

private:
    StandinProcess m_standin;
};

namespace {

constexpr int timeout = 30000;

using PageSteps::findShown;
using PageSteps::logIn;
using PageSteps::published;
using PageSteps::shownOfType;
using PageSteps::tap;
using PageSteps::waitForShown;

// What the service sends for people to read, by element; the place's parts only inside a place
// of the geocoder (a user's province and city are codes).
const QStringList readTexts{"text", "screen_name", "name", "location", "description", "a",
                            "hotword", "query", "sender_screen_name", "recipient_screen_name"};
const QStringList placeTexts{"country", "province", "city", "district"};

// Stands between the client and the stand-in: forwards every request as it came and puts a
// hostile text in front of every text of the replies that people read.
class HostileService
{
public:
    explicit HostileService(quint16 standinPort)
        : m_standinPort(standinPort)
    {
        m_http.setHandler([this](const TestHttpServer::Request &request) { return forward(request); });
    }

    QString baseUrl() const { return m_http.baseUrl(); }
    // The text put in front; with onceEachReply only the first text of each reply gets it.
    void setHostile(const QString &text, bool onceEachReply)
    {
        m_hostile = text;
        m_once = onceEachReply;
    }

private:
    TestHttpServer::Response forward(const TestHttpServer::Request &request) const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_standinPort);
        if (!socket.waitForConnected(timeout))
            return {502, "stand-in unreachable", "text/plain"};
        QByteArray out = request.method + ' ' + request.target + " HTTP/1.1\r\n";
        for (auto header = request.headers.cbegin(); header != request.headers.cend(); ++header) {
            if (header.key() != "connection" && header.key() != "content-length"
                && header.key() != "accept-encoding")
                out += header.key() + ": " + header.value() + "\r\n";
        }
        out += "Content-Length: " + QByteArray::number(request.body.size())
            + "\r\nConnection: close\r\n\r\n" + request.body;
        socket.write(out);
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(timeout))
            answer += socket.readAll();
        answer += socket.readAll();

        const int headerEnd = answer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return {502, "no answer from the stand-in", "text/plain"};
        TestHttpServer::Response response;
        const QList<QByteArray> lines = answer.left(headerEnd).split('\n');
        response.status = lines.first().split(' ').value(1).toInt();
        response.contentType.clear();
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("content-type:"))
                response.contentType = line.mid(line.indexOf(':') + 1).trimmed();
        }
        response.body = answer.mid(headerEnd + 4);
        if (response.contentType.contains("xml"))
            response.body = poisoned(response.body);
        return response;
    }

    QByteArray poisoned(const QByteArray &document) const
    {
        QXmlStreamReader reader(document);
        reader.setNamespaceProcessing(false);
        QByteArray out;
        QXmlStreamWriter writer(&out);
        QStringList open;
        QString text;
        bool done = false;
        const auto readable = [&open](const QString &name) {
            return readTexts.contains(name)
                || (placeTexts.contains(name) && open.size() > 1 && open.at(open.size() - 2) == "place");
        };
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                open.append(reader.name().toString());
                text.clear();
                writer.writeCurrentToken(reader);
            } else if (reader.isCharacters() && !open.isEmpty() && readable(open.last())) {
                text += reader.text();
            } else if (reader.isEndElement()) {
                if (readable(open.last())) {
                    writer.writeCharacters(done ? text : m_hostile + text);
                    done = m_once;
                }
                open.removeLast();
                writer.writeCurrentToken(reader);
            } else if (!reader.hasError()) {
                writer.writeCurrentToken(reader);
            }
        }
        return reader.hasError() ? document : out;
    }

    quint16 m_standinPort;
    TestHttpServer m_http;
    QString m_hostile;
    bool m_once = false;
};

// --- Finding and driving the pages -----------------------------------------------------------

// A dialog or menu of that name once it shows (popups are objects of the pages, not items).
QObject *waitForPopup(QQuickView *view, const QString &name)
{
    QObject *popup = nullptr;
    const auto shown = [&] {
        for (QObject *found : view->rootObject()->findChildren<QObject *>(name)) {
            if (found->property("visible").toBool())
                popup = found;
        }
        return popup != nullptr;
    };
    if (!QTest::qWaitFor(shown, timeout))
        qWarning() << "no shown popup" << name;
    return popup;
}

// Runs script in the scope of object (the page stack by default, which the script calls
// "stack"); its value.
QVariant evaluate(QQuickView *view, const QString &script, QObject *object = nullptr)
{
    if (!object)
        object = view->rootObject()->findChild<QQuickItem *>("pageStack");
    return PageSteps::evaluate(object, script);
}

// Waits until script, run on the object, is true.
bool waitUntil(QQuickView *view, QObject *object, const QString &script)
{
    const bool held = QTest::qWaitFor([&] { return evaluate(view, script, object).toBool(); },
                                      timeout);
    if (!held)
        qWarning() << "still not" << script;
    return held;
}

// Waits until the list page of that name has rows and has stopped fetching.
bool waitForRows(QQuickView *view, const QString &name)
{
    QQuickItem *list = waitForShown(view, name);
    if (list && waitUntil(view, list, "count > 0 && !busy"))
        return true;
    if (list)
        qWarning() << name << evaluate(view, "'rows ' + count + ', busy ' + busy + ', code ' + lastCode", list);
    return false;
}

// Scrolls the list page of that name to the row whose role has the value.
bool showRow(QQuickView *view, const QString &name, const QByteArray &role, const QString &value)
{
    QQuickItem *list = findShown(view, name);
    QQuickItem *rows = list ? list->findChild<QQuickItem *>("listView") : nullptr;
    auto *model = rows ? qobject_cast<QAbstractItemModel *>(rows->property("model").value<QObject *>())
                       : nullptr;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(model->roleNames().key(role)).toString() == value)
            return QMetaObject::invokeMethod(rows, "positionViewAtIndex", Q_ARG(int, row),
                                             Q_ARG(int, 1 /* ListView.Center */));
    }
    return false;
}

void showTab(QQuickView *view, int index)
{
    findShown(view, "mainTabs")->setProperty("currentIndex", index);
}

// --- What the pages show ---------------------------------------------------------------------

// The client's own markup in the texts of LinkedText: its three kinds of link, line breaks, and
// the pictures of its own emotions beside the pages.
const QRegularExpression ownMarkup(
        QStringLiteral("<a href=\"(?:user:|topic:|https?://)[^\"']*\">|</a>|<br>"
                       "|<img src=\"images/emotion_png/(?:%1)\\.png\" width=\"\\d+\" "
                       "height=\"\\d+\" align=\"middle\">")
                .arg(EmotionNames::ordered().join(QLatin1Char('|'))));

bool takesMarkup(const QQuickItem *item)
{
    return item->property("textFormat").toInt() != 0; // Text.PlainText
}

// Whether a text leaves a writing direction open at its end (an embedding or override not
// ended by PDF, or an isolate not ended by PDI), so that it would turn what follows around.
bool leavesDirectionOpen(const QString &text)
{
    QList<bool> open; // true for an isolate
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u >= 0x202A && u <= 0x202B) || (u >= 0x202D && u <= 0x202E)) {
            open.append(false);
        } else if (u >= 0x2066 && u <= 0x2068) {
            open.append(true);
        } else if (u == 0x202C && !open.isEmpty() && !open.last()) {
            open.removeLast();
        } else if (u == 0x2069 && open.contains(true)) {
            while (!open.takeLast()) {
            }
        }
    }
    return !open.isEmpty();
}

QString described(const QQuickItem *item, const QString &text)
{
    QString shown = text.left(120);
    shown.replace(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")),
                  QStringLiteral("\u00bf"));
    return QStringLiteral("%1 \"%2\" (format %3): %4")
            .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
            .arg(item->property("textFormat").toInt())
            .arg(shown);
}

struct Shown
{
    QStringList faults;
    int literal = 0; // texts that show the marker as written
};

// Every text item of the window, shown or not.
Shown inspect(QQuickView *view, const QString &marker)
{
    Shown shown;
    QList<QQuickItem *> pending{view->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        pending.append(item->childItems());
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextEdit"))
            continue;
        const QString text = item->property("text").toString();
        if (takesMarkup(item)) {
            QString rest = text;
            rest.remove(ownMarkup);
            if (rest.contains(QLatin1Char('<')))
                shown.faults.append("markup runs in " + described(item, text));
            if (!marker.isEmpty() && text.contains(marker.toHtmlEscaped()))
                ++shown.literal;
        } else if (!marker.isEmpty() && text.contains(marker)) {
            ++shown.literal;
        }
        if (leavesDirectionOpen(text))
            shown.faults.append("a direction stays open in " + described(item, text));
    }
    return shown;
}

// Checks the window after a step of the walk: no text takes the marker for markup, and (when
// asked) some text shows it as written.
#define CHECK_SHOWN(view, step, marker, mustShow)                                                  \
    do {                                                                                           \
        const Shown shown = inspect(view, marker);                                                 \
        QVERIFY2(shown.faults.isEmpty(), qPrintable(QString(step) + ": " + shown.faults.join("\n"))); \
        if (mustShow)                                                                              \
            QVERIFY2(shown.literal > 0, qPrintable(QString(step) + ": the text is not shown"));    \
    } while (false)

// Waits until every picture the pages asked for so far has been asked for: a picture asked for
// now through the same engine arrives after them.
bool picturesAskedFor(QQuickView *view, const QUrl &base)
{
    static int round = 0;
    const QString userId = published(view, "loginModel")->property("userID").toString();
    QQmlComponent component(view->engine());
    component.setData(QStringLiteral("import QtQuick 2.15\nImage { source: \"%1/images/avatar/"
                                      "%2.png?round=%3\" }")
                              .arg(base.toString(), userId)
                              .arg(++round)
                              .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> image(component.create(view->rootContext()));
    return image && QTest::qWaitFor([&] { return image->property("status").toInt() != 2; }, timeout);
}

// The stand-in's request log since it was last emptied.
QByteArray requestLog(const QUrl &base)
{
    StandinClient admin(base);
    return admin.admin("GET", "/_admin/log").body;
}

} // namespace

void TestServiceText::initTestCase()
{
    qputenv("QT_QUICK_BACKEND", "software"); // no OpenGL on the offscreen platform
    QVERIFY2(m_standin.start(), qPrintable(m_standin.errorText()));
}

// A user posts, comments and writes a message with markup and a picture in the text and takes
// a screen name with markup; another user reads them on the pages. The service keeps the texts
// as written, and the pages show them so.
void TestServiceText::anotherUsersTextsAreText()
{
    const QUrl base = m_standin.baseUrl();
    const QString tracker = QStringLiteral("http://127.0.0.1:%1/tracker.png?who=zhang").arg(m_standin.port());
    const QString text = "<b>bold</b> <img src=\"" + tracker + "\">";

    StandinClient zhang(base);
    QVERIFY(zhang.login("zhang", "zhang2010"));
    StandinClient lili(base);
    QVERIFY(lili.login("lili", "lili2010"));
    zhang.post("/friendships/create.xml", {{"user_id", lili.userId()}});
    StandinNode reply;
    QVERIFY(StandinNode::parse(zhang.get("/statuses/user_timeline.xml", {{"user_id", zhang.userId()}},
                                         StandinClient::UrlFormValues).body,
                               &reply));
    const QString zhangsPost = reply.child("status") ? reply.child("status")->value("id") : QString();
    QVERIFY(!zhangsPost.isEmpty());

    const auto write = [&lili](const QString &path, StandinClient::Items items) {
        items.last().second = StandinClient::preEncoded(items.last().second);
        return lili.post(path, items, StandinClient::UrlFormValues).status;
    };
    QCOMPARE(write("/account/update_profile.xml", {{"name", "<b>Lili</b>"}}), 200);
    QCOMPARE(write("/statuses/update.xml", {{"status", text}}), 200);
    QCOMPARE(write("/statuses/comment.xml", {{"id", zhangsPost}, {"comment", text}}), 200);
    QCOMPARE(write("/direct_messages/new.xml", {{"id", zhang.userId()}, {"text", text}}), 200);
    // The service keeps the text as written.
    QVERIFY(StandinNode::parse(zhang.get("/statuses/user_timeline.xml", {{"user_id", lili.userId()}},
                                         StandinClient::UrlFormValues).body,
                               &reply));
    QCOMPARE(reply.value("status/text"), text);
    QCOMPARE(reply.value("status/user/screen_name"), QString("<b>Lili</b>"));
    lili.admin("DELETE", "/_admin/log");

    qputenv("KELOTUVO_API_BASE", base.toString().toUtf8());
    qputenv("KELOTUVO_GEO_BASE", base.toString().toUtf8());
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(logIn(view, "zhang", "zhang2010"));
    CHECK_SHOWN(view, "home", "<b>bold</b>", true);

    // The people zhang follows, each with the latest post.
    QVERIFY(evaluate(view, QStringLiteral("stack.push(Qt.resolvedUrl('PeopleListPage.qml'), "
                                          "{stackView: stack, userId: '%1', userName: 'zhang'})")
                                   .arg(zhang.userId()))
                    .isValid());
    QVERIFY(waitForRows(view, "peopleList"));
    QVERIFY(showRow(view, "peopleList", "senderName", "<b>Lili</b>"));
    CHECK_SHOWN(view, "following", "<b>bold</b>", true);
    CHECK_SHOWN(view, "following", "<b>Lili</b>", true);
    evaluate(view, "stack.pop()");

    showTab(view, 2);
    QVERIFY(waitForRows(view, "commentsToMeList"));
    CHECK_SHOWN(view, "comments", "<b>Lili</b>", true);
    showTab(view, 3);
    QVERIFY(waitForRows(view, "messageList"));
    QVERIFY(tap(view, "messageRow"));
    CHECK_SHOWN(view, "messages", "<b>Lili</b>", true);

    QVERIFY(picturesAskedFor(view, base));
    QVERIFY2(!requestLog(base).contains("/tracker.png"), requestLog(base).constData());
}

void TestServiceText::everyPageShowsServiceTextAsText_data()
{
    QTest::addColumn<QString>("hostile");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("onceEachReply");

    const QString tracker = QStringLiteral("http://127.0.0.1:%1/tracker.png?who=anna").arg(m_standin.port());
    QTest::newRow("bold") << "<b>bold</b> " << "<b>bold</b>" << false;
    QTest::newRow("picture") << "<img src=" + tracker + "> " << "<img src=" << false;
    QTest::newRow("quoted picture") << "<img src=\"" + tracker + "\" width=\"90\"> " << "<img src=" << false;
    QTest::newRow("emotions beside a picture")
            << "[good][foo] <img src=\"" + tracker + "\" width=\"90\">[ok] " << "<img src=" << false;
    QTest::newRow("script link") << "<a href=\"javascript:alert(1)\">tap</a> "
                                 << "<a href=\"javascript:alert(1)\">" << false;
    QTest::newRow("entities") << "&lt;i&gt; &amp; \"quoted\" " << "&lt;i&gt; &amp;" << false;
    QTest::newRow("right-to-left override") << QString(QChar(0x202E)) + "gnp.exe "
                                            << QString(QChar(0x202E)) + "gnp.exe" << false;
    QString megabyte;
    while (megabyte.size() < 1024 * 1024)
        megabyte += QStringLiteral("<b>long</b> words <img src=%1> ").arg(tracker);
    QTest::newRow("1 MB") << megabyte << QString() << true;
}

// The pages of a user who reads what the service sends, every text of it hostile.
void TestServiceText::everyPageShowsServiceTextAsText()
{
    QFETCH(QString, hostile);
    QFETCH(QString, marker);
    QFETCH(bool, onceEachReply);
    const QUrl base = m_standin.baseUrl();
    HostileService service(m_standin.port());
    service.setHostile(hostile, onceEachReply);
    qputenv("KELOTUVO_API_BASE", service.baseUrl().toUtf8());
    qputenv("KELOTUVO_GEO_BASE", service.baseUrl().toUtf8());
    StandinClient(base).admin("DELETE", "/_admin/log");
    const bool mustShow = !marker.isEmpty();

    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // The accounts stored on this device, under the names they had when they logged in.
    QVERIFY(waitForShown(view, "loginButton"));
    CHECK_SHOWN(view, "login", marker, false);
    QVERIFY(logIn(view, "anna", "anna2010"));
    CHECK_SHOWN(view, "home", marker, mustShow);

    // What can be done with a post: the comment composer with the post answered, and the
    // question before a deletion.
    QVERIFY(tap(view, "postActions"));
    QVERIFY(tap(view, "commentAction"));
    QVERIFY(waitForShown(view, "composePage"));
    CHECK_SHOWN(view, "comment composer", marker, mustShow);
    evaluate(view, "stack.pop()");
    QList<QQuickItem *> actions = shownOfType(view, "PostActions");
    QVERIFY(!actions.isEmpty());
    QVERIFY(QMetaObject::invokeMethod(actions.first(), "askToDelete"));
    QObject *question = waitForPopup(view, "deleteDialog");
    QVERIFY(question);
    CHECK_SHOWN(view, "delete question", marker, mustShow);
    QMetaObject::invokeMethod(question, "close");

    // A repost with its comments on the detail page.
    auto *home = qobject_cast<QAbstractItemModel *>(published(view, "firstPageModel"));
    const int forwardRole = home->roleNames().key("forwardcontent");
    const int idRole = home->roleNames().key("statusId");
    QString repost;
    for (int row = 0; row < home->rowCount() && repost.isEmpty(); ++row) {
        if (!home->index(row, 0).data(forwardRole).toString().isEmpty())
            repost = home->index(row, 0).data(idRole).toString();
    }
    QVERIFY(!repost.isEmpty());
    QObject *detail = qvariant_cast<QObject *>(evaluate(
            view, QStringLiteral("stack.push(Qt.resolvedUrl('DetailPage.qml'), "
                                 "{stackView: stack, statusId: '%1'})").arg(repost)));
    QVERIFY(detail);
    QVERIFY(waitForShown(view, "postCard"));
    QVERIFY(waitUntil(view, findShown(view, "commentList"), "!busy"));
    CHECK_SHOWN(view, "detail", marker, mustShow);
    evaluate(view, "stack.pop()");

    showTab(view, 1);
    QVERIFY(waitForRows(view, "mentionsList"));
    CHECK_SHOWN(view, "mentions", marker, mustShow);
    showTab(view, 2);
    QVERIFY(waitForRows(view, "commentsToMeList"));
    CHECK_SHOWN(view, "comments", marker, mustShow);

    // Messages: the list, what a tap offers, the question before a deletion, the writer.
    showTab(view, 3);
    QVERIFY(waitForRows(view, "messageList"));
    QVERIFY(tap(view, "messageRow"));
    QVERIFY(waitForShown(view, "answerItem"));
    CHECK_SHOWN(view, "message actions", marker, mustShow);
    QVERIFY(tap(view, "deleteItem"));
    question = waitForPopup(view, "deleteConfirmation");
    QVERIFY(question);
    CHECK_SHOWN(view, "message delete question", marker, mustShow);
    QMetaObject::invokeMethod(question, "reject");
    QVERIFY(tap(view, "messageRow"));
    QVERIFY(tap(view, "answerItem"));
    QObject *writer = waitForPopup(view, "writeMessageDialog");
    QVERIFY(writer);
    CHECK_SHOWN(view, "message writer", marker, mustShow);
    QMetaObject::invokeMethod(writer, "close");

    // Another user's profile, the people on both sides of it and the user's posts.
    QObject *profile = qvariant_cast<QObject *>(evaluate(
            view, "stack.push(Qt.resolvedUrl('ProfilePage.qml'), {stackView: stack, "
                  "userId: String(messageCenterModel.getSenderIdbyIndex(0))})"));
    QVERIFY(profile);
    QVERIFY(waitUntil(view, profile, "person.nick.length > 0 && !person.busy"));
    CHECK_SHOWN(view, "profile", marker, mustShow);
    for (const char *count : {"followersCount", "followingCount"}) {
        QVERIFY(tap(view, count));
        QVERIFY(waitForRows(view, "peopleList"));
        CHECK_SHOWN(view, count, marker, mustShow);
        evaluate(view, "stack.pop()");
        QTRY_VERIFY_WITH_TIMEOUT(!findShown(view, "peopleList"), timeout);
    }
    QVERIFY(tap(view, "postsCount"));
    QVERIFY(waitForRows(view, "userPostsList"));
    CHECK_SHOWN(view, "posts of a user", marker, mustShow);
    evaluate(view, "stack.pop(null)");

    showTab(view, 4);
    QQuickItem *own = waitForShown(view, "myProfilePage");
    QVERIFY(own && waitUntil(view, own, "person.nick.length > 0 && !person.busy"));
    CHECK_SHOWN(view, "own profile", marker, mustShow);
    showTab(view, 0);

    // Search: people, posts and topics, and a topic's page.
    QVERIFY(evaluate(view, "stack.push(Qt.resolvedUrl('SearchPage.qml'), {stackView: stack})").isValid());
    QQuickItem *field = waitForShown(view, "searchField");
    QVERIFY(field);
    field->setProperty("text", "a");
    QVERIFY(tap(view, "searchGo"));
    QVERIFY(waitForRows(view, "peopleList"));
    CHECK_SHOWN(view, "people found", marker, mustShow);
    findShown(view, "searchKinds")->setProperty("currentIndex", 1);
    QVERIFY(waitForRows(view, "postsList"));
    CHECK_SHOWN(view, "posts found", marker, mustShow);
    findShown(view, "searchKinds")->setProperty("currentIndex", 2);
    QVERIFY(waitForRows(view, "hotTopicList"));
    QVERIFY(waitForRows(view, "followedTopicList"));
    CHECK_SHOWN(view, "topics", marker, mustShow);
    const QList<QQuickItem *> topics = shownOfType(view, "TopicDelegate");
    QVERIFY(!topics.isEmpty());
    QVERIFY(QMetaObject::invokeMethod(topics.first(), "clicked"));
    QQuickItem *topic = waitForShown(view, "topicList");
    QVERIFY(topic && waitUntil(view, topic, "!busy"));
    CHECK_SHOWN(view, "topic", marker, mustShow);
    evaluate(view, "stack.pop(null)");

    // The stored account, and the question before removing it.
    QVERIFY(tap(view, "moreButton"));
    QVERIFY(tap(view, "accountsItem"));
    QQuickItem *accounts = waitForShown(view, "storedAccounts");
    QVERIFY(accounts && waitUntil(view, accounts, "count > 0"));
    QVERIFY(tap(view, "removeAccount0"));
    question = waitForPopup(view, "confirmRemove");
    QVERIFY(question);
    CHECK_SHOWN(view, "accounts", marker, mustShow);
    QMetaObject::invokeMethod(question, "reject");
    evaluate(view, "stack.pop(null)");

    // A new post with the place the geocoder names.
    QVERIFY(evaluate(view, "stack.push(Qt.resolvedUrl('ComposePage.qml'), {stackView: stack})").isValid());
    QVERIFY(tap(view, "placeButton"));
    QVERIFY(tap(view, "lookUpPlace"));
    QQuickItem *place = waitForShown(view, "placeName");
    QVERIFY(place && waitUntil(view, place, "text.length > 2"));
    CHECK_SHOWN(view, "place", marker, mustShow);
    QVERIFY(tap(view, "removePlace"));
    evaluate(view, "stack.pop(null)");

    QVERIFY(picturesAskedFor(view, base));
    const QByteArray log = requestLog(base);
    QVERIFY2(!log.contains("/tracker.png"), log.constData());
}

QTEST_MAIN(TestServiceText)
#include "tst_servicetext.moc"
