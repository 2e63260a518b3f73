import QtQuick 2.15

// The root of the pages. It starts the models first, then loads the pages in the background,
// so that the window and the models are up before the controls' modules have loaded.
Rectangle {
    id: root
    width: 480
    height: 854
    color: "#eef1f5"

    Loader {
        id: pages
        anchors.fill: parent
        asynchronous: true
    }

    // The chime sits apart from the pages: a machine without the sound modules still shows them.
    Loader {
        id: chime
        asynchronous: true
    }

    Text {
        anchors.centerIn: parent
        visible: pages.status !== Loader.Ready
        text: "KeloTuvo"
        font.pixelSize: 44
        font.bold: true
        color: "#d9480f"
    }

    Component.onCompleted: {
        qt_funcView.init()
        chime.source = "NotificationChime.qml"
        pages.source = "KeloTuvoPages.qml"
    }
}
