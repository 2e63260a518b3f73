import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The header of every page: its title, when it was last refreshed, a way back when the page
// was opened from another, a refresh button and room for the page's own buttons.
//
// While the page is busy a thin bar runs along the header's lower edge and the refresh button
// turns: the work shows also when the rows it replaces stay on screen. A tap on the turning
// button drops the requests in flight; the rows shown stay (every model ends busy).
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
    background: Rectangle {
        color: "#d9480f"
        ProgressBar {
            objectName: "refreshProgress"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 4
            visible: bar.busy
            indeterminate: true
            background: Rectangle { color: "#e8590c" }
            contentItem: Item {
                clip: true
                Rectangle {
                    id: runner
                    width: parent.width / 3
                    height: parent.height
                    color: "#fff4e6"
                    XAnimator on x {
                        running: bar.busy
                        loops: Animation.Infinite
                        from: -runner.width
                        to: bar.width
                        duration: 1200
                    }
                }
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: bar.canGoBack ? 0 : 16
        anchors.rightMargin: 8
        spacing: 4
        ToolButton {
            objectName: "backButton"
            Accessible.name: qsTr("Back")
            visible: bar.canGoBack
            text: "\u2190"
            font.pixelSize: Math.round(30 * settingModel.textScale)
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
                font.pixelSize: Math.round(26 * settingModel.textScale)
                font.bold: true
            }
            Label {
                text: bar.reflashTime.length > 0 ? qsTr("Updated %1").arg(bar.reflashTime) : ""
                visible: text.length > 0
                color: "#ffe8cc"
                font.pixelSize: Math.round(15 * settingModel.textScale)
            }
        }
        Row {
            id: actionRow
            spacing: 4
        }
        ToolButton {
            id: refreshButton
            objectName: bar.refreshName
            visible: bar.canRefresh
            // Turning while the page is busy; a tap then cancels.
            readonly property bool working: bar.busy
            text: "\u21bb"
            font.pixelSize: Math.round(30 * settingModel.textScale)
            palette.buttonText: "white"
            Accessible.name: working ? qsTr("Cancel") : qsTr("Refresh")
            onClicked: {
                if (working)
                    qt_funcView.cancelDataRequest()
                else
                    bar.refresh()
            }
            RotationAnimator {
                target: refreshButton.contentItem
                running: bar.busy
                loops: Animation.Infinite
                from: 0
                to: 360
                duration: 1000
                onRunningChanged: if (!running) refreshButton.contentItem.rotation = 0
            }
        }
    }
}
