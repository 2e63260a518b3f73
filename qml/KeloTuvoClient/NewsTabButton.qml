import QtQuick 2.15
import QtQuick.Controls 2.15

// A tab of the main screen with a badge in its top right corner; the label sits low enough that
// the badge never covers it. Tapped while its badge shows news, the tab's page fetches its
// newest rows at once, which clears the news here and on the service (a page shown for the
// first time fetches them anyway: it is busy then, and no second fetch is sent).
TabButton {
    property alias badge: mark
    property var page: null // the tab's page, once it exists; it has reload()

    font.pixelSize: 14
    padding: 2
    topPadding: 18
    onClicked: {
        if (page && mark.shown)
            page.reload()
    }

    Badge {
        id: mark
        anchors { top: parent.top; right: parent.right; topMargin: 2; rightMargin: 2 }
    }
}
