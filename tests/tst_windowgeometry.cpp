/*
 * Tests how a window's geometry is kept between runs. A static placement function is given a saved
 * rectangle and the current screen rectangles, and returns where the window should go, or an empty
 * rectangle when the saved place should not be used. An object attached to a QWindow writes the
 * window's normal geometry to settings as it changes and reads it back in restore(). Each test
 * starts from an empty settings store. The tests that use a live window need a real primary screen
 * and wait for it to be exposed before moving it.
 */
#include "windowgeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <QtTest>

// The window's size and place from one run to the next: where a saved place goes on the screens
// of now, and the store kept up to date as the window moves.
class TestWindowGeometry : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void usable_data();
    void usable();
    void savedAndRestored();
    void placeOffEveryScreenIsNotUsed();
    void maximisedKeepsTheNormalPlace();
};

namespace {

// Opens a fresh QSettings on each call, so the value returned is whatever the code under test last
// wrote under the same organisation, application and key.
QVariant stored()
{
    return QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
            .value(QStringLiteral("Window/geometry"));
}

} // namespace

void TestWindowGeometry::init()
{
    // Clearing the whole store before each test stops a rectangle written by one test from being
    // restored in the next.
    QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog")).clear();
}

void TestWindowGeometry::usable_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QVector<QRect>>("screens");
    QTest::addColumn<QRect>("place");
    // The two screens sit side by side: the right one starts at x 1920, where the left one ends,
    // and is smaller at 1280 by 1024.
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    QTest::newRow("on the screen") << QRect(100, 80, 480, 854) << QVector<QRect>{left}
                                   << QRect(100, 80, 480, 854);
    QTest::newRow("on the second screen") << QRect(2000, 50, 480, 854)
                                          << QVector<QRect>{left, right}
                                          << QRect(2000, 50, 480, 854);
    // The saved rectangle reaches x 2180 and y 1354 on a 1920 by 1080 screen. Moving it back by
    // 260 and by 274 gives 1440, 226 with its size kept.
    QTest::newRow("partly past the edge, pulled in") << QRect(1700, 500, 480, 854)
                                                     << QVector<QRect>{left}
                                                     << QRect(1440, 226, 480, 854);
    // The height of 1200 is more than the screen's 768, so the height is cut to 768 while the
    // width and the left edge stay.
    QTest::newRow("taller than a smaller screen") << QRect(100, 0, 480, 1200)
                                                  << QVector<QRect>{QRect(0, 0, 1024, 768)}
                                                  << QRect(100, 0, 480, 768);
    // The rectangle spans x 1800 to 2280: 120 pixels on the left screen against 360 on the right.
    // It is therefore moved onto the right screen, starting at that screen's left edge, 1920.
    QTest::newRow("across two screens, on the one with more of it")
            << QRect(1800, 100, 480, 600) << QVector<QRect>{left, right}
            << QRect(1920, 100, 480, 600);
    // An empty QRect as the expected place means the saved place is not to be used at all.
    QTest::newRow("on a screen since removed") << QRect(2000, 50, 480, 854)
                                               << QVector<QRect>{left} << QRect();
    // Only 10 of its 480 pixels of width, from x -470 to 10, fall on the screen, and the expected
    // empty rectangle shows that such a sliver is not pulled back.
    QTest::newRow("a sliver on the screen") << QRect(-470, 100, 480, 854)
                                            << QVector<QRect>{left} << QRect();
    // With no screens at all, there is nowhere to place the window.
    QTest::newRow("no screen") << QRect(100, 80, 480, 854) << QVector<QRect>() << QRect();
}

void TestWindowGeometry::usable()
{
    QFETCH(QRect, saved);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QRect, place);
    QCOMPARE(WindowGeometry::usable(saved, screens), place);
}

// A moved and resized window is stored without being asked, and the next run's window opens
// there.
void TestWindowGeometry::savedAndRestored()
{
    // The test place is taken from the primary screen's available area, so the later restore finds
    // it on a real screen and keeps it unchanged.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(screen.left() + 40, screen.top() + 30, 300, 200);
    {
        QWindow window;
        auto *geometry = new WindowGeometry(&window);
        geometry->restore(); // nothing stored: the window stays as made
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setGeometry(place);
        // Polls rather than compares once, because the store is written in reaction to the window
        // moving, not during the setGeometry call.
        QTRY_COMPARE(stored().toRect(), place);
        window.setGeometry(place.translated(10, 10));
        window.close();
        // A plain comparison straight after close: the last move must already be in the store,
        // with no wait on the event loop.
        QCOMPARE(stored().toRect(), place.translated(10, 10)); // kept on closing, at once
    }
    // A second window in the same process stands for the next run and reads what the first one
    // left in the store.
    QWindow next;
    (new WindowGeometry(&next))->restore();
    // Compared before the window is ever shown, so restore must set the geometry itself.
    QCOMPARE(next.geometry(), place.translated(10, 10));
}

void TestWindowGeometry::placeOffEveryScreenIsNotUsed()
{
    // A rectangle far off any screen is planted directly in the store.
    QSettings(QStringLiteral("Kelo"), QStringLiteral("MicroBlog"))
            .setValue(QStringLiteral("Window/geometry"), QRect(-20000, -20000, 300, 200));
    QWindow window;
    window.resize(320, 240);
    // The geometry as made, used to check that restore leaves the window untouched when the stored
    // place is unusable.
    const QRect made = window.geometry();
    (new WindowGeometry(&window))->restore();
    QCOMPARE(window.geometry(), made);
}

// The place stored is the one the window goes back to from a maximised state.
void TestWindowGeometry::maximisedKeepsTheNormalPlace()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect place(screen.left() + 40, screen.top() + 30, 300, 200);
    QWindow window;
    new WindowGeometry(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setGeometry(place);
    // Waits until the normal place has reached the store before maximising.
    QTRY_COMPARE(stored().toRect(), place);
    window.showMaximized();
    // Waits for the maximise to take effect. Its larger geometry must not replace the stored one.
    QTRY_VERIFY(window.geometry() != place);
    window.close();
    // After closing from the maximised state, the store still holds the place set before
    // maximising.
    QCOMPARE(stored().toRect(), place);
}

QTEST_MAIN(TestWindowGeometry)
#include "tst_windowgeometry.moc"
