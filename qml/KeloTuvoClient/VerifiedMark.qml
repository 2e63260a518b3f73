import QtQuick 2.15
import QtQuick.Controls 2.15

// The mark of a verified user.
Label {
    text: "V"
    font.pixelSize: 14
    font.bold: true
    color: "white"
    padding: 3
    background: Rectangle { color: "#f59f00"; radius: 3 }
}
