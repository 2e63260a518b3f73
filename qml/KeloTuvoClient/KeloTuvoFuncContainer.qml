import QtQuick 2.15
import QtQuick.Controls 2.15

// The root of the pages: starts the models, then shows the login page.
Rectangle {
    id: root
    width: 480
    height: 854
    color: "#eef1f5"

    StackView {
        id: stack
        anchors.fill: parent
    }

    function showHome() {
        stack.replace(null, Qt.resolvedUrl("HomePage.qml"), { "stackView": stack })
    }
    function showLogin() {
        stack.replace(null, Qt.resolvedUrl("LoginPage.qml"), { "container": root })
    }

    Component.onCompleted: {
        qt_funcView.init()
        showLogin()
    }
}
