import QtQuick 2.15
import QtQuick.Controls 2.15

// One topic of a list, "#topic#"; a tap opens its posts.
ItemDelegate {
    id: row
    property string topic
    height: 56
    text: "#" + topic + "#"
    font.pixelSize: 20
    background: Rectangle { color: row.down ? "#f1f3f5" : "white"; border.color: "#dee2e6"; radius: 8 }
}
