#include "kelotuvoclient.h"
#include "kelotuvofuncview.h"
#include "kelotuvomodelsendmicroblog.h"
#include "pagesteps.h"
#include "positionlog.h"
#include "standinclient.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

// "Use my location" in the composer's place panel, with the real pages and models against the
// stand-in service: the device's position is named by the geocoder before it is attached, and a
// device without a position says so in words.
class TestComposerPlace : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void useMyLocation_data();
    void useMyLocation();

private:
    StandinProcess m_standin;
};

using namespace PageSteps;

void TestComposerPlace::initTestCase()
{
    QVERIFY(startService(m_standin));
}

void TestComposerPlace::useMyLocation_data()
{
    QTest::addColumn<QString>("log"); // the NMEA log the device's receiver replays
    QTest::addColumn<QString>("placeName"); // empty: no position comes
    QTest::newRow("a position") << "shanghai.nmea" << QString::fromUtf8("上海市");
    QTest::newRow("no position") << "missing.nmea" << QString();
}

void TestComposerPlace::useMyLocation()
{
    QFETCH(QString, log);
    QFETCH(QString, placeName);
    KeloTuvoClient client;
    QQuickView *view = client.view();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QVERIFY(logIn(view, "anna", "anna2010"));
    auto *composer = qobject_cast<KeloTuvoModelSendMicroBlog *>(published(view, "microBlog"));
    QVERIFY(composer);
    composer->setPositionSource(positionLog(log));

    QVERIFY(tap(view, "composeButton"));
    QQuickItem *page = waitForShown(view, "composePage");
    QVERIFY(page);
    QVERIFY(tap(view, "placeButton"));
    QVERIFY(tap(view, "useMyLocation"));
    if (placeName.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(!page->property("locating").toBool(), timeout);
        QQuickItem *problem = findShown(view, "composeProblem");
        QVERIFY(problem);
        QVERIFY2(problem->property("text").toString().startsWith("No position is available"),
                 qPrintable(problem->property("text").toString()));
        QVERIFY(!findShown(view, "placeName"));
        QVERIFY(!composer->hasLocation());
    } else {
        QQuickItem *chip = waitForShown(view, "placeName");
        QVERIFY(chip);
        QTRY_VERIFY_WITH_TIMEOUT(chip->property("text").toString().contains(placeName), timeout);
        QVERIFY(composer->hasLocation());
        QCOMPARE(composer->getGeoAddress(), placeName);
    }
}

QTEST_MAIN(TestComposerPlace)
#include "tst_composerplace.moc"
