#ifndef PAGESTEPS_H
#define PAGESTEPS_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
class QQuickItem;
class QQuickView;
class StandinProcess;

// What the page tests do on the real pages of a running client: find a shown item, wait for it,
// press a button, run a line of QML, log in through the login page.
namespace PageSteps {

// Starts the stand-in service and points the client of this process at it, with pages drawn by
// the software renderer (the offscreen platform has no OpenGL); false when it did not start.
bool startService(StandinProcess &standin);

// How long a step waits for the pages, in milliseconds.
constexpr int timeout = 20000;

// The first shown item of that name, outermost first (popups are items of the window's overlay).
QQuickItem *findShown(QQuickView *view, const QString &name);
// The same below root (root itself included); null when root is null or hidden.
QQuickItem *findShownIn(QQuickItem *root, const QString &name);
// The same, waiting for it; null (and a warning naming it) when none came.
QQuickItem *waitForShown(QQuickView *view, const QString &name);
// The shown items made from a page file (FILE.qml makes "FILE_QMLTYPE_n"), outermost first.
QList<QQuickItem *> shownOfType(QQuickView *view, const QByteArray &type);
// Presses a shown button, as its click would.
bool tap(QQuickView *view, const QString &name);
// Runs script in the scope of object (the ids of its page file are in reach); its value.
QVariant evaluate(QObject *object, const QString &script);
// A model or object the main view publishes to the pages.
QObject *published(QQuickView *view, const char *name);
// Logs in on the login page and waits until the home page has its rows.
bool logIn(QQuickView *view, const QString &user, const QString &password);
// The ids of the posts the home model holds, in order.
QStringList homeIds(QQuickView *view);
// The home page's list view (the one of the home page, whichever page is in front).
QQuickItem *homeListView(QQuickView *view);

// What a screen reader says an item is: its Accessible.name, or the text that a button or a
// label without one takes for its name.
QString accessibleName(QQuickItem *item);
// The shown controls below root (root included) that a screen reader cannot name: buttons,
// tabs, rows, fields, items in the Tab chain and items with a mouse area whose accessible name
// is empty, and buttons named by a bare symbol such as "\u2715", which says nothing read aloud.
QList<QQuickItem *> unnamedControls(QQuickItem *root);
// An item as a failure message names it: its type, object name and accessible name.
QString describe(QQuickItem *item);

} // namespace PageSteps

#endif
