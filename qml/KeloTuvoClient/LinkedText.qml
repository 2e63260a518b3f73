import QtQuick 2.15
import QtQuick.Controls 2.15
import "Links.js" as Links

// The text of a post, comment or message with its names, topics and web addresses drawn as
// links, and everything else as written (qt_funcView.linkedText escapes it); a tap on a link
// opens it (Links.js).
Label {
    id: label
    property string plain
    text: qt_funcView.linkedText(plain)
    textFormat: Text.StyledText
    wrapMode: Text.Wrap
    linkColor: "#1c7ed6"
    onLinkActivated: Links.open(link, label)
}
