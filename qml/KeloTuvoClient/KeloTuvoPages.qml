import QtQuick 2.15
import QtQuick.Controls 2.15

// The page stack: the login page first, the home timeline once a user is logged in.
StackView {
    id: stack

    function showHome() {
        stack.replace(null, Qt.resolvedUrl("HomePage.qml"), { "stackView": stack })
    }
    function showLogin() {
        stack.replace(null, Qt.resolvedUrl("LoginPage.qml"), { "container": stack })
    }

    Component.onCompleted: showLogin()
}
