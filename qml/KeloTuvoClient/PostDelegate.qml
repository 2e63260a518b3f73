import QtQuick 2.15
import QtQuick.Controls 2.15
import "Pictures.js" as Pictures
import "Spoken.js" as Spoken

// One post of a timeline: author, time, text, the forwarded post, picture and counts. A tap
// opens the post; a tap on a name, topic or address in its text opens that, a tap on a picture
// the picture viewer; a tap on the avatar or the name opens the author's profile.
Rectangle {
    id: card
    objectName: "postRow"
    // Read as one row and a stop of the Tab chain; Enter in the list opens it.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: Spoken.fill((forwardcontent || "").length > 0
                                 ? qsTr("Post by %1, %2: %3. Reposts: %4, comments: %5. Reposting: %6")
                                 : qsTr("Post by %1, %2: %3. Reposts: %4, comments: %5"),
                                 [userNickName, qt_funcView.timeText(serviceTime, qt_funcView.now),
                                  tuvocontent, forwardCount, commentCount, forwardcontent])
    Accessible.onPressAction: card.clicked()
    // The user asked what can be done with this post; anchor is where to show it.
    signal actionsRequested(Item anchor)
    signal clicked()
    signal userClicked(string name)
    height: Math.max(details.height, avatar.height) + 24
    radius: 8
    color: "white"
    border.color: "#dee2e6"
    // Reading mode 1 saves data: post pictures are neither shown nor fetched.
    readonly property bool showPictures: settingModel.readMode !== 1

    // A card given to a row again asks again for what could not be loaded.
    ListView.onReused: {
        Pictures.retry(avatar, function () { return image })
        picture.retry()
        forwardPicture.retry()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: card.clicked()
    }

    Image {
        id: avatar
        x: 12
        y: 12
        width: 64
        height: 64
        source: image
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(64, 64)
        asynchronous: true
        Rectangle { anchors.fill: parent; color: "#dee2e6"; visible: parent.status !== Image.Ready; radius: 4 }
        MouseArea { anchors.fill: parent; onClicked: card.userClicked(userNickName) }
        Accessible.role: Accessible.Button
        Accessible.name: Spoken.fill(qsTr("Profile of %1"), [userNickName])
        Accessible.onPressAction: card.userClicked(userNickName)
    }

    Column {
        id: details
        x: avatar.x + avatar.width + 12
        y: 12
        width: card.width - x - 12
        spacing: 6

        Item {
            width: parent.width
            height: nameLabel.height
            ServiceText {
                id: nameLabel
                objectName: "postAuthor"
                width: parent.width - (vip.visible ? vip.width + 8 : 0)
                plain: userNickName
                font.pixelSize: Math.round(20 * settingModel.textScale)
                font.bold: true
                color: "#1c7ed6"
                MouseArea { anchors.fill: parent; onClicked: card.userClicked(userNickName) }
            }
            VerifiedMark {
                id: vip
                anchors.right: parent.right
                visible: isVip
            }
        }
        ServiceText {
            objectName: "postTime"
            width: parent.width
            plain: qt_funcView.timeText(serviceTime, qt_funcView.now)
            font.pixelSize: Math.round(14 * settingModel.textScale)
            color: "#868e96"
        }
        LinkedText {
            width: parent.width
            plain: tuvocontent
            font.pixelSize: Math.round(20 * settingModel.textScale)
        }
        PostPicture {
            id: picture
            thumbnail: card.showPictures ? statusThumbnailPic : ""
            full: statusOrilPic
        }
        PictureMark {
            objectName: "hiddenPictureMark"
            visible: !card.showPictures && statusThumbnailPic.length > 0
        }
        Rectangle {
            visible: forwardcontent.length > 0
            width: parent.width
            height: visible ? forwarded.height + 16 : 0
            color: "#f1f3f5"
            radius: 6
            Column {
                id: forwarded
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 6
                LinkedText {
                    width: parent.width
                    plain: forwardcontent
                    font.pixelSize: Math.round(18 * settingModel.textScale)
                    color: "#495057"
                }
                PostPicture {
                    id: forwardPicture
                    objectName: "forwardPicture"
                    thumbnail: card.showPictures ? forwardThumbnailPic : ""
                    full: forwardOrilPic
                }
                PictureMark {
                    visible: !card.showPictures && forwardThumbnailPic.length > 0
                }
            }
        }
        Item {
            width: parent.width
            height: counts.height
            ServiceText {
                width: parent.width - counts.width - 8
                plain: fromPlat.length > 0 ? qsTr("from %1").arg(qt_funcView.plainText(fromPlat)) : ""
                font.pixelSize: Math.round(14 * settingModel.textScale)
                color: "#868e96"
                anchors.verticalCenter: parent.verticalCenter
            }
            Row {
                id: counts
                anchors.right: parent.right
                spacing: 12
                ToolButton {
                    id: more
                    objectName: "postActions"
                    Accessible.name: qsTr("Actions for this post")
                    height: 32
                    text: "\u22ef"
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                    onClicked: card.actionsRequested(more)
                }
                Label { text: "\u21c4 " + forwardCount; font.pixelSize: Math.round(16 * settingModel.textScale); color: "#495057" }
                Label { text: "\u270e " + commentCount; font.pixelSize: Math.round(16 * settingModel.textScale); color: "#495057" }
            }
        }
    }
}
