import QtQuick 2.15

// A small framed landscape that stands where a post's picture would be while pictures are
// hidden: the post has one, and nothing is fetched for it.
Rectangle {
    width: 36
    height: 28
    radius: 4
    color: "#f1f3f5"
    border.color: "#868e96"
    border.width: 2
    clip: true

    Rectangle {
        x: parent.width - 13
        y: 5
        width: 7
        height: 7
        radius: 3.5
        color: "#868e96"
    }
    // Two hills: squares turned on a corner, cut by the frame.
    Repeater {
        model: [{ "x": 2, "size": 18 }, { "x": 14, "size": 14 }]
        Rectangle {
            x: modelData.x
            y: parent.height - modelData.size / 2
            width: modelData.size
            height: modelData.size
            rotation: 45
            color: "#868e96"
        }
    }
}
