import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// One post of a timeline: author, time, text, the forwarded post, picture and counts.
Rectangle {
    id: card
    height: body.implicitHeight + 24
    radius: 8
    color: "white"
    border.color: "#dee2e6"

    RowLayout {
        id: body
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 12

        Image {
            source: image
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            Layout.alignment: Qt.AlignTop
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            Rectangle { anchors.fill: parent; color: "#dee2e6"; visible: parent.status !== Image.Ready; radius: 4 }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: userNickName
                    font.pixelSize: 20
                    font.bold: true
                    color: "#1c7ed6"
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    visible: isVip
                    text: "V"
                    font.pixelSize: 14
                    font.bold: true
                    color: "white"
                    padding: 3
                    background: Rectangle { color: "#f59f00"; radius: 3 }
                }
            }
            Label {
                text: untilTime
                font.pixelSize: 14
                color: "#868e96"
            }
            Label {
                text: tuvocontent
                font.pixelSize: 20
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                Layout.fillWidth: true
            }
            Image {
                visible: statusThumbnailPic.length > 0
                source: statusThumbnailPic
                Layout.preferredWidth: visible ? 160 : 0
                Layout.preferredHeight: visible ? 120 : 0
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Rectangle {
                visible: forwardcontent.length > 0
                color: "#f1f3f5"
                radius: 6
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? forwarded.implicitHeight + 16 : 0
                ColumnLayout {
                    id: forwarded
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                    Label {
                        text: forwardcontent
                        font.pixelSize: 18
                        color: "#495057"
                        wrapMode: Text.Wrap
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                    }
                    Image {
                        visible: forwardThumbnailPic.length > 0
                        source: forwardThumbnailPic
                        Layout.preferredWidth: visible ? 160 : 0
                        Layout.preferredHeight: visible ? 120 : 0
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Label {
                    text: fromPlat.length > 0 ? "from " + fromPlat : ""
                    font.pixelSize: 14
                    color: "#868e96"
                    Layout.fillWidth: true
                    elide: Text.ElideRight
                }
                Label { text: "\u21c4 " + forwardCount; font.pixelSize: 16; color: "#495057" }
                Label { text: "\u270e " + commentCount; font.pixelSize: 16; color: "#495057"; leftPadding: 12 }
            }
        }
    }
}
