import QtQuick 2.15
import QtQuick.Controls 2.15

// One picture at full size; drag to see all of it, tap to go back.
Page {
    id: page
    property var stackView
    property string source

    background: Rectangle { color: "black" }

    Flickable {
        anchors.fill: parent
        contentWidth: Math.max(width, picture.width)
        contentHeight: Math.max(height, picture.height)
        Image {
            id: picture
            objectName: "fullPicture"
            anchors.centerIn: parent
            source: page.source
            asynchronous: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: page.stackView.pop()
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: picture.status === Image.Loading
    }
}
