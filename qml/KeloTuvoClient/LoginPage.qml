import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages

// Log in with a name and password, or with one of the accounts stored on the device.
Page {
    id: page
    property var container
    // Adding an account to those stored: the page was pushed over the accounts page.
    property bool addMode: false
    property var stackView
    property bool busy: false
    property string message: ""

    background: Rectangle { color: "#eef1f5" }

    function finished(code) {
        busy = code === -1
        if (code === -1) {
            message = ""
            return
        }
        if (code === 200) {
            container.showHome()
            return
        }
        message = Messages.forCode(code)
    }

    Connections {
        target: loginModel
        function onGetloginResult(errCode) { page.finished(errCode) }
    }
    Connections {
        target: accountModel
        function onLoginFinish(errCode) {
            if (!page.addMode)
                page.finished(errCode)
        }
        function onLoginFinish_ForAddAccount(errCode) {
            if (page.addMode)
                page.finished(errCode)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 18

        Label {
            text: "KeloTuvo"
            font.pixelSize: 44
            font.bold: true
            color: "#d9480f"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 40
        }
        Label {
            text: page.addMode ? "Add an account to this device" : "Sign in to read your timeline"
            font.pixelSize: 20
            color: "#555"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 20
        }
        TextField {
            id: userName
            objectName: "userName"
            placeholderText: "User name"
            font.pixelSize: 24
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            enabled: !page.busy
        }
        TextField {
            id: password
            objectName: "password"
            placeholderText: "Password"
            echoMode: TextInput.Password
            font.pixelSize: 24
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            enabled: !page.busy
            onAccepted: loginButton.clicked()
        }
        Button {
            id: loginButton
            objectName: "loginButton"
            text: "Log in"
            font.pixelSize: 24
            Layout.fillWidth: true
            Layout.preferredHeight: 68
            enabled: !page.busy && userName.text.length > 0 && password.text.length > 0
            onClicked: {
                if (page.addMode)
                    accountModel.addAccount(userName.text, password.text)
                else
                    loginModel.login(userName.text, password.text)
            }
        }
        Button {
            objectName: "cancelAddButton"
            text: "Cancel"
            visible: page.addMode
            font.pixelSize: 20
            flat: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: page.stackView.pop()
        }
        BusyIndicator {
            running: page.busy
            visible: page.busy
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "message"
            text: page.message
            visible: text.length > 0
            color: "#c92a2a"
            font.pixelSize: 20
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Label {
            text: "Accounts on this device"
            visible: accountList.count > 0 && !page.addMode
            font.pixelSize: 20
            font.bold: true
            color: "#333"
            Layout.topMargin: 20
        }
        ListView {
            id: accountList
            visible: !page.addMode
            model: accountModel
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: ItemDelegate {
                width: accountList.width
                height: 64
                enabled: !page.busy
                text: userName + (isCurrent ? "  (last used)" : "")
                font.pixelSize: 22
                onClicked: accountModel.login(accountModel.getAccountToken(index),
                                              accountModel.getAccountSecret(index))
            }
        }
    }

    Component.onCompleted: accountModel.getAccountList()
}
