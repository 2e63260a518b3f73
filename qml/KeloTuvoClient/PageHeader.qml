import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The header of every page: its title, when it was last refreshed, a way back when the page
// was opened from another, a refresh button and room for the page's own buttons.
ToolBar {
    id: bar
    property string title
    property string reflashTime: ""
    property bool canGoBack: false
    property bool busy: false
    property bool canRefresh: true
    property string refreshName: ""
    default property alias actions: actionRow.data
    signal back()
    signal refresh()

    height: 72
    background: Rectangle { color: "#d9480f" }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.canGoBack ? 0 : 16
        anchors.rightMargin: 8
        spacing: 4
        ToolButton {
            objectName: "backButton"
            visible: bar.canGoBack
            text: "\u2190"
            font.pixelSize: 30
            palette.buttonText: "white"
            onClicked: bar.back()
        }
        ColumnLayout {
            spacing: 0
            Layout.fillWidth: true
            // Titles name users and topics.
            ServiceText {
                Layout.fillWidth: true
                plain: bar.title
                color: "white"
                font.pixelSize: 26
                font.bold: true
            }
            Label {
                text: bar.reflashTime.length > 0 ? qsTr("Updated %1").arg(bar.reflashTime) : ""
                visible: text.length > 0
                color: "#ffe8cc"
                font.pixelSize: 15
            }
        }
        Row {
            id: actionRow
            spacing: 4
        }
        ToolButton {
            objectName: bar.refreshName
            visible: bar.canRefresh
            text: "\u21bb"
            font.pixelSize: 30
            palette.buttonText: "white"
            enabled: !bar.busy
            onClicked: bar.refresh()
        }
    }
}
