import QtQuick 2.15
import QtQuick.Controls 2.15
import "Links.js" as Links
import "Pictures.js" as Pictures

// A post's picture as a thumbnail. Until it arrives, and when it could not be loaded, a
// placeholder shows in its place; a list refresh asks again (retry()). A tap opens the full-size
// picture in the picture viewer.
Item {
    id: picture
    objectName: "postPicture"
    property string thumbnail
    property string full
    // What is loaded: empty while the post has no picture or pictures are hidden.
    readonly property alias source: image.source

    // Asks again for the picture when it could not be loaded (Pictures.js).
    function retry() {
        Pictures.retry(image, function () { return picture.thumbnail })
    }

    function open() {
        var stack = Links.stackOf(picture)
        stack.push(Qt.resolvedUrl("PictureViewer.qml"),
                   { "stackView": stack, "thumbnail": thumbnail,
                     "source": full.length > 0 ? full : thumbnail })
    }

    visible: thumbnail.length > 0
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Picture, open it full size")
    Accessible.onPressAction: open()
    width: 160
    height: visible ? 120 : 0

    Image {
        id: image
        anchors.fill: parent
        source: picture.thumbnail
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(160, 120)
        horizontalAlignment: Image.AlignLeft
        asynchronous: true
    }
    Rectangle {
        objectName: "picturePlaceholder"
        anchors.fill: parent
        visible: image.status !== Image.Ready
        radius: 4
        color: "#e9ecef"
        Label {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: image.status === Image.Error ? qsTr("\u26a0\nNo picture") : "\u25a7"
            color: "#868e96"
            font.pixelSize: Math.round((image.status === Image.Error ? 16 : 32) * settingModel.textScale)
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: picture.open()
    }
}
