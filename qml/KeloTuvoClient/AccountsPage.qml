import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages

// The accounts stored on this device: switch to one with its stored token pair, add one with a
// name and password, remove one after a confirmation, or log out to the login page.
Page {
    id: page
    objectName: "accountsPage"
    property var stackView
    property var container
    property bool switching: false
    property string message: ""
    // The account the last switch went to, for the retry button.
    property int lastSwitch: -1

    background: Rectangle { color: "#eef1f5" }

    function switchTo(row) {
        lastSwitch = row
        message = ""
        switching = true
        var token = accountModel.getAccountToken(row)
        var secret = accountModel.getAccountSecret(row)
        // Nothing of the account in use may show under the next one, even if this login fails.
        qt_funcView.logOut()
        accountModel.login(token, secret)
    }

    function logOut() {
        qt_funcView.logOut()
        container.showLogin()
    }

    function remove(row, wasCurrent) {
        accountModel.deleteAccount(accountModel.getAccountId(row))
        accountModel.getAccountList()
        // The service still knows the removed account's token pair as the one in use.
        if (wasCurrent)
            logOut()
    }

    Connections {
        target: accountModel
        function onLoginFinish(errCode) {
            // -1 while busy is the start of the login; after it, the reply could not be read.
            if (!page.switching || (errCode === -1 && accountModel.busy))
                return
            page.switching = false
            if (errCode === 200)
                page.container.showHome()
            else
                page.message = Messages.forCode(errCode)
        }
    }

    header: ToolBar {
        height: 72
        background: Rectangle { color: "#d9480f" }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            ToolButton {
                objectName: "backButton"
                Accessible.name: qsTr("Back")
                text: "\u2039"
                font.pixelSize: Math.round(40 * settingModel.textScale)
                // After a switch that failed there is no account in use to go back to.
                visible: page.lastSwitch < 0 && page.stackView.depth > 1
                onClicked: page.stackView.pop()
            }
            Label {
                text: qsTr("Accounts")
                color: "white"
                font.pixelSize: Math.round(26 * settingModel.textScale)
                font.bold: true
                Layout.leftMargin: 12
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Label {
            objectName: "accountsMessage"
            Layout.fillWidth: true
            visible: page.message.length > 0 && !page.switching
            text: page.message
            padding: 10
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: Math.round(18 * settingModel.textScale)
            background: Rectangle { color: "#c92a2a" }
        }
        Button {
            objectName: "retrySwitch"
            text: qsTr("Retry")
            font.pixelSize: Math.round(20 * settingModel.textScale)
            visible: page.message.length > 0 && !page.switching && page.lastSwitch >= 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            onClicked: page.switchTo(page.lastSwitch)
        }
        BusyIndicator {
            running: page.switching
            visible: running
            Layout.alignment: Qt.AlignHCenter
        }

        ListView {
            id: list
            objectName: "storedAccounts"
            model: accountModel
            clip: true
            spacing: 1
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.topMargin: 8

            delegate: ItemDelegate {
                id: row
                objectName: "storedAccount" + index
                // A stop of the Tab chain, as every row that opens something.
                focusPolicy: Qt.StrongFocus
                Accessible.name: isCurrent ? qsTr("%1, in use").arg(userName) : qsTr("%1, switch to it").arg(userName)
                width: list.width
                height: 88
                enabled: !page.switching
                background: Rectangle {
                    color: row.pressed ? "#e9ecef" : "white"
                    border.color: row.visualFocus ? "#d9480f" : "transparent"
                    border.width: 3
                }
                onClicked: {
                    if (!isCurrent)
                        page.switchTo(index)
                }

                contentItem: RowLayout {
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 60
                        Layout.preferredHeight: 60
                        radius: 6
                        color: "#dee2e6"
                        clip: true
                        ServiceText {
                            anchors.centerIn: parent
                            visible: avatar.status !== Image.Ready
                            plain: userName.length > 0 ? userName.charAt(0).toUpperCase() : "?"
                            font.pixelSize: Math.round(28 * settingModel.textScale)
                            font.bold: true
                            color: "#868e96"
                        }
                        Image {
                            id: avatar
                            anchors.fill: parent
                            source: profileImageUrl
                            sourceSize: Qt.size(60, 60)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    ColumnLayout {
                        spacing: 2
                        Layout.fillWidth: true
                        ServiceText {
                            plain: userName
                            font.pixelSize: Math.round(22 * settingModel.textScale)
                            font.bold: isCurrent
                            Layout.fillWidth: true
                        }
                        Label {
                            text: isCurrent ? qsTr("In use") : qsTr("Tap to switch")
                            font.pixelSize: Math.round(15 * settingModel.textScale)
                            color: isCurrent ? "#2b8a3e" : "#868e96"
                        }
                    }
                    Button {
                        objectName: "removeAccount" + index
                        Accessible.name: qsTr("Remove %1").arg(userName)
                        text: qsTr("Remove")
                        font.pixelSize: Math.round(16 * settingModel.textScale)
                        flat: true
                        onClicked: {
                            confirm.row = index
                            confirm.name = userName
                            confirm.current = isCurrent
                            confirm.open()
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12
            Button {
                objectName: "addAccountButton"
                text: qsTr("Add account")
                font.pixelSize: Math.round(20 * settingModel.textScale)
                enabled: !page.switching
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                onClicked: page.stackView.push(Qt.resolvedUrl("LoginPage.qml"),
                                               { "container": page.container, "addMode": true,
                                                 "stackView": page.stackView })
            }
            Button {
                objectName: "logOutButton"
                text: qsTr("Log out")
                font.pixelSize: Math.round(20 * settingModel.textScale)
                enabled: !page.switching
                Layout.fillWidth: true
                Layout.preferredHeight: 60
                onClicked: page.logOut()
            }
        }
    }

    Dialog {
        id: confirm
        objectName: "confirmRemove"
        property int row: -1
        property string name: ""
        property bool current: false
        anchors.centerIn: parent
        width: parent.width - 64
        modal: true
        title: qsTr("Remove account")
        standardButtons: Dialog.Yes | Dialog.No
        ServiceText {
            width: confirm.availableWidth
            wrapMode: Text.WordWrap
            font.pixelSize: Math.round(18 * settingModel.textScale)
            plain: qsTr("Remove %1 from this device? You can add it again with its password.")
                   .arg(qt_funcView.plainText(confirm.name))
        }
        onAccepted: page.remove(row, current)
    }

    Component.onCompleted: accountModel.getAccountList()
}
