#ifndef DRIVESTEPS_H
#define DRIVESTEPS_H

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QTest>
#include <QTextStream>

// The steps a driver takes on the pages: find an item by its object name, wait, tap, type and
// save a picture of the window.
namespace DriveSteps {

// The items of that name in the window, outermost first; only shown ones when visibleOnly is
// set (an item inside a hidden one counts as hidden).
QList<QQuickItem *> findAll(QQuickView *view, const QString &name, bool visibleOnly = true);
QQuickItem *find(QQuickView *view, const QString &name, bool visibleOnly = true);
// The list view of a list page (the item named "listView" in it), or list itself when it is one.
QQuickItem *listViewOf(QQuickItem *list);
// The rows a list shows, in order (list as for listViewOf). Rows a view keeps aside for reuse
// stay in the window with their last data; they are not among them.
QList<QQuickItem *> shownRows(QQuickItem *list);

// Processes events until the condition holds or the time is up, looking again every
// pollMilliseconds.
template <typename Condition>
bool waitFor(Condition condition, int milliseconds, int pollMilliseconds = 50)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(pollMilliseconds);
    }
    return true;
}

// Waits for a visible item of that name; null when none came.
QQuickItem *waitForItem(QQuickView *view, const QString &name, int milliseconds);
void tap(QQuickView *view, QQuickItem *item);
void type(QQuickView *view, QQuickItem *field, const QString &text);
// Saves DIR/name; true when there is no folder to save to.
bool save(QQuickView *view, const QString &folder, const QString &name, QTextStream &out);

} // namespace DriveSteps

#endif
