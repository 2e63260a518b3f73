import QtQuick 2.15
import QtQuick.Controls 2.15

// The mark of a verified user.
Label {
    text: "V"
    font.pixelSize: Math.round(14 * settingModel.textScale)
    font.bold: true
    color: "white"
    padding: 3
    background: Rectangle { color: "#f59f00"; radius: 3 }
}
