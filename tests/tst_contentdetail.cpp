/*
 * Checks KeloTuvoModelContentDetail against a local TestHttpServer that answers the post, the
 * counts and the map image, with both service bases pointed at that server. Each test makes its
 * own detail object. fetchPost drives one full request, from the -1 start signal to the 200 end.
 * ChangeRecorder notes every change signal by property name, so the tests can check how many fired
 * and in what order. init and cleanup give each test a fresh server, and cleanup deletes the
 * facade before the server goes.
 */
#include "kelotuvomodel.h"
#include "kelotuvomodelcontentdetail.h"
#include "statusrecords.h"
#include "testdata.h"
#include "testhttpserver.h"

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Response = TestHttpServer::Response;
using Request = TestHttpServer::Request;

namespace {

// Carries counts for both ids of the post file: 17 comments and 4 reposts for the post, 230 and
// 1203 for the post it reposts, which the first test reads back.
const QByteArray countsOfPostAndRepost =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><counts>"
        "<count><id>11488058246</id><comments>17</comments><rt>4</rt></count>"
        "<count><id>11487000001</id><comments>230</comments><rt>1203</rt></count></counts>";

// Notes the name of every property whose change signal fires, in order. Properties that share
// a change signal (the two forms of the creation time) are named by the first declared.
class ChangeRecorder : public QObject
{
    Q_OBJECT
public:
    // Only properties declared from propertyOffset on are watched, so inherited ones such as
    // objectName are skipped. Each notify signal is connected once, keyed by its index, so a
    // second property sharing that signal adds neither a connection nor a name.
    explicit ChangeRecorder(QObject *watched)
    {
        const QMetaObject *meta = watched->metaObject();
        // The slot is looked up as a QMetaMethod because connect with a property's notifySignal
        // needs both ends as meta-methods.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.hasNotifySignal() && !names.contains(property.notifySignalIndex())) {
                connect(watched, property.notifySignal(), this, slot);
                names.insert(property.notifySignalIndex(), QString::fromLatin1(property.name()));
                watchedNames.append(QString::fromLatin1(property.name()));
            }
        }
    }
    // Duplicates are kept, so a property that signalled twice appears twice and its count can be
    // compared.
    QStringList changed;
    QStringList watchedNames; // in the order they are declared

public slots:
    // senderSignalIndex is an index in the watched object's meta-object, the same kind of index as
    // notifySignalIndex, so it finds the name recorded for that signal.
    void record() { changed.append(names.value(senderSignalIndex())); }

private:
    QHash<int, QString> names;
};

} // namespace

class TestContentDetail : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void postWithAPositionFillsEveryProperty();
    void nullResultChangesNothing();
    void failedResultKeepsThePost();
    void clearDataGoesBackToNoPosition();
    void changeSignals_data();
    void changeSignals();
    void onlyTheConnectedObjectTakesTheAnswer();
    void idThatIsNoNumberAsksForNothing();

private:
    void fetchPost(KeloTuvoModelContentDetail &detail);

    // A new server per test, so its requests list holds only that test's traffic.
    std::unique_ptr<TestHttpServer> server;
    KeloTuvoModel *facade = nullptr;
};

void TestContentDetail::init()
{
    server = std::make_unique<TestHttpServer>();
    // Any path not routed here gets a 404 with an error code, so an unexpected request shows up as
    // a failed answer.
    server->setHandler([](const Request &request) {
        if (request.path().startsWith("/statuses/show/"))
            return Response{200, readTestData("parse/status_show.xml")};
        if (request.path() == "/statuses/counts.xml")
            return Response{200, countsOfPostAndRepost};
        if (request.path() == "/location/base/get_map_image.xml")
            return Response{200, readTestData("parse/map.xml")};
        return Response{404, "<hash><error_code>404</error_code></hash>"};
    });
    // Both bases are set before GetInstance is called in this same setup.
    qputenv("KELOTUVO_API_BASE", server->baseUrl().toUtf8());
    qputenv("KELOTUVO_GEO_BASE", server->baseUrl().toUtf8());
    facade = KeloTuvoModel::GetInstance();
}

void TestContentDetail::cleanup()
{
    delete facade;
    server.reset();
}

void TestContentDetail::fetchPost(KeloTuvoModelContentDetail &detail)
{
    // The -1 result is emitted during the getKeloTuvoDetail call itself, with busy already true.
    // QTRY then waits for the second result, 200, with busy false again. Callers start from the
    // loaded post 11488058246.
    QSignalSpy result(&detail, &KeloTuvoModelContentDetail::getRequestResult);
    detail.getKeloTuvoDetail("11488058246");
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().first().toInt(), -1);
    QVERIFY(detail.busy());
    QTRY_COMPARE(result.size(), 2);
    QCOMPARE(result.last().first().toInt(), 200);
    QVERIFY(!detail.busy());
}

void TestContentDetail::postWithAPositionFillsEveryProperty()
{
    KeloTuvoModelContentDetail detail;
    ChangeRecorder recorder(&detail);
    fetchPost(detail);

    // Post, counts, then the map of its position.
    QCOMPARE(server->requests.size(), 3);
    // The order is show, counts, map: the map is asked for only after the post turned out to have
    // a position.
    QVERIFY(server->requests.at(0).path().startsWith("/statuses/show/"));
    QVERIFY(server->requests.at(0).query().contains("id=11488058246"));
    QCOMPARE(detail.getUserID(), QString("1642909335"));
    QCOMPARE(detail.getUserName(), QString::fromUtf8("林小夏"));
    QCOMPARE(detail.getUserProfileImgPath(), QString("http://tp1.kelotuvo.example/1642909335/50/1"));
    QVERIFY(detail.getUserVerified());
    QCOMPARE(detail.getStatusID(), QString("11488058246"));
    QCOMPARE(detail.getStatusImage(), QString("http://ww1.kelotuvo.example/large/11488058246.jpg"));
    QCOMPARE(detail.getStatusCreateTime(), QString("2011 Mar 30 12:34:56"));
    QCOMPARE(detail.getStatusServiceTime(), QString("Wed Mar 30 12:34:56 +0800 2011"));
    QCOMPARE(detail.getStatusSource(), QString("KeloTuvo for phones"));
    QCOMPARE(detail.getStatusCommentCount(), 17);
    QCOMPARE(detail.getStatusRepostCount(), 4);
    QCOMPARE(detail.getRetweetedUserName(), QString("CityNews"));
    QCOMPARE(detail.getRetweetedID(), QString("11487000001"));
    QCOMPARE(detail.getRetweetedImage(), QString("http://ww1.kelotuvo.example/large/11487000001.jpg"));
    QCOMPARE(detail.getRetweetedCommentCount(), 230);
    QCOMPARE(detail.getRetweetedRepostCount(), 1203);
    QVERIFY(detail.getMapFlag());
    // QCOMPARE compares floats fuzzily, so the parsed coordinates need not match bit for bit.
    QCOMPARE(detail.getLatitude(), 39.9042f);
    QCOMPARE(detail.getLongitude(), 116.4074f);
    QVERIFY(detail.getMapUrl().startsWith("http://maps.kelotuvo.example/static?center=39.9042,116.4074"));

    // Every property changed once, in the order they are declared.
    QStringList declared = recorder.watchedNames;
    // busy fires twice, on and off, so it is removed from both lists before comparing one change
    // per property in declared order.
    declared.removeAll("busy");
    QStringList changed = recorder.changed;
    changed.removeAll("busy");
    QCOMPARE(changed, declared);
}

// A page's id that is not a whole number is no post: the answer is 40031 at once, nothing is
// asked for, and the post shown stays.
void TestContentDetail::idThatIsNoNumberAsksForNothing()
{
    KeloTuvoModelContentDetail detail;
    fetchPost(detail);
    const int asked = server->requests.size();
    QSignalSpy result(&detail, &KeloTuvoModelContentDetail::getRequestResult);
    QSignalSpy busy(&detail, &KeloTuvoModelContentDetail::busyChanged);
    // An id with a trailing letter is refused at once with 40031. No busy change, no running
    // facade and no new server request follow.
    QCOMPARE(detail.getKeloTuvoDetail("11488058246x"), 40031);
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().first().toInt(), 40031);
    QCOMPARE(busy.size(), 0);
    QVERIFY(!facade->isRunning());
    QCOMPARE(server->requests.size(), asked);
    QCOMPARE(detail.getStatusID(), QString("11488058246"));
}

// A null record with code 2 is only forwarded: the code goes out through getRequestResult, and no
// property changes.
void TestContentDetail::nullResultChangesNothing()
{
    KeloTuvoModelContentDetail detail;
    fetchPost(detail);
    ChangeRecorder recorder(&detail);
    QSignalSpy result(&detail, &KeloTuvoModelContentDetail::getRequestResult);
    detail.getKeloTuvoDetailFinished(nullptr, 2);
    QCOMPARE(recorder.changed, QStringList());
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.first().first().toInt(), 2);
    QCOMPARE(detail.getStatusID(), QString("11488058246"));
}

void TestContentDetail::failedResultKeepsThePost()
{
    KeloTuvoModelContentDetail detail;
    fetchPost(detail);
    ChangeRecorder recorder(&detail);
    // The QPointer turns null when the record is deleted, which shows that
    // getKeloTuvoDetailFinished took ownership even on a -1 failure.
    QPointer<StatusShowItem> item = new StatusShowItem;
    item->statusId = QStringLiteral("1");
    item->text = QStringLiteral("half a post");
    QSignalSpy result(&detail, &KeloTuvoModelContentDetail::getRequestResult);
    detail.getKeloTuvoDetailFinished(item, -1);
    QVERIFY(item.isNull()); // the record is the detail object's to delete
    QCOMPARE(recorder.changed, QStringList());
    QCOMPARE(result.first().first().toInt(), -1);
    QCOMPARE(detail.getStatusText(), QString::fromUtf8("到了！这里的风景太棒了"));
}

void TestContentDetail::clearDataGoesBackToNoPosition()
{
    KeloTuvoModelContentDetail detail;
    // -360 marks no position, outside any real latitude or longitude, both before the first fetch
    // and after clearData.
    QCOMPARE(detail.getLongitude(), -360.0f);
    fetchPost(detail);
    detail.clearData();
    QCOMPARE(detail.getLongitude(), -360.0f);
    QCOMPARE(detail.getLatitude(), -360.0f);
    QVERIFY(!detail.getMapFlag());
    QVERIFY(!detail.getUserVerified());
    QCOMPARE(detail.getStatusID(), QString());
    QCOMPARE(detail.getStatusCreateTime(), QString());
    QCOMPARE(detail.getStatusServiceTime(), QString());
    QCOMPARE(detail.getMapUrl(), QString());
    QCOMPARE(detail.getRetweetedCommentCount(), 0);
}

// Each row writes one property twice and gives the total number of change signals. For example,
// repost count 3 then 3 gives 1, while 3 then 4 gives 2. Writing the initial empty text or -360
// gives 0. The creation time signals on every write.
void TestContentDetail::changeSignals_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("first");
    QTest::addColumn<QVariant>("again");
    QTest::addColumn<int>("changes"); // change signals for writing first, then again

    QTest::newRow("a count written twice") << QByteArray("statusRepostCount") << QVariant(3)
                                           << QVariant(3) << 1;
    QTest::newRow("a count changed") << QByteArray("statusRepostCount") << QVariant(3)
                                     << QVariant(4) << 2;
    QTest::newRow("the initial value") << QByteArray("statusText") << QVariant(QString())
                                       << QVariant(QString()) << 0;
    QTest::newRow("verified written twice") << QByteArray("userVerified") << QVariant(true)
                                            << QVariant(true) << 1;
    QTest::newRow("no position written again") << QByteArray("longitude") << QVariant(-360.0f)
                                               << QVariant(-360.0f) << 0;
    QTest::newRow("the creation time always signals")
            << QByteArray("statusCreateTime") << QVariant(QString("Tue Nov 30 15:49:25 +0800 2010"))
            << QVariant(QString("Tue Nov 30 15:49:25 +0800 2010")) << 2;
}

void TestContentDetail::changeSignals()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, first);
    QFETCH(QVariant, again);
    QFETCH(int, changes);
    KeloTuvoModelContentDetail detail;
    ChangeRecorder recorder(&detail);
    QVERIFY(detail.setProperty(property, first));
    QVERIFY(detail.setProperty(property, again));
    QCOMPARE(recorder.changed.count(QString::fromLatin1(property)), changes);
    // Matching the total as well as the per-name count shows that no other property signalled.
    QCOMPARE(recorder.changed.size(), changes);
    // The creation time reads back reformatted: "Tue Nov 30 15:49:25 +0800 2010" becomes "2010 Nov
    // 30 15:49:25".
    QCOMPARE(detail.property(property), property == "statusCreateTime"
                     ? QVariant(QString("2010 Nov 30 15:49:25")) : again);
}

void TestContentDetail::onlyTheConnectedObjectTakesTheAnswer()
{
    KeloTuvoModelContentDetail waiting;
    KeloTuvoModelContentDetail other;
    // A disconnected object gets neither result signal nor data. The connected one gets exactly -1
    // and 200 even though connectModel was called on it twice.
    other.disConnectModel();
    waiting.connectModel(); // a second connect still delivers once
    QSignalSpy otherResult(&other, &KeloTuvoModelContentDetail::getRequestResult);
    QSignalSpy waitingResult(&waiting, &KeloTuvoModelContentDetail::getRequestResult);
    fetchPost(waiting);
    QCOMPARE(otherResult.size(), 0);
    QCOMPARE(other.getStatusID(), QString());
    QCOMPARE(waitingResult.size(), 2);

    // A page that stops waiting is no longer busy.
    waiting.getKeloTuvoDetail("11488058246");
    QVERIFY(waiting.busy());
    // Disconnecting with a request still pending drops busy at once, without waiting for the
    // answer.
    waiting.disConnectModel();
    QVERIFY(!waiting.busy());
}

// No GUI application object is needed; the test only uses an event loop for signals and the
// network.
QTEST_GUILESS_MAIN(TestContentDetail)
#include "tst_contentdetail.moc"
