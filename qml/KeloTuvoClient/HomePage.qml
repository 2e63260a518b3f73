import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages

// The home timeline: pull down for newer posts (parked ones first), scroll to the end for
// older ones.
Page {
    id: page
    property var stackView
    property bool busy: false
    property int lastCode: 200

    background: Rectangle { color: "#eef1f5" }

    Connections {
        target: firstPageModel
        function onGetFriendsTimeLineResult(errCode) {
            page.busy = errCode === -1
            if (errCode !== -1)
                page.lastCode = errCode
        }
    }

    header: ToolBar {
        height: 72
        background: Rectangle { color: "#d9480f" }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            ColumnLayout {
                spacing: 0
                Label { text: "Home"; color: "white"; font.pixelSize: 26; font.bold: true }
                Label {
                    text: firstPageModel.reflashTime.length > 0 ? "Updated " + firstPageModel.reflashTime : ""
                    color: "#ffe8cc"
                    font.pixelSize: 15
                }
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                objectName: "accountsButton"
                text: "\u263a"
                font.pixelSize: 30
                onClicked: page.stackView.push(Qt.resolvedUrl("AccountsPage.qml"),
                                               { "stackView": page.stackView,
                                                 "container": page.stackView })
            }
            ToolButton {
                text: "\u21bb"
                font.pixelSize: 30
                enabled: !page.busy
                onClicked: firstPageModel.getKeloContentFromModel(0)
            }
        }
    }

    Label {
        id: errorLine
        objectName: "errorLine"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: page.lastCode !== 200
        text: Messages.forCode(page.lastCode)
        padding: 10
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: 18
        z: 2
        background: Rectangle { color: "#c92a2a" }
    }

    ListView {
        id: list
        objectName: "homeList"
        anchors.fill: parent
        model: firstPageModel
        spacing: 8
        topMargin: 8
        bottomMargin: 8
        clip: true
        cacheBuffer: 800

        onDragEnded: {
            if (contentY < originY - 90 && !page.busy)
                firstPageModel.getKeloContentFromModel(firstPageModel.isReadingDB ? 1 : 0)
        }
        onAtYEndChanged: {
            if (atYEnd && count > 0 && !page.busy)
                firstPageModel.getKeloContentFromModel(2)
        }

        header: Label {
            width: list.width
            height: firstPageModel.isReadingDB ? 40 : 0
            visible: firstPageModel.isReadingDB
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "Pull down for newer posts"
            color: "#868e96"
            font.pixelSize: 16
        }

        delegate: PostDelegate { width: list.width - 16; x: 8 }

        footer: Item {
            width: list.width
            height: 60
            BusyIndicator {
                anchors.centerIn: parent
                running: page.busy && list.count > 0
                visible: running
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: page.busy && list.count === 0
        visible: running
    }

    Label {
        anchors.centerIn: parent
        visible: !page.busy && list.count === 0 && page.lastCode === 200
        text: "No posts yet"
        color: "#868e96"
        font.pixelSize: 20
    }

    Component.onCompleted: firstPageModel.getKeloContentFromModel(0)
}
