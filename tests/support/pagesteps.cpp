/*
 * Drives the real pages of a running client. The searches walk the item tree breadth first from
 * the content item and skip hidden items with all their children, so the outermost shown match is
 * found first. Waiting steps repeat a search with QTest::qWaitFor until timeout, processing events
 * between tries. The accessibility check combines isControl, saysNothing and accessibleName over
 * the same walk, and describe names a flagged item in a failure message.
 */
#include "pagesteps.h"

#include "standinclient.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <algorithm>

namespace PageSteps {

bool startService(StandinProcess &standin)
{
    // The renderer choice is put in the environment before anything else, so it is set even when
    // the service fails to start.
    qputenv("QT_QUICK_BACKEND", "software");
    if (!standin.start()) {
        qWarning() << standin.errorText();
        return false;
    }
    qputenv("KELOTUVO_API_BASE", standin.baseUrl().toString().toUtf8());
    qputenv("KELOTUVO_GEO_BASE", standin.baseUrl().toString().toUtf8());
    return true;
}

QQuickItem *findShown(QQuickView *view, const QString &name)
{
    return findShownIn(view->contentItem(), name);
}

QQuickItem *findShownIn(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    // A queue taken from the front gives breadth-first order; a hidden item's children are never
    // queued, so nothing under it is found, and a hidden root gives null.
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

QQuickItem *waitForShown(QQuickView *view, const QString &name)
{
    QQuickItem *item = nullptr;
    // The lambda stores each search result in item, so after a timeout item holds the last try,
    // which is null.
    if (!QTest::qWaitFor([&] { return (item = findShown(view, name)) != nullptr; }, timeout))
        qWarning() << "no shown item" << name;
    return item;
}

QList<QQuickItem *> shownOfType(QQuickView *view, const QByteArray &type)
{
    QList<QQuickItem *> found;
    // Unlike findShownIn, this walk has no null check on its start and always begins at the
    // content item.
    QList<QQuickItem *> pending{view->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        // "_QMLTYPE" is appended before the prefix test, so "Page" matches "Page_QMLTYPE_3" but
        // not "PageList_QMLTYPE_5".
        if (QByteArray(item->metaObject()->className()).startsWith(type + "_QMLTYPE"))
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

bool tap(QQuickView *view, const QString &name)
{
    QQuickItem *item = waitForShown(view, name);
    // The button's clicked member is invoked directly, with no pointer events; the result is false
    // when no item came in time or the item has no such member.
    return item && QMetaObject::invokeMethod(item, "clicked");
}

QVariant evaluate(QObject *object, const QString &script)
{
    // The expression runs in the context of the page file that made object, which is what puts
    // that file's ids in reach; on an error the warning is printed and the value is returned
    // anyway.
    QQmlExpression expression(qmlContext(object), object, script);
    const QVariant value = expression.evaluate();
    if (expression.hasError())
        qWarning() << script << expression.error().toString();
    return value;
}

QObject *published(QQuickView *view, const char *name)
{
    // Yields null when the context property is missing or is not an object.
    return view->rootContext()->contextProperty(QLatin1String(name)).value<QObject *>();
}

bool logIn(QQuickView *view, const QString &user, const QString &password)
{
    QQuickItem *name = waitForShown(view, "userName");
    QQuickItem *secret = waitForShown(view, "password");
    if (!name || !secret)
        return false;
    // The texts are set as properties, so no typing events are sent to the fields.
    name->setProperty("text", user);
    secret->setProperty("text", password);
    if (!tap(view, "loginButton"))
        return false;
    QObject *home = published(view, "firstPageModel");
    // Logging in counts as done only when the home model has at least one row and is no longer
    // busy, so a model that is still fetching keeps the wait going.
    return QTest::qWaitFor([&] {
        return qobject_cast<QAbstractItemModel *>(home)->rowCount() > 0
                && !home->property("busy").toBool();
    }, timeout);
}

QStringList homeIds(QQuickView *view)
{
    auto *home = qobject_cast<QAbstractItemModel *>(published(view, "firstPageModel"));
    QStringList ids;
    for (int row = 0; row < home->rowCount(); ++row)
        ids.append(home->index(row, 0).data(home->roleNames().key("statusId")).toString());
    return ids;
}

QQuickItem *homeListView(QQuickView *view)
{
    // findChild searches all descendants whether shown or not, so this finds the home list even
    // when another page is in front; null when there is no homeList.
    QQuickItem *home = view->rootObject()->findChild<QQuickItem *>("homeList");
    return home ? home->findChild<QQuickItem *>("listView") : nullptr;
}

namespace {

// Whether a user acts on the item: a button of any kind (tabs, rows, menu items, check boxes
// and switches are buttons), a text field, a stop of the Tab chain, or an item that takes taps.
bool isControl(QQuickItem *item)
{
    // activeFocusOnTab covers items in the Tab chain; a mouse area only counts when it is a direct
    // child that is visible and enabled.
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickTextInput")
            || item->inherits("QQuickTextEdit") || item->activeFocusOnTab())
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [](QQuickItem *child) {
        return child->inherits("QQuickMouseArea") && child->isVisible() && child->isEnabled();
    });
}

// Whether a name read aloud says nothing: it is empty, or it is a button's bare symbol ("\u2715",
// "#"). Other items may be named by a text of any kind, such as a post that says "+1".
bool saysNothing(QQuickItem *item, const QString &name)
{
    // A non-button is nameless only when its name is blank. A button needs at least one letter or
    // digit, so "#" says nothing while "+1" is a name.
    if (!item->inherits("QQuickAbstractButton"))
        return name.trimmed().isEmpty();
    return std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

} // namespace

QString accessibleName(QQuickItem *item)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(item);
    // queryAccessibleInterface can give null, which is treated as an empty name.
    const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
    // A button or label without a name of its own takes its text once a screen reader listens;
    // where none can (the offscreen platform has no accessibility), that text is what it would
    // read.
    if (name.isEmpty() && !QAccessible::isActive()
            && (item->inherits("QQuickAbstractButton") || item->inherits("QQuickLabel")))
        return item->property("text").toString();
    return name;
}

QList<QQuickItem *> unnamedControls(QQuickItem *root)
{
    QList<QQuickItem *> unnamed;
    QList<QQuickItem *> pending;
    if (root)
        pending.append(root);
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        // A flagged item's children are still walked, so unnamed controls nested inside one are
        // reported too.
        if (isControl(item) && saysNothing(item, accessibleName(item)))
            unnamed.append(item);
        pending.append(item->childItems());
    }
    return unnamed;
}

QString describe(QQuickItem *item)
{
    // The result reads like QQuickButton "send" named "Send" in QQuickRow; the quoted parts appear
    // only when they are not empty.
    QString text = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        text += QLatin1String(" \"") + item->objectName() + QLatin1Char('"');
    const QString name = accessibleName(item);
    if (!name.isEmpty())
        text += QLatin1String(" named \"") + name + QLatin1Char('"');
    if (QQuickItem *parent = item->parentItem())
        text += QLatin1String(" in ") + QString::fromLatin1(parent->metaObject()->className());
    return text;
}

} // namespace PageSteps
