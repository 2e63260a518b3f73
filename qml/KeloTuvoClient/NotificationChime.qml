import QtQuick 2.15
import QtMultimedia 5.15

// Plays the chime when the notifier says that something new arrived (it says so only when the
// user has switched sound on). Without an audio device the chime is simply not heard.
Item {
    objectName: "chime"
    property int played: 0 // how often it was asked to play, for the driver

    SoundEffect {
        id: chime
        source: "qrc:/msgcome"
    }

    Connections {
        target: newMsgNotification
        function onNewMsgCome() {
            played += 1
            chime.play()
        }
    }
}
