import QtQuick 2.15

// A small red mark on a tab or a button: how many new items wait there, or a word such as
// "new". Shown only while there is something new.
Rectangle {
    id: badge
    property int count: 0
    property string text: count > 99 ? "99+" : String(count)
    property bool shown: count > 0

    visible: shown
    height: 18
    width: Math.max(height, label.implicitWidth + 10)
    radius: height / 2
    color: "#e03131"
    border.color: "white"
    border.width: 2

    Text {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        text: badge.text
        color: "white"
        font.pixelSize: Math.round(11 * settingModel.textScale)
        font.bold: true
    }
}
