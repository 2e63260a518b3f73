import QtQuick 2.15
import QtQuick.Controls 2.15

// One picture full screen, fitted to the window. Pinch or double-tap to zoom in and out, drag
// to move over a zoomed picture; the back button (or Escape) returns. The thumbnail the list
// showed stays in place until the full-size picture has arrived.
Page {
    id: page
    objectName: "pictureViewer"
    property var stackView
    property string source
    property string thumbnail
    // 1 is the picture fitted to the window.
    readonly property real maximumZoom: 4
    readonly property real doubleTapZoom: 2.5
    property real zoom: 1

    background: Rectangle { color: "black" }

    // Zooms to z, keeping the point (x, y) of the view where it is.
    function zoomTo(z, x, y) {
        z = Math.max(1, Math.min(maximumZoom, z))
        flick.resizeContent(flick.width * z, flick.height * z, Qt.point(x, y))
        zoom = z
        flick.returnToBounds()
    }

    PinchArea {
        anchors.fill: parent
        property real startZoom: 1
        onPinchStarted: startZoom = page.zoom
        onPinchUpdated: page.zoomTo(startZoom * pinch.scale, pinch.center.x, pinch.center.y)

        Flickable {
            id: flick
            objectName: "pictureFlick"
            anchors.fill: parent
            contentWidth: width
            contentHeight: height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onWidthChanged: page.zoomTo(1, 0, 0)
            onHeightChanged: page.zoomTo(1, 0, 0)

            Image {
                id: thumb
                anchors.fill: parent
                source: page.thumbnail
                fillMode: Image.PreserveAspectFit
                visible: full.status !== Image.Ready
                smooth: true
            }
            Image {
                id: full
                objectName: "fullPicture"
                anchors.fill: parent
                source: page.source
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                smooth: true
                mipmap: true
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("The picture; double-tap to zoom")
                MouseArea {
                    anchors.fill: parent
                    onDoubleClicked: {
                        if (page.zoom > 1.01)
                            page.zoomTo(1, mouse.x - flick.contentX, mouse.y - flick.contentY)
                        else
                            page.zoomTo(page.doubleTapZoom, mouse.x - flick.contentX,
                                        mouse.y - flick.contentY)
                    }
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: full.status === Image.Loading
        visible: running
    }

    Column {
        anchors.centerIn: parent
        spacing: 12
        visible: full.status === Image.Error
        Label {
            objectName: "pictureError"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("The picture could not be loaded.")
            color: "white"
            font.pixelSize: Math.round(20 * settingModel.textScale)
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Retry")
            font.pixelSize: Math.round(20 * settingModel.textScale)
            onClicked: {
                full.source = ""
                full.source = Qt.binding(function () { return page.source })
            }
        }
    }

    ToolButton {
        objectName: "viewerBack"
        Accessible.name: qsTr("Back")
        x: 8
        y: 8
        width: 64
        height: 64
        text: "\u2039"
        font.pixelSize: Math.round(40 * settingModel.textScale)
        palette.buttonText: "white"
        background: Rectangle { radius: 32; color: "#80000000" }
        onClicked: page.stackView.pop()
    }
}
