import QtQuick 2.15
import QtQuick.Controls 2.15

// The page stack: the login page first, the main screen once a user is logged in; the pages
// opened from there go on top.
StackView {
    id: stack

    // Polling for news runs while a user is logged in; a new login starts from nothing.
    function showHome() {
        newMsgNotification.reset()
        newMsgNotification.start()
        stack.replace(null, Qt.resolvedUrl("MainPage.qml"), { "stackView": stack })
    }
    function showLogin() {
        newMsgNotification.stop()
        newMsgNotification.reset()
        stack.replace(null, Qt.resolvedUrl("LoginPage.qml"), { "container": stack })
    }

    Component.onCompleted: showLogin()
}
