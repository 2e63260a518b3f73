import QtQuick 2.15
import QtQuick.Controls 2.15

// The page stack: the login page first, the home timeline once a user is logged in.
StackView {
    id: stack

    // Whether an account is logged in: the keyboard's page commands need one.
    property bool loggedIn: false

    function showHome() {
        loggedIn = true
        stack.replace(null, Qt.resolvedUrl("HomePage.qml"), { "stackView": stack })
    }
    function showLogin() {
        loggedIn = false
        stack.replace(null, Qt.resolvedUrl("LoginPage.qml"), { "container": stack })
    }

    // The page shown refreshes: a list page through its call(refresh), which keeps the list's
    // retry; another page through its refresh(), if it has one. A page of tabs passes it on to
    // the tab shown (its shownPage).
    function refreshShown() {
        var page = stack.currentItem
        if (page && page.shownPage)
            page = page.shownPage
        if (!page || typeof page.refresh !== "function")
            return
        if (typeof page.call === "function")
            page.call(page.refresh)
        else
            page.refresh()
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
