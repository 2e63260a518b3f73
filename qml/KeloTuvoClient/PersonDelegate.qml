import QtQuick 2.15
import QtQuick.Controls 2.15

// One person of a list: avatar, name with the verified mark, and a line below it. A tap opens
// the person.
Rectangle {
    id: card
    property alias avatar: picture.source
    property alias name: nameLabel.plain
    property alias verified: vip.visible
    property alias detail: detailLabel.plain
    signal clicked()

    height: 88
    radius: 8
    color: "white"
    border.color: "#dee2e6"

    MouseArea {
        anchors.fill: parent
        onClicked: card.clicked()
    }

    Image {
        id: picture
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 64
        height: 64
        sourceSize: Qt.size(64, 64)
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        Rectangle { anchors.fill: parent; color: "#dee2e6"; visible: parent.status !== Image.Ready; radius: 4 }
    }

    Column {
        x: picture.x + picture.width + 12
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - x - 12
        spacing: 6
        Row {
            spacing: 8
            ServiceText {
                id: nameLabel
                width: Math.min(implicitWidth, card.width - 140)
                font.pixelSize: 20
                font.bold: true
                color: "#1c7ed6"
            }
            VerifiedMark { id: vip; anchors.verticalCenter: nameLabel.verticalCenter }
        }
        ServiceText {
            id: detailLabel
            width: parent.width
            font.pixelSize: 15
            color: "#868e96"
        }
    }
}
