import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The user's settings, kept across runs: whether lists show pictures, how large the text is,
// and whether news is announced with a sound and on the desktop.
Page {
    id: page
    property var stackView

    background: Rectangle { color: "#eef1f5" }

    header: PageHeader {
        title: qsTr("Settings")
        canGoBack: true
        canRefresh: false
        onBack: page.stackView.pop()
    }

    // Every list binds its pictures to the mode, so a change shows everywhere at once.
    function setReadMode(mode) {
        settingModel.saveReadMode(mode)
        settingModel.readMode = mode
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        spacing: 12

        Label {
            text: qsTr("Reading")
            font.pixelSize: Math.round(18 * settingModel.textScale)
            font.bold: true
            color: "#495057"
        }
        Pane {
            Layout.fillWidth: true
            background: Rectangle { color: "white"; radius: 8; border.color: "#dee2e6" }
            ColumnLayout {
                anchors.fill: parent
                RadioButton {
                    objectName: "showPictures"
                    text: qsTr("Show pictures in lists")
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                    checked: settingModel.readMode !== 1
                    onClicked: page.setReadMode(0)
                }
                RadioButton {
                    objectName: "hidePictures"
                    text: qsTr("Hide pictures to save data")
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                    checked: settingModel.readMode === 1
                    onClicked: page.setReadMode(1)
                }
            }
        }

        Label {
            text: qsTr("Text size")
            font.pixelSize: Math.round(18 * settingModel.textScale)
            font.bold: true
            color: "#495057"
            Layout.topMargin: 12
        }
        Pane {
            Layout.fillWidth: true
            background: Rectangle { color: "white"; radius: 8; border.color: "#dee2e6" }
            RowLayout {
                anchors.fill: parent
                Repeater {
                    model: [qsTr("Normal"), qsTr("Large"), qsTr("Larger")]
                    RadioButton {
                        objectName: "textSize" + index
                        text: modelData
                        font.pixelSize: Math.round(20 * settingModel.textScale)
                        checked: settingModel.textSize === index
                        onClicked: settingModel.textSize = index
                    }
                }
            }
        }

        Label {
            text: qsTr("Notifications")
            font.pixelSize: Math.round(18 * settingModel.textScale)
            font.bold: true
            color: "#495057"
            Layout.topMargin: 12
        }
        Pane {
            Layout.fillWidth: true
            background: Rectangle { color: "white"; radius: 8; border.color: "#dee2e6" }
            ColumnLayout {
                anchors.fill: parent
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Play a sound when something new arrives")
                        font.pixelSize: Math.round(20 * settingModel.textScale)
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Switch {
                        objectName: "soundSwitch"
                        Accessible.name: qsTr("Play a sound when something new arrives")
                        checked: settingModel.readAudioMode()
                        onToggled: settingModel.saveAudioMode(checked)
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        text: qsTr("Desktop notifications")
                        font.pixelSize: Math.round(20 * settingModel.textScale)
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                    }
                    Switch {
                        objectName: "desktopNotificationsSwitch"
                        Accessible.name: qsTr("Desktop notifications")
                        checked: settingModel.desktopNotifications
                        onToggled: settingModel.desktopNotifications = checked
                    }
                }
            }
        }
    }
}
