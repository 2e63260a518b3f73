/*
 * Helpers for a driver: a breadth-first search of the window's items by object name, the rows a
 * list view has made, polling waits, taps at an item's centre, typing character by character and
 * saving a grab of the window.
 */
#include "drivesteps.h"

#include <QDir>
#include <QImage>

namespace DriveSteps {

QList<QQuickItem *> findAll(QQuickView *view, const QString &name, bool visibleOnly)
{
    // The visual tree: list rows and popups (menus, dialogs in the window's overlay) are items
    // of the window without being QObject children of the page.
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending{view->contentItem()};
    while (!pending.isEmpty()) {
        // Taking from the front makes the search breadth-first, so shallower items come first.
        QQuickItem *item = pending.takeFirst();
        // A hidden item's children are never queued, so its whole subtree is skipped.
        if (visibleOnly && !item->isVisible())
            continue;
        if (item->objectName() == name)
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

QQuickItem *find(QQuickView *view, const QString &name, bool visibleOnly)
{
    const QList<QQuickItem *> found = findAll(view, name, visibleOnly);
    return found.isEmpty() ? nullptr : found.first();
}

QQuickItem *listViewOf(QQuickItem *list)
{
    return list && list->objectName() != QLatin1String("listView")
            ? list->findChild<QQuickItem *>(QStringLiteral("listView"))
            : list;
}

QList<QQuickItem *> shownRows(QQuickItem *list)
{
    QList<QQuickItem *> rows;
    QQuickItem *view = listViewOf(list);
    if (!view)
        return rows;
    // itemAtIndex gives null for rows the view has not made, such as those scrolled far away; they
    // are skipped.
    for (int index = 0; index < view->property("count").toInt(); ++index) {
        QQuickItem *row = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, row),
                                  Q_ARG(int, index));
        if (row)
            rows.append(row);
    }
    return rows;
}

QQuickItem *waitForItem(QQuickView *view, const QString &name, int milliseconds)
{
    QQuickItem *item = nullptr;
    // The item keeps what the last look found, so it stays null when time runs out.
    waitFor([&] { return (item = find(view, name)) != nullptr; }, milliseconds);
    return item;
}

void tap(QQuickView *view, QQuickItem *item)
{
    // Scene coordinates of a QQuickView are the window's, which mouseClick expects.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void type(QQuickView *view, QQuickItem *field, const QString &text)
{
    tap(view, field);
    field->forceActiveFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool save(QQuickView *view, const QString &folder, const QString &name, QTextStream &out)
{
    if (folder.isEmpty())
        return true;
    const QImage image = view->grabWindow();
    const QString path = QDir(folder).filePath(name);
    // A failed grab gives a null image and counts as not saved.
    const bool saved = !image.isNull() && image.save(path);
    out << (saved ? "saved " : "could not save ") << path << Qt::endl;
    return saved;
}

} // namespace DriveSteps
