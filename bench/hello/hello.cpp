// A hello-world Qt Quick window: a rectangle and a line of text. It shows itself, waits for its
// first frame, prints "ready" and exits. scripts/bench-memory sets its peak resident set
// beside the client's, to tell what the client costs above Qt Quick itself.
//
// Built twice: bench-hello links Qt Quick alone; bench-hello-linked (HELLO_LINKED) runs under a
// QApplication and links every Qt module the client links, so that the client's figure above
// it is what the client itself adds.
#ifdef HELLO_LINKED
#include <QApplication>
using HelloApplication = QApplication;
#else
#include <QGuiApplication>
using HelloApplication = QGuiApplication;
#endif
#include <QQuickView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

int main(int argc, char **argv)
{
    HelloApplication app(argc, argv);
    QTemporaryDir dir;
    QFile qml(dir.filePath("Hello.qml"));
    if (!qml.open(QIODevice::WriteOnly))
        return 1;
    qml.write("import QtQuick 2.15\n"
              "Rectangle { width: 480; height: 854; color: \"#eef1f5\"\n"
              "    Text { anchors.centerIn: parent; text: \"Hello\"; font.pixelSize: 44 } }\n");
    qml.close();
    QQuickView view;
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    if (view.status() != QQuickView::Ready)
        return 1;
    QObject::connect(&view, &QQuickWindow::frameSwapped, &app, [] {
        QTextStream(stdout) << "ready" << Qt::endl;
        QTimer::singleShot(500, qApp, &QCoreApplication::quit);
    }, Qt::QueuedConnection);
    view.show();
    return app.exec();
}
