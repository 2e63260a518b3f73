#ifndef PAGESTEPS_H
#define PAGESTEPS_H

#include <QByteArray>
#include <QList>
#include <QString>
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

} // namespace PageSteps

#endif
