#include "drivesteps.h"

#include <QDir>
#include <QImage>

namespace DriveSteps {

QQuickItem *find(QQuickView *view, const QString &name, bool visibleOnly)
{
    if (!view->rootObject())
        return nullptr;
    const QList<QQuickItem *> items = view->rootObject()->findChildren<QQuickItem *>(name);
    for (QQuickItem *item : items) {
        if (!visibleOnly || item->isVisible())
            return item;
    }
    // Popups (menus, dialogs) live in the window's overlay, outside the root item.
    const QList<QQuickItem *> overlay = view->contentItem()->findChildren<QQuickItem *>(name);
    for (QQuickItem *item : overlay) {
        if (!visibleOnly || item->isVisible())
            return item;
    }
    return nullptr;
}

QQuickItem *waitForItem(QQuickView *view, const QString &name, int milliseconds)
{
    QQuickItem *item = nullptr;
    waitFor([&] { return (item = find(view, name)) != nullptr; }, milliseconds);
    return item;
}

void tap(QQuickView *view, QQuickItem *item)
{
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
    const bool saved = !image.isNull() && image.save(path);
    out << (saved ? "saved " : "could not save ") << path << Qt::endl;
    return saved;
}

} // namespace DriveSteps
