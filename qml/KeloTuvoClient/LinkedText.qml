import QtQuick 2.15
import QtQuick.Controls 2.15
import "Links.js" as Links

// The text of a post, comment or message with its names, topics and web addresses drawn as
// links, its emotions ("[good]") as their pictures at the height of a line, and everything
// else as written (qt_funcView.linkedText escapes it); a tap on a link opens it (Links.js), a
// tap elsewhere goes to what holds the text (a card opens its post). A long press offers to
// copy the text as written, or the link held.
Label {
    id: label
    property string plain
    // Read as written: the drawn text is markup.
    Accessible.name: plain
    // The link under the last long press, as the text shows it; empty when there was none.
    property string heldLink: ""
    property Menu copyMenu: null
    text: qt_funcView.linkedText(plain, Math.floor(lineMetrics.height))
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    linkColor: "#1c7ed6"
    onLinkActivated: Links.open(link, label)

    FontMetrics {
        id: lineMetrics
        font: label.font
    }

    function offerCopy(x, y) {
        heldLink = Links.shownText(linkAt(x, y))
        if (!copyMenu)
            copyMenu = copyMenuComponent.createObject(label)
        copyMenu.popup(x, y)
    }

    MouseArea {
        anchors.fill: parent
        propagateComposedEvents: true
        onClicked: {
            var link = label.linkAt(mouse.x, mouse.y)
            if (link.length > 0)
                label.linkActivated(link)
            else
                mouse.accepted = false
        }
        onPressAndHold: label.offerCopy(mouse.x, mouse.y)
    }

    // Made at the first long press: most texts are never held.
    Component {
        id: copyMenuComponent
        Menu {
            objectName: "copyMenu"
            MenuItem {
                objectName: "copyTextItem"
                text: qsTr("Copy text")
                onTriggered: qt_funcView.copyToClipboard(label.plain)
            }
            MenuItem {
                objectName: "copyLinkItem"
                text: qsTr("Copy link")
                visible: label.heldLink.length > 0
                height: visible ? implicitHeight : 0
                onTriggered: qt_funcView.copyToClipboard(label.heldLink)
            }
        }
    }
}
