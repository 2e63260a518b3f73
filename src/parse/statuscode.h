#ifndef STATUSCODE_H
#define STATUSCODE_H

#include <QObject>
#include <QString>

// An error code with its text.
class StatusCode : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int errorCode = 0;
    QString error;
};

#endif
