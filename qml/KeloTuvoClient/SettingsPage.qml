import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The user's settings, kept across runs: whether lists show pictures, and whether news is
// announced with a sound.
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
            font.pixelSize: 18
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
                    font.pixelSize: 20
                    checked: settingModel.readMode !== 1
                    onClicked: page.setReadMode(0)
                }
                RadioButton {
                    objectName: "hidePictures"
                    text: qsTr("Hide pictures to save data")
                    font.pixelSize: 20
                    checked: settingModel.readMode === 1
                    onClicked: page.setReadMode(1)
                }
            }
        }

        Label {
            text: qsTr("Notifications")
            font.pixelSize: 18
            font.bold: true
            color: "#495057"
            Layout.topMargin: 12
        }
        Pane {
            Layout.fillWidth: true
            background: Rectangle { color: "white"; radius: 8; border.color: "#dee2e6" }
            RowLayout {
                anchors.fill: parent
                Label {
                    text: qsTr("Play a sound when something new arrives")
                    font.pixelSize: 20
                    wrapMode: Text.WordWrap
                    Layout.fillWidth: true
                }
                Switch {
                    objectName: "soundSwitch"
                    checked: settingModel.readAudioMode()
                    onToggled: settingModel.saveAudioMode(checked)
                }
            }
        }
    }
}
