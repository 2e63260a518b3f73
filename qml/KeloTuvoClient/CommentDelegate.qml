import QtQuick 2.15
import QtQuick.Controls 2.15
import "Pictures.js" as Pictures
import "Spoken.js" as Spoken

// One comment: who wrote it and when, the comment, and (when the list shows it) the post it
// is on.
Rectangle {
    id: card
    // Read as one row and a stop of the Tab chain; Enter in the list opens it.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: Spoken.fill(forwardcontent.length > 0 ? qsTr("Comment by %1, %2: %3. On: %4")
                                                          : qsTr("Comment by %1, %2: %3"),
                                 [userNickName, qt_funcView.timeText(serviceTime, qt_funcView.now),
                                  tuvocontent, forwardcontent])
    Accessible.onPressAction: card.clicked()
    // A "Reply" button under the comment, for lists whose comments can be answered.
    property bool canReply: false
    signal clicked()
    signal replyRequested()
    height: Math.max(details.height, avatar.height) + 24
    radius: 8
    color: "white"
    border.color: "#dee2e6"
    // A card given to a row again asks again for an avatar that could not be loaded.
    ListView.onReused: Pictures.retry(avatar, function () { return image })

    MouseArea {
        anchors.fill: parent
        onClicked: card.clicked()
    }

    Image {
        id: avatar
        x: 12
        y: 12
        width: 48
        height: 48
        source: image
        sourceSize.width: 96
        sourceSize.height: 96
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        Rectangle { anchors.fill: parent; color: "#dee2e6"; visible: parent.status !== Image.Ready; radius: 4 }
    }

    Column {
        id: details
        x: avatar.x + avatar.width + 12
        y: 12
        width: card.width - x - 12
        spacing: 6

        Row {
            spacing: 8
            ServiceText {
                width: Math.min(implicitWidth, details.width - 160)
                plain: userNickName
                font.pixelSize: Math.round(18 * settingModel.textScale)
                font.bold: true
                color: "#1c7ed6"
            }
            VerifiedMark { visible: isVip; anchors.verticalCenter: parent.verticalCenter }
            ServiceText {
                objectName: "commentTime"
                plain: qt_funcView.timeText(serviceTime, qt_funcView.now)
                font.pixelSize: Math.round(14 * settingModel.textScale)
                color: "#868e96"
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        LinkedText {
            width: parent.width
            plain: tuvocontent
            font.pixelSize: Math.round(19 * settingModel.textScale)
        }
        Rectangle {
            visible: forwardcontent.length > 0
            width: parent.width
            height: visible ? onPost.height + 16 : 0
            color: "#f1f3f5"
            radius: 6
            LinkedText {
                id: onPost
                x: 8
                y: 8
                width: parent.width - 16
                plain: qsTr("On: %1").arg(qt_funcView.plainText(forwardcontent))
                font.pixelSize: Math.round(16 * settingModel.textScale)
                color: "#495057"
            }
        }
        Button {
            objectName: "replyButton"
            visible: card.canReply
            flat: true
            text: qsTr("Reply")
            font.pixelSize: Math.round(16 * settingModel.textScale)
            onClicked: card.replyRequested()
        }
    }
}
