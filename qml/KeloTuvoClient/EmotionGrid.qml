import QtQuick 2.15
import QtQuick.Controls 2.15

// The emotion pictures in pages of a grid; swipe between pages. A tap gives the emotion's
// text, "[name]", through chosen().
Item {
    id: root
    property int columns: 6
    property int rows: 4
    readonly property int perPage: columns * rows
    signal chosen(string text)

    SwipeView {
        id: pages
        objectName: "emotionPages"
        // The emotions take the keyboard one by one; the pages themselves are no stop.
        activeFocusOnTab: false
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: dots.top }
        clip: true

        Repeater {
            model: emotionlist.getPageCount(root.perPage)
            Grid {
                id: grid
                property int pageNum: index
                columns: root.columns
                Repeater {
                    model: root.perPage
                    Item {
                        id: cell
                        property string file: emotionlist.getIconText(grid.pageNum, index, root.perPage)
                        width: pages.width / root.columns
                        height: pages.height / root.rows
                        visible: file.length > 0
                        readonly property string name: file.replace(/\.png$/, "")
                        function choose() { root.chosen("[" + name + "]") }
                        // Read as its name; with the keyboard, Space or Enter picks it.
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: name
                        Accessible.onPressAction: choose()
                        Keys.onSpacePressed: choose()
                        Keys.onReturnPressed: choose()
                        Keys.onEnterPressed: choose()
                        Rectangle {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) - 6
                            height: width
                            radius: 8
                            color: tap.pressed ? "#ffe8cc" : "transparent"
                            border.color: cell.activeFocus ? "#d9480f" : "transparent"
                            border.width: 2
                        }
                        Image {
                            anchors.centerIn: parent
                            width: Math.min(parent.width, parent.height) - 16
                            height: width
                            source: cell.file.length > 0
                                    ? emotionlist.getIconPath(grid.pageNum, index, root.perPage) : ""
                            fillMode: Image.PreserveAspectFit
                            smooth: true
                        }
                        MouseArea {
                            id: tap
                            objectName: "emotion_" + cell.file
                            anchors.fill: parent
                            onClicked: cell.choose()
                        }
                    }
                }
            }
        }
    }

    PageIndicator {
        id: dots
        anchors { bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        count: pages.count
        currentIndex: pages.currentIndex
        interactive: true
        onCurrentIndexChanged: pages.currentIndex = currentIndex
    }
}
