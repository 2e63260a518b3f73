import QtMultimedia 5.15

// The chime itself; a sound asked for before it has loaded plays once it has.
SoundEffect {
    source: "qrc:/msgcome"
}
