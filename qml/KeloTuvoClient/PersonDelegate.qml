import QtQuick 2.15
import QtQuick.Controls 2.15
import "Spoken.js" as Spoken

// One person of a list: avatar, name with the verified mark, and a line below it. A tap opens
// the person.
Rectangle {
    id: card
    objectName: "personRow"
    // Read as one row ("Marco_Rossi, verified: 120 followers") and a stop of the Tab chain.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: Spoken.fill(verified ? (detail.length > 0 ? qsTr("%1, verified: %2") : qsTr("%1, verified"))
                                          : (detail.length > 0 ? qsTr("%1: %2") : "%1"),
                                 [name, detail])
    Accessible.onPressAction: card.clicked()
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
                font.pixelSize: Math.round(20 * settingModel.textScale)
                font.bold: true
                color: "#1c7ed6"
            }
            VerifiedMark { id: vip; anchors.verticalCenter: nameLabel.verticalCenter }
        }
        ServiceText {
            id: detailLabel
            width: parent.width
            font.pixelSize: Math.round(15 * settingModel.textScale)
            color: "#868e96"
        }
    }
}
