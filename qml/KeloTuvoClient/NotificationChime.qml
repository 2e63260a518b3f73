import QtQuick 2.15

// Plays the chime when the notifier says that something new arrived (it says so only when the
// user has switched sound on). The sound module is loaded at the first chime, not at start: it
// costs several MiB that a user who never hears a chime should not carry. Without a sound
// server the module is never loaded: the chime is simply not heard, and nothing is printed.
Item {
    objectName: "chime"
    property int played: 0 // how often it was asked to play, for the driver

    Loader {
        id: player
        active: false
        source: "ChimePlayer.qml"
        onLoaded: item.play()
    }

    Connections {
        target: newMsgNotification
        function onNewMsgCome() {
            played += 1
            if (!qt_funcView.soundServerAvailable())
                return
            if (player.item)
                player.item.play()
            else
                player.active = true
        }
    }
}
