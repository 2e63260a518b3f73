import QtQuick 2.15
import QtQuick.Controls 2.15

// A text from the service or from another user (a name, a place, a description, a client's
// name, a topic, a message, a time), or the pages' own words around one: always plain text,
// never markup, so that a stranger's text can neither choose a style nor fetch a picture. Any
// writing direction it opens ends where it ends. Every page shows such texts through this, or
// through LinkedText for texts with links; a field joined with the pages' own words goes
// through qt_funcView.plainText() before it is joined. The own label of a control (the text of
// a Button, ItemDelegate, MenuItem or TabButton, a Dialog's title) takes markup: a control that
// shows such a text gets a ServiceText as its contentItem.
Label {
    property string plain
    text: qt_funcView.plainText(plain)
    textFormat: Text.PlainText
    // One line ends in an ellipsis; a wrapped text grows (a page that caps its lines elides).
    elide: wrapMode === Text.NoWrap ? Text.ElideRight : Text.ElideNone
}
