#include "kelotuvoclient.h"

#include <QApplication>
#include <QDebug>
#include <QTime>

namespace {
QString now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}
}

int main(int argc, char *argv[])
{
    qDebug() << "=======main begin time ==" << now();
    QApplication app(argc, argv);
    qDebug() << "=======main KeloTuvoClient client  ==" << now();
    KeloTuvoClient client;
    client.setOrientation(KeloTuvoClient::ScreenOrientationAuto);
    client.showExpanded();
    qDebug() << "=======client.showExpanded()  ==" << now();
    return app.exec();
}
