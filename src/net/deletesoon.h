#ifndef DELETESOON_H
#define DELETESOON_H

#include <QCoreApplication>
#include <QObject>

// Deletes a parentless object from the event loop, like deleteLater(). Should the loop not run
// again because the process is ending, the application object deletes it with its children.
inline void deleteSoon(QObject *object)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        object->setParent(app);
    object->deleteLater();
}

#endif
