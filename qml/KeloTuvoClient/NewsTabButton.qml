import QtQuick 2.15
import QtQuick.Controls 2.15

// A tab of the main screen with a badge in its top right corner; the label sits low enough that
// the badge never covers it. Tapped while its badge shows news, the tab's page fetches its
// newest rows at once, which clears the news here and on the service (a page shown for the
// first time fetches them anyway: it is busy then, and no second fetch is sent). Tapped while
// it is the tab shown, its list goes back to the top.
TabButton {
    id: tab
    property alias badge: mark
    // The tab's page, once it exists; it has reload(), and scrollToTop() when it is a list.
    property var page: null
    // The tap that is being handled made this tab the one shown (toggled comes before clicked).
    property bool justShown: false
    // Read with its news: "Mentions, 3 new".
    Accessible.name: !mark.shown ? text
                     : mark.count > 0 ? qsTr("%1, %n new", "", mark.count).arg(text)
                     : qsTr("%1, %2").arg(text).arg(mark.text)

    font.pixelSize: Math.round(14 * settingModel.textScale)
    padding: 2
    topPadding: 18
    // With larger text a label shrinks to fit its tab, never below the normal size.
    contentItem: Text {
        text: tab.text
        font: tab.font
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 14
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: tab.checked ? tab.palette.windowText : tab.palette.brightText
    }
    onToggled: justShown = true
    onClicked: {
        if (page && !justShown && typeof page.scrollToTop === "function")
            page.scrollToTop()
        if (page && mark.shown)
            page.reload()
        justShown = false
    }

    Badge {
        id: mark
        anchors { top: parent.top; right: parent.right; topMargin: 2; rightMargin: 2 }
    }
}
