import QtQuick 2.15
import QtQuick.Controls 2.15

// One topic of a list, "#topic#"; a tap opens its posts. The topic is the service's text: it
// is drawn as plain text, not by the delegate's own label.
ItemDelegate {
    id: row
    property string topic
    // A stop of the Tab chain, as every row that opens something.
    focusPolicy: Qt.StrongFocus
    Accessible.name: qsTr("Topic %1").arg(topic)
    height: 56
    text: "#" + qt_funcView.plainText(topic) + "#"
    font.pixelSize: Math.round(20 * settingModel.textScale)
    contentItem: ServiceText {
        plain: row.text
        font: row.font
        color: row.palette.text
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle { color: row.down ? "#f1f3f5" : "white"; border.color: "#dee2e6"; radius: 8 }
}
