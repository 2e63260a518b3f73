import QtQuick 2.15
import QtQuick.Controls 2.15

// The page stack: the login page first, the main screen once a user is logged in; the pages
// opened from there go on top.
StackView {
    id: stack
    objectName: "pageStack"

    // Whether an account is logged in: the keyboard's page commands need one.
    property bool loggedIn: false

    // The page in front takes the keyboard (a list page gives it to its list).
    onCurrentItemChanged: if (currentItem) currentItem.forceActiveFocus()

    // Polling for news runs while a user is logged in; a new login starts from nothing. Logging
    // in and out swaps the whole stack at once: a slide between two full pages would draw both
    // of them for every frame of it, while the new page is still loading.
    function showHome() {
        loggedIn = true
        newMsgNotification.reset()
        newMsgNotification.start()
        stack.replace(null, Qt.resolvedUrl("MainPage.qml"), { "stackView": stack },
                      StackView.Immediate)
    }
    function showLogin() {
        loggedIn = false
        newMsgNotification.stop()
        newMsgNotification.reset()
        stack.replace(null, Qt.resolvedUrl("LoginPage.qml"), { "container": stack },
                      StackView.Immediate)
    }

    // The list shown: the first visible list page (ListPage) in the page shown, so that a page
    // of tabs offers the list of the tab shown.
    function shownList(item) {
        if (!item || !item.visible)
            return null
        if (typeof item.call === "function" && typeof item.refresh === "function")
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = shownList(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // Refreshes the list shown the way its own refresh button does.
    function refreshShown() {
        var list = shownList(stack.currentItem)
        if (list)
            list.call(list.refresh)
    }

    // A short word over the pages, such as what became of a post once its composer closed.
    function tell(text) {
        notice.text = text
        notice.open()
    }
    ToolTip {
        id: notice
        objectName: "notice"
        x: (stack.width - width) / 2
        y: stack.height - height - 96
        width: Math.min(implicitWidth, stack.width - 32)
        timeout: 5000
        font.pixelSize: Math.round(18 * settingModel.textScale)
    }

    // The keyboard: F5 refreshes, Ctrl+N writes a new post, Escape and Alt+Left go back.
    Shortcut {
        sequence: "F5"
        enabled: stack.loggedIn
        onActivated: stack.refreshShown()
    }
    Shortcut {
        sequence: "Ctrl+N"
        enabled: stack.loggedIn
        onActivated: stack.push(Qt.resolvedUrl("ComposePage.qml"), { "stackView": stack })
    }
    Shortcut {
        sequences: ["Escape", "Alt+Left"]
        enabled: stack.depth > 1
        onActivated: stack.pop()
    }

    Component.onCompleted: showLogin()
}
