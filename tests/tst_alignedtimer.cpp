/*
 * Exercises AlignedTimer's interval accessors, start and stop, and its timeout signal. With bounds
 * 1 and 30 it must fire twice within ten seconds and then stay silent for 1.5 seconds after stop.
 * Lowering the minimum from 600 to 1 while running must give a timeout within ten seconds, without
 * a restart.
 */
#include "alignedtimer.h"

#include <QSignalSpy>
#include <QtTest>

class TestAlignedTimer : public QObject
{
    Q_OBJECT
private slots:
    void firesAtTheMinimumUntilStopped();
    void intervalChangeWhileRunning();
};

void TestAlignedTimer::firesAtTheMinimumUntilStopped()
{
    AlignedTimer timer;
    timer.setMinimumInterval(1);
    timer.setMaximumInterval(30);
    QCOMPARE(timer.minimumInterval(), 1);
    QCOMPARE(timer.maximumInterval(), 30);
    QSignalSpy fired(&timer, &AlignedTimer::timeout);
    QVERIFY(!timer.isActive());
    timer.start();
    QVERIFY(timer.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(fired.count(), 2, 10000);
    timer.stop();
    QVERIFY(!timer.isActive());
    QTest::qWait(1500);
    QCOMPARE(fired.count(), 2);
}

void TestAlignedTimer::intervalChangeWhileRunning()
{
    AlignedTimer timer;
    timer.setMinimumInterval(600);
    timer.start();
    QSignalSpy fired(&timer, &AlignedTimer::timeout);
    // The spy is attached before the change, so the one timeout counted is the one produced under
    // the new minimum.
    timer.setMinimumInterval(1);
    QVERIFY(timer.isActive());
    QTRY_COMPARE_WITH_TIMEOUT(fired.count(), 1, 10000);
}

QTEST_GUILESS_MAIN(TestAlignedTimer)
#include "tst_alignedtimer.moc"
