#include "pagesteps.h"

#include "standinclient.h"

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace PageSteps {

bool startService(StandinProcess &standin)
{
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
    if (!QTest::qWaitFor([&] { return (item = findShown(view, name)) != nullptr; }, timeout))
        qWarning() << "no shown item" << name;
    return item;
}

QList<QQuickItem *> shownOfType(QQuickView *view, const QByteArray &type)
{
    QList<QQuickItem *> found;
    QList<QQuickItem *> pending{view->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (!item->isVisible())
            continue;
        if (QByteArray(item->metaObject()->className()).startsWith(type + "_QMLTYPE"))
            found.append(item);
        pending.append(item->childItems());
    }
    return found;
}

bool tap(QQuickView *view, const QString &name)
{
    QQuickItem *item = waitForShown(view, name);
    return item && QMetaObject::invokeMethod(item, "clicked");
}

QVariant evaluate(QObject *object, const QString &script)
{
    QQmlExpression expression(qmlContext(object), object, script);
    const QVariant value = expression.evaluate();
    if (expression.hasError())
        qWarning() << script << expression.error().toString();
    return value;
}

QObject *published(QQuickView *view, const char *name)
{
    return view->rootContext()->contextProperty(QLatin1String(name)).value<QObject *>();
}

bool logIn(QQuickView *view, const QString &user, const QString &password)
{
    QQuickItem *name = waitForShown(view, "userName");
    QQuickItem *secret = waitForShown(view, "password");
    if (!name || !secret)
        return false;
    name->setProperty("text", user);
    secret->setProperty("text", password);
    if (!tap(view, "loginButton"))
        return false;
    QObject *home = published(view, "firstPageModel");
    return QTest::qWaitFor([&] {
        return qobject_cast<QAbstractItemModel *>(home)->rowCount() > 0
                && !home->property("busy").toBool();
    }, timeout);
}

} // namespace PageSteps
