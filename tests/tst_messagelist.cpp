/*
 * Tests the direct-message list model in two ways. Paging goes through a TestHttpServer that
 * serves total messages in pages worked out by FeedXml::pageIds, and a failure can be injected for
 * a given request number. Sending and deleting go through a StandinProcess service reached by real
 * logins. The model keeps at most fifty rows and parks the ten newest in ListStore when another
 * page arrives from below, and a page up then restores them without a request. page() runs one
 * call and collects its getMessageFinished codes, and ids() reads the message numbers back from
 * the rows' text.
 */
#include "feedxml.h"
#include "kelotuvomessagelistmodel.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "standinclient.h"
#include "testhttpserver.h"

#include <QAbstractItemModelTester>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The direct messages: the paging window in blocks of ten against a small test service, and
// sending and deleting against the stand-in service.

using Request = TestHttpServer::Request;
using Response = TestHttpServer::Response;

namespace {

// Messages numbered from total (the newest) down to 1, sent by user 50 + id ("sender N").
QByteArray messages(const QList<qint64> &ids)
{
    // Odd ids are verified and even ones are not; id 1000, for example, is sent by user 1050,
    // unverified, as "sender 1000".
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><direct_messages>";
    for (qint64 id : ids) {
        const QByteArray n = QByteArray::number(id);
        const QByteArray sender = QByteArray::number(50 + id);
        body += "<direct_message><id>" + n + "</id><text>message " + n + "</text>"
                "<sender_id>" + sender + "</sender_id><recipient_id>1</recipient_id>"
                "<created_at>Wed Mar 30 12:34:56 +0800 2011</created_at>"
                "<sender_screen_name>sender " + n + "</sender_screen_name>"
                "<recipient_screen_name>me</recipient_screen_name>"
                "<sender><id>" + sender + "</id><screen_name>sender " + n + "</screen_name>"
                "<profile_image_url>http://pics.example/" + sender + ".png</profile_image_url>"
                "<verified>" + (id % 2 ? "true" : "false") + "</verified></sender>"
                "<recipient><id>1</id><screen_name>me</screen_name></recipient>"
                "</direct_message>";
    }
    return body + "</direct_messages>";
}

// The paging directions as the numbers getMessageInfo() takes.
enum Type { Refresh = 0, Up = 1, Down = 2 };

} // namespace

class TestMessageList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowInBlocksOfTen();
    void failedPageKeepsRowsAndParked_data();
    void failedPageKeepsRowsAndParked();
    void emptyRefreshEndsBothWays();
    void rolesAndAccessors();
    void sendAndDeleteThroughTheService();
    void unreadableSendOrDeleteIs400_data();
    void unreadableSendOrDeleteIs400();

private:
    // One paging call; returns the codes it announced once its answer came.
    QList<int> page(int type);
    QList<qint64> ids() const;
    QList<Request> listRequests() const;
    // Points the facade at the stand-in and logs in.
    void useStandin(const QString &user, const QString &password);

    std::unique_ptr<TestHttpServer> server;
    QMap<int, Response> failures; // by the number of the list request, from 1
    // How many messages the paging server holds; reset by each init().
    int total = 1000;
    StandinProcess standin;
    std::unique_ptr<KeloTuvoMessageListModel> model;
};

void TestMessageList::initTestCase()
{
    // Opens the SQLite database that the list store parks rows in, once for the whole run.
    ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
}

void TestMessageList::init()
{
    total = 1000;
    failures.clear();
    server = std::make_unique<TestHttpServer>();
    server->setHandler([this](const Request &request) {
        if (request.path() != "/direct_messages.xml")
            return Response{404, FeedXml::error(40400)};
        // The request being answered is already recorded, so this count is its own number from 1,
        // the key used by failures.
        const int number = listRequests().size();
        if (failures.contains(number))
            return failures.value(number);
        // A missing max_id reads as 0, which is how the first page is asked for.
        const QList<qint64> page = FeedXml::pageIds(
                total, FeedXml::queryValue(request, "count").toInt(),
                FeedXml::queryValue(request, "page").toInt(),
                FeedXml::queryValue(request, "max_id").toLongLong());
        return Response{200, messages(page)};
    });
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    model = std::make_unique<KeloTuvoMessageListModel>(KeloTuvoModel::GetInstance(),
                                                       ListStore::GetInstance());
    // The tester is parented to the model, so it is deleted with it.
    new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 model.get());
}

void TestMessageList::cleanup()
{
    model.reset();
    ListStore::GetInstance()->deleteMessageListTable();
    delete KeloTuvoModel::GetInstance();
    server.reset();
}

QList<int> TestMessageList::page(int type)
{
    QSignalSpy finished(model.get(), &KeloTuvoMessageListModel::getMessageFinished);
    model->getMessageInfo(type);
    // If getMessageInfo() emitted nothing at once, the call sent nothing and no wait is made;
    // otherwise it waits up to ten seconds for the second code.
    const bool answered = finished.isEmpty()
            || QTest::qWaitFor([&] { return finished.size() >= 2; }, 10000);
    QList<int> codes;
    for (const QList<QVariant> &args : finished)
        codes.append(args.first().toInt());
    // A trailing 0 marks a call that got no answer or left the model busy, so comparisons against
    // {-1, 200} fail.
    if (!answered || model->busy())
        codes << 0;
    return codes;
}

QList<qint64> TestMessageList::ids() const
{
    QList<qint64> found;
    for (int row = 0; row < model->rowCount(); ++row)
        found.append(model->data(model->index(row, 0), KeloTuvoMessageListModel::ShortTextRole)
                             .toString().section(' ', 1).toLongLong());
    return found;
}

QList<Request> TestMessageList::listRequests() const
{
    QList<Request> found;
    for (const Request &request : server->requests) {
        if (request.path() == "/direct_messages.xml")
            found.append(request);
    }
    return found;
}

// Inclusive descending range; downFrom(1000, 991) is the ten ids from 1000 down to 991.
static QList<qint64> downFrom(qint64 first, qint64 last)
{
    QList<qint64> list;
    for (qint64 id = first; id >= last; --id)
        list.append(id);
    return list;
}

void TestMessageList::windowInBlocksOfTen()
{
    QSignalSpy unread(model.get(), &KeloTuvoMessageListModel::clearUnread);
    QCOMPARE(page(Refresh), QList<int>({-1, 200}));
    QCOMPARE(ids(), downFrom(1000, 991));
    const Request first = listRequests().last();
    QCOMPARE(FeedXml::queryValue(first, "page"), QByteArray("1"));
    QCOMPARE(FeedXml::queryValue(first, "count"), QByteArray("10"));
    QCOMPARE(FeedXml::queryValue(first, "max_id"), QByteArray());
    QCOMPARE(unread.count(), 1);
    // After a refresh, clearUnread carries 3, the messages type.
    QCOMPARE(unread.first().first().toInt(), 3);

    for (int n = 0; n < 4; ++n)
        QCOMPARE(page(Down), QList<int>({-1, 200}));
    // The fourth request down asks from 960, one below the oldest row then held, 961.
    QCOMPARE(FeedXml::queryValue(listRequests().last(), "max_id"), QByteArray("960"));
    QCOMPARE(model->rowCount(), 50);
    QVERIFY(!model->isReadingDB());
    // The fifth page passes 50 rows: the ten newest are parked.
    QCOMPARE(page(Down), QList<int>({-1, 200}));
    // Fifty rows, 990 down to 941, with 1000 to 991 parked.
    QCOMPARE(ids(), downFrom(990, 941));
    QCOMPARE(ListStore::GetInstance()->getMessagePageCount(), 10);
    QVERIFY(model->isReadingDB());

    // Up brings exactly those ten back without a request and drops the ten oldest.
    const int requests = listRequests().size();
    QCOMPARE(page(Up), QList<int>({-1, 200}));
    QCOMPARE(listRequests().size(), requests);
    QCOMPARE(ids(), downFrom(1000, 951));
    QVERIFY(!model->isReadingDB());
    // Bringing the parked rows back does not clear unread again.
    QCOMPARE(unread.count(), 1);

    // Nothing parked: up refreshes.
    QCOMPARE(page(Up), QList<int>({-1, 200}));
    // With nothing parked, up asks for page 1 again.
    QCOMPARE(FeedXml::queryValue(listRequests().last(), "page"), QByteArray("1"));
    QCOMPARE(ids(), downFrom(1000, 991));
}

void TestMessageList::failedPageKeepsRowsAndParked_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("ends");
    // An empty 500 and a non-XML body report their status or -1 and leave paging open; error 40018
    // reports its code and marks the bottom, so the next Down sends nothing.
    QTest::newRow("server error") << 500 << QByteArray() << 500 << false;
    QTest::newRow("not xml") << 200 << QByteArray("not a document") << -1 << false;
    QTest::newRow("40018") << 400 << FeedXml::error(40018) << 40018 << true;
}

void TestMessageList::failedPageKeepsRowsAndParked()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, code);
    QFETCH(bool, ends);
    // A refresh and five pages down reach the parked state of fifty rows plus ten parked.
    for (int type : {Refresh, Down, Down, Down, Down, Down})
        page(type);
    QCOMPARE(ListStore::GetInstance()->getMessagePageCount(), 10);

    QSignalSpy unread(model.get(), &KeloTuvoMessageListModel::clearUnread);
    for (int type : {Down, Refresh}) {
        // Makes the very next list request fail.
        failures.insert(listRequests().size() + 1, Response{status, body});
        // A failed Down and a failed Refresh both keep the fifty rows and the parked page.
        QCOMPARE(page(type), QList<int>({-1, code}));
        QCOMPARE(ids(), downFrom(990, 941));
        QCOMPARE(ListStore::GetInstance()->getMessagePageCount(), 10);
    }
    // No failed refresh clears unread.
    QCOMPARE(unread.count(), 0);

    const int requests = listRequests().size();
    page(Down);
    QCOMPARE(listRequests().size(), ends ? requests : requests + 1);
}

void TestMessageList::emptyRefreshEndsBothWays()
{
    page(Refresh);
    // From here the server holds no messages, so the next refresh comes back empty.
    total = 0;
    QSignalSpy unread(model.get(), &KeloTuvoMessageListModel::clearUnread);
    QCOMPARE(page(Refresh), QList<int>({-1, 200}));
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(unread.count(), 1);
    QCOMPARE(page(Down), QList<int>()); // no rows, and the bottom is reached
}

void TestMessageList::rolesAndAccessors()
{
    page(Refresh);
    const QModelIndex first = model->index(0, 0);
    // SenderIdRole gives the sender's screen name, while getSenderIdbyIndex() gives the numeric
    // id, 1050 for message 1000.
    QCOMPARE(model->data(first, KeloTuvoMessageListModel::SenderIdRole).toString(),
             QString("sender 1000"));
    QCOMPARE(model->getSenderIdbyIndex(0), QString("1050"));
    QCOMPARE(model->getSenderNamebyIndex(0), QString("sender 1000"));
    QCOMPARE(model->getSenderImagebyIndex(0), QString("http://pics.example/1050.png"));
    QCOMPARE(model->data(first, KeloTuvoMessageListModel::ImageAddressRole).toString(),
             QString("http://pics.example/1050.png"));
    // created_at is shown as month, day, hours and minutes.
    QCOMPARE(model->getSendTimebyIndex(0), QString("Mar 30 12:34"));
    QCOMPARE(model->data(first, KeloTuvoMessageListModel::DateInfoRole).toString(),
             QString("Mar 30 12:34"));
    QCOMPARE(model->getContentbyIndex(0), QString("message 1000"));
    // Message 1000 is even and unverified; row 1, message 999, is verified.
    QVERIFY(!model->getVipbyIndex(0));
    QVERIFY(model->data(model->index(1, 0), KeloTuvoMessageListModel::IsVipRole).toBool());
    QVERIFY(!model->data(first, 99).isValid());

    // An out-of-range index makes getVipbyIndex() return true and the string getters return empty
    // strings.
    QVERIFY(model->getVipbyIndex(-1));
    QCOMPARE(model->getContentbyIndex(-1), QString(""));
    QCOMPARE(model->getSenderIdbyIndex(10), QString(""));

    QSignalSpy deleting(model.get(), &KeloTuvoMessageListModel::deleteMessageFinished);
    // Out-of-range delete and remove calls change no rows and emit nothing.
    model->deleteTheMessage(10);
    model->removeTheMessage(-1);
    model->removeTheMessage(10);
    QCOMPARE(deleting.count(), 0);
    QCOMPARE(model->rowCount(), 10);
    model->removeTheMessage(3);
    QCOMPARE(model->rowCount(), 9);
    // Rows held 1000 down to 991, so removing row 3 (997) moves 996 into row 3.
    QCOMPARE(model->getContentbyIndex(3), QString("message 996"));
}

void TestMessageList::useStandin(const QString &user, const QString &password)
{
    // port() is 0 until the process is started, so it is started once and kept for the rest of the
    // run.
    if (!standin.port())
        QVERIFY2(standin.start(), qPrintable(standin.errorText()));
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    KeloTuvoModel *facade = KeloTuvoModel::GetInstance();
    QSignalSpy login(facade, &KeloTuvoModel::finishedUserLogin);
    facade->keloTuvoModelLogin(user, password);
    QVERIFY(login.wait(10000));
    QCOMPARE(login.first().first().toInt(), 200);
}

void TestMessageList::sendAndDeleteThroughTheService()
{
    useStandin("wei", "wei2010");
    // Apostrophe, percent sign, markup, ampersand, a percent escape, a dash and non-ASCII text
    // must all come back unchanged.
    const QString text = QString::fromUtf8("It's 100% ok: <b> & %41 — 你好");
    QSignalSpy sent(model.get(), &KeloTuvoMessageListModel::sendMessageFinished);
    model->sendMessageContent("Anna_Berg", text);
    // -1 is emitted synchronously, before the reply.
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().first().toInt(), -1);
    QVERIFY(sent.wait(10000));
    QCOMPARE(sent.last().first().toInt(), 200);

    // Anna finds it at the top of her messages, its text unchanged.
    useStandin("anna", "anna2010");
    QCOMPARE(page(Refresh), QList<int>({-1, 200}));
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->getContentbyIndex(0), text);
    // The sender name is the sending user's name on that service.
    QCOMPARE(model->getSenderNamebyIndex(0), QString::fromUtf8("王伟"));
    const int rows = model->rowCount();

    // Deleting keeps the row until the page removes it.
    QSignalSpy deleted(model.get(), &KeloTuvoMessageListModel::deleteMessageFinished);
    model->deleteTheMessage(0);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().toInt(), -1);
    QVERIFY(deleted.wait(10000));
    QCOMPARE(deleted.last().first().toInt(), 200);
    // The row stays after the delete is confirmed; only removeTheMessage() takes it out.
    QCOMPARE(model->rowCount(), rows);
    model->removeTheMessage(0);
    QCOMPARE(model->rowCount(), rows - 1);

    QCOMPARE(page(Refresh), QList<int>({-1, 200}));
    // After a refresh the deleted message is no longer at the top.
    QVERIFY(model->getContentbyIndex(0) != text);

    // A recipient the service does not know.
    model->sendMessageContent("nobody-at-all", "hello");
    QVERIFY(sent.wait(10000));
    // The service's error code for the unknown recipient is passed through as the result.
    QCOMPARE(sent.last().first().toInt(), 40033);
}

void TestMessageList::unreadableSendOrDeleteIs400_data()
{
    QTest::addColumn<bool>("send");
    QTest::newRow("send") << true;
    QTest::newRow("delete") << false;
}

void TestMessageList::unreadableSendOrDeleteIs400()
{
    QFETCH(bool, send);
    useStandin("wei", "wei2010");
    QCOMPARE(page(Refresh), QList<int>({-1, 200}));
    QVERIFY(model->rowCount() > 0);
    StandinClient admin(standin.baseUrl());
    // Makes the service answer with a non-XML body; the empty body at the end clears the fault for
    // the tests that follow.
    QCOMPARE(admin.admin("POST", "/_admin/fault", "not-xml").status, 200);
    QSignalSpy result(model.get(), send ? &KeloTuvoMessageListModel::sendMessageFinished
                                        : &KeloTuvoMessageListModel::deleteMessageFinished);
    if (send)
        model->sendMessageContent("Anna_Berg", "hello");
    else
        model->deleteTheMessage(0);
    QTRY_COMPARE(result.count(), 2);
    // An unreadable reply to a send or delete is reported as 400, whereas an unreadable list page
    // gives -1.
    QCOMPARE(result.last().first().toInt(), 400);
    QCOMPARE(admin.admin("POST", "/_admin/fault", "").status, 200);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMessageList)
#include "tst_messagelist.moc"
