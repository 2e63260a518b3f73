import QtQuick 2.15
import QtQuick.Controls 2.15

// The header's button that opens search: a magnifying glass.
ToolButton {
    id: button
    implicitWidth: 56
    implicitHeight: 56
    Accessible.name: qsTr("Search")
    contentItem: Item {
        Rectangle {
            id: lens
            x: (button.availableWidth - 30) / 2
            y: (button.availableHeight - 30) / 2
            width: 21
            height: 21
            radius: width / 2
            color: "transparent"
            border.color: "white"
            border.width: 3
        }
        Rectangle {
            x: lens.x + 16
            y: lens.y + 22
            width: 14
            height: 4
            radius: 2
            color: "white"
            rotation: 45
        }
    }
}
