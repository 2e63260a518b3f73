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
    readonly property bool busy: loginModel.busy || accountModel.busy
    property string message: ""
    // The last login tried, for the retry button.
    property var lastLogin: null

    background: Rectangle { color: "#eef1f5" }

    function start(action) {
        message = ""
        lastLogin = action
        action()
    }

    // withPassword: a login with a user name and password, whose refusal means those two.
    function finished(code, withPassword) {
        // -1 while busy is the start of the request; after it, the reply could not be read.
        if (code === -1 && busy)
            return
        if (code === 200) {
            message = ""
            container.showHome()
            return
        }
        message = withPassword ? Messages.forLoginCode(code) : Messages.forCode(code)
    }

    Connections {
        target: loginModel
        function onGetloginResult(errCode) { page.finished(errCode, true) }
    }
    Connections {
        target: accountModel
        function onLoginFinish(errCode) {
            if (!page.addMode)
                page.finished(errCode, false)
        }
        function onLoginFinish_ForAddAccount(errCode) {
            if (page.addMode)
                page.finished(errCode, true)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 18

        Label {
            text: "KeloTuvo"
            font.pixelSize: Math.round(44 * settingModel.textScale)
            font.bold: true
            color: "#d9480f"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 40
        }
        Label {
            objectName: "loginTitle"
            text: page.addMode ? qsTr("Add an account to this device") : qsTr("Sign in to read your timeline")
            font.pixelSize: Math.round(20 * settingModel.textScale)
            color: "#555"
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 20
        }
        TextField {
            id: userName
            objectName: "userName"
            Accessible.name: qsTr("User name")
            placeholderText: qsTr("User name")
            font.pixelSize: Math.round(24 * settingModel.textScale)
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            enabled: !page.busy
        }
        TextField {
            id: password
            objectName: "password"
            Accessible.name: qsTr("Password")
            placeholderText: qsTr("Password")
            echoMode: TextInput.Password
            font.pixelSize: Math.round(24 * settingModel.textScale)
            Layout.fillWidth: true
            Layout.preferredHeight: 64
            enabled: !page.busy
            onAccepted: loginButton.clicked()
        }
        Button {
            id: loginButton
            objectName: "loginButton"
            text: qsTr("Log in")
            font.pixelSize: Math.round(24 * settingModel.textScale)
            Layout.fillWidth: true
            Layout.preferredHeight: 68
            enabled: !page.busy && userName.text.length > 0 && password.text.length > 0
            onClicked: {
                var name = userName.text
                var secret = password.text
                if (page.addMode)
                    page.start(function () { accountModel.addAccount(name, secret) })
                else
                    page.start(function () { loginModel.login(name, secret) })
            }
        }
        Button {
            objectName: "cancelAddButton"
            text: qsTr("Cancel")
            visible: page.addMode
            font.pixelSize: Math.round(20 * settingModel.textScale)
            flat: true
            Layout.alignment: Qt.AlignHCenter
            onClicked: page.stackView.pop()
        }
        BusyIndicator {
            objectName: "busyIndicator"
            running: page.busy
            visible: page.busy
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "message"
            text: page.message
            visible: text.length > 0 && !page.busy
            color: "#c92a2a"
            font.pixelSize: Math.round(20 * settingModel.textScale)
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "retryButton"
            text: qsTr("Retry")
            font.pixelSize: Math.round(20 * settingModel.textScale)
            visible: page.message.length > 0 && !page.busy && page.lastLogin !== null
            Layout.alignment: Qt.AlignHCenter
            onClicked: page.start(page.lastLogin)
        }
        Label {
            text: qsTr("Accounts on this device")
            visible: accountList.count > 0 && !page.addMode
            font.pixelSize: Math.round(20 * settingModel.textScale)
            font.bold: true
            color: "#333"
            Layout.topMargin: 20
        }
        ListView {
            id: accountList
            objectName: "accountList"
            visible: !page.addMode
            model: accountModel
            clip: true
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: ItemDelegate {
                id: storedAccount
                objectName: "account" + index
                // A stop of the Tab chain, as every row that opens something.
                focusPolicy: Qt.StrongFocus
                width: accountList.width
                height: 64
                enabled: !page.busy
                text: isCurrent ? qsTr("%1  (last used)").arg(qt_funcView.plainText(userName))
                                 : qt_funcView.plainText(userName)
                font.pixelSize: Math.round(22 * settingModel.textScale)
                // The delegate's own label would take a screen name's markup.
                contentItem: ServiceText {
                    plain: storedAccount.text
                    font: storedAccount.font
                    color: storedAccount.palette.text
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: {
                    var token = accountModel.getAccountToken(index)
                    var secret = accountModel.getAccountSecret(index)
                    page.start(function () { accountModel.login(token, secret) })
                }
            }
        }
    }

    Component.onCompleted: accountModel.getAccountList()
}
