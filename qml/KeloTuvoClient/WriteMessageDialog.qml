import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages

// Writes a direct message: the recipient (a screen name) and the text. It stays open until the
// service has taken the message, and says what went wrong otherwise.
Dialog {
    id: dialog
    objectName: "writeMessageDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: parent ? parent.width - 48 : 400
    modal: true
    title: qsTr("New message")
    property bool sending: false
    property int lastCode: 200

    function openFor(recipient) {
        recipientField.text = recipient
        textField.text = ""
        lastCode = 200
        sending = false
        open()
        if (recipient.length > 0)
            textField.forceActiveFocus()
        else
            recipientField.forceActiveFocus()
    }

    Connections {
        target: messageCenterModel
        enabled: dialog.sending
        function onSendMessageFinished(errCode) {
            if (errCode === -1)
                return
            dialog.sending = false
            dialog.lastCode = errCode
            if (errCode === 200)
                dialog.close()
        }
    }

    contentItem: ColumnLayout {
        spacing: 10
        TextField {
            id: recipientField
            objectName: "messageRecipient"
            Accessible.name: qsTr("To (screen name)")
            Layout.fillWidth: true
            placeholderText: qsTr("To (screen name)")
            font.pixelSize: Math.round(20 * settingModel.textScale)
            enabled: !dialog.sending
        }
        TextArea {
            id: textField
            objectName: "messageText"
            // Tab goes on to the next control, as from any field: a message holds no tabs.
            Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
            Accessible.name: qsTr("Your message")
            Layout.fillWidth: true
            Layout.preferredHeight: 140
            placeholderText: qsTr("Your message")
            wrapMode: TextEdit.Wrap
            font.pixelSize: Math.round(20 * settingModel.textScale)
            enabled: !dialog.sending
            background: Rectangle { border.color: "#ced4da"; radius: 4 }
        }
        Label {
            Layout.fillWidth: true
            visible: dialog.lastCode !== 200
            text: Messages.forCode(dialog.lastCode)
            wrapMode: Text.WordWrap
            color: "#c92a2a"
            font.pixelSize: Math.round(16 * settingModel.textScale)
        }
        RowLayout {
            Layout.fillWidth: true
            BusyIndicator { running: dialog.sending; visible: running; Layout.preferredHeight: 40 }
            Item { Layout.fillWidth: true }
            Button {
                text: qsTr("Cancel")
                font.pixelSize: Math.round(18 * settingModel.textScale)
                onClicked: dialog.close()
            }
            Button {
                objectName: "sendMessageButton"
                text: qsTr("Send")
                font.pixelSize: Math.round(18 * settingModel.textScale)
                highlighted: true
                enabled: !dialog.sending && recipientField.text.trim().length > 0
                         && textField.text.trim().length > 0
                onClicked: {
                    dialog.lastCode = 200
                    dialog.sending = true
                    messageCenterModel.sendMessageContent(recipientField.text.trim(), textField.text)
                }
            }
        }
    }
}
