import QtQuick 2.15
import QtQuick.Controls 2.15

// The page stack: the login page first, the main screen with its tabs once a user is logged in.
StackView {
    id: stack

    function showHome() {
        stack.replace(null, Qt.resolvedUrl("MainPage.qml"), { "stackView": stack })
    }
    function showLogin() {
        stack.replace(null, Qt.resolvedUrl("LoginPage.qml"), { "container": stack })
    }

    Component.onCompleted: showLogin()
}
