import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The home timeline: pull down for newer posts (parked ones first), scroll to the end for
// older ones.
Page {
    id: page
    property var stackView

    background: Rectangle { color: "#eef1f5" }

    header: ToolBar {
        height: 72
        background: Rectangle { color: "#d9480f" }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 8
            ColumnLayout {
                spacing: 0
                Label { text: qsTr("Home"); color: "white"; font.pixelSize: 26; font.bold: true }
                Label {
                    text: firstPageModel.reflashTime.length > 0
                          ? qsTr("Updated %1").arg(firstPageModel.reflashTime) : ""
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
                objectName: "refreshButton"
                text: "\u21bb"
                font.pixelSize: 30
                enabled: !firstPageModel.busy
                onClicked: timeline.call(timeline.refresh)
            }
        }
    }

    ListPage {
        id: timeline
        objectName: "homeList"
        anchors.fill: parent
        model: firstPageModel
        resultSignal: "getFriendsTimeLineResult"
        delegate: PostDelegate { width: ListView.view.width - 16; x: 8 }
        refresh: function () { firstPageModel.getKeloContentFromModel(0) }
        pageUp: function () { firstPageModel.getKeloContentFromModel(1) }
        pageDown: function () { firstPageModel.getKeloContentFromModel(2) }
        emptyText: qsTr("No posts yet. Pull down to look again.")
    }
}
