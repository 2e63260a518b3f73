import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages
import "Pictures.js" as Pictures
import "Spoken.js" as Spoken

// The direct messages sent to the user: avatar, sender, text and time. Pull down for newer
// messages, scroll down for older ones. A tap offers to answer or to delete; a message leaves
// the list only once the service has deleted it.
Page {
    id: page
    objectName: "messagesPage"
    property var stackView
    // The row whose deletion was sent, and how the last send or delete went.
    property int deletingRow: -1
    property int lastCode: 200

    // Fetches the newest messages, as the refresh button does.
    function reload() {
        list.call(list.refresh)
    }

    function scrollToTop() {
        list.scrollToTop()
    }

    Connections {
        target: messageCenterModel
        function onDeleteMessageFinished(errCode) {
            if (errCode === -1 || page.deletingRow < 0)
                return
            if (errCode === 200)
                messageCenterModel.removeTheMessage(page.deletingRow)
            page.deletingRow = -1
            page.lastCode = errCode
        }
    }

    background: Rectangle { color: "#eef1f5" }

    header: PageHeader {
        title: qsTr("Messages")
        reflashTime: messageCenterModel.reflashTime
        busy: list.busy
        refreshName: "messagesRefresh"
        onRefresh: page.reload()
        ToolButton {
            objectName: "newMessageButton"
            Accessible.name: qsTr("Write a message")
            text: "\u270e"
            font.pixelSize: Math.round(28 * settingModel.textScale)
            palette.buttonText: "white"
            onClicked: writer.openFor("")
        }
    }

    ListPage {
        id: list
        objectName: "messageList"
        anchors.fill: parent
        model: messageCenterModel
        resultSignal: "getMessageFinished"
        refresh: function () { messageCenterModel.getMessageInfo(0) }
        pageUp: function () { messageCenterModel.getMessageInfo(1) }
        pageDown: function () { messageCenterModel.getMessageInfo(2) }
        parkedText: qsTr("Pull down for newer messages")
        emptyText: qsTr("No messages yet.")
        delegate: ItemDelegate {
            id: row
            objectName: "messageRow"
            // A stop of the Tab chain, as every row that opens something.
            focusPolicy: Qt.StrongFocus
            readonly property string content: shortText
            Accessible.name: Spoken.fill(qsTr("Message from %1, %2: %3"),
                                         [senderId, qt_funcView.timeText(serviceTime, qt_funcView.now), shortText])
            width: ListView.view.width - 16
            x: 8
            height: Math.max(96, body.implicitHeight + 24)
            background: Rectangle { radius: 8; color: "white"; border.color: "#dee2e6" }
            onClicked: actions.openFor(index)
            // A row given to a message again asks again for an avatar that could not be loaded.
            ListView.onReused: Pictures.retry(avatar, function () { return imageAddress })
            contentItem: RowLayout {
                spacing: 12
                Image {
                    id: avatar
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    Layout.alignment: Qt.AlignTop
                    source: imageAddress
                    sourceSize: Qt.size(64, 64)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    Rectangle { anchors.fill: parent; color: "#dee2e6"; radius: 4; visible: parent.status !== Image.Ready }
                }
                ColumnLayout {
                    id: body
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        ServiceText {
                            Layout.maximumWidth: row.width - 220
                            plain: senderId
                            font.pixelSize: Math.round(20 * settingModel.textScale)
                            font.bold: true
                            color: "#1c7ed6"
                        }
                        VerifiedMark { visible: isVip }
                        Item { Layout.fillWidth: true }
                        ServiceText { objectName: "messageTime"; plain: qt_funcView.timeText(serviceTime, qt_funcView.now); font.pixelSize: Math.round(14 * settingModel.textScale); color: "#868e96" }
                    }
                    LinkedText {
                        // A set width, also before the layout first places it: a wrapped text
                        // whose width came from the layout would feed its height back into the
                        // row's.
                        width: row.availableWidth - 64 - 12
                        Layout.preferredWidth: width
                        plain: shortText
                        font.pixelSize: Math.round(18 * settingModel.textScale)
                        color: "#212529"
                    }
                    Label {
                        visible: page.deletingRow === index
                        text: qsTr("Deleting\u2026")
                        font.pixelSize: Math.round(14 * settingModel.textScale)
                        color: "#868e96"
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "messageActionError"
        // A tap puts the word away.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: qsTr("The message was not deleted: %1").arg(Messages.forCode(page.lastCode))
        Accessible.onPressAction: page.lastCode = 200
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 48
        visible: page.lastCode !== 200
        color: "#c92a2a"
        Label {
            anchors.fill: parent
            anchors.margins: 8
            verticalAlignment: Text.AlignVCenter
            text: qsTr("The message was not deleted: %1").arg(Messages.forCode(page.lastCode))
            elide: Text.ElideRight
            color: "white"
            font.pixelSize: Math.round(16 * settingModel.textScale)
        }
        MouseArea { anchors.fill: parent; onClicked: page.lastCode = 200 }
    }

    // What a tap on a message offers.
    Menu {
        id: actions
        property int row: -1
        function openFor(index) {
            row = index
            popup()
        }
        MenuItem {
            id: answerItem
            objectName: "answerItem"
            text: qsTr("Answer %1").arg(qt_funcView.plainText(messageCenterModel.getSenderNamebyIndex(actions.row)))
            // The item's own label would take a name with markup for markup.
            contentItem: ServiceText {
                plain: answerItem.text
                font: answerItem.font
                color: answerItem.palette.windowText
                verticalAlignment: Text.AlignVCenter
            }
            onTriggered: writer.openFor(messageCenterModel.getSenderNamebyIndex(actions.row))
        }
        MenuItem {
            text: qsTr("Open profile")
            onTriggered: page.stackView.push(Qt.resolvedUrl("ProfilePage.qml"),
                                             { "stackView": page.stackView,
                                               "userId": messageCenterModel.getSenderIdbyIndex(actions.row),
                                               "userName": messageCenterModel.getSenderNamebyIndex(actions.row) })
        }
        MenuItem {
            objectName: "deleteItem"
            text: qsTr("Delete")
            enabled: page.deletingRow < 0
            onTriggered: confirm.ask(actions.row)
        }
    }

    Dialog {
        id: confirm
        objectName: "deleteConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: parent ? parent.width - 64 : 360
        modal: true
        title: qsTr("Delete this message?")
        footer: DialogButtonBox {
            Button {
                text: qsTr("Keep")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "confirmDelete"
                text: qsTr("Delete")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        property int row: -1
        function ask(index) {
            row = index
            open()
        }
        ServiceText {
            width: parent.width
            plain: messageCenterModel.getContentbyIndex(confirm.row)
            wrapMode: Text.Wrap
            maximumLineCount: 6
            elide: Text.ElideRight
            font.pixelSize: Math.round(18 * settingModel.textScale)
        }
        onAccepted: {
            page.lastCode = 200
            page.deletingRow = row
            messageCenterModel.deleteTheMessage(row)
        }
    }

    WriteMessageDialog { id: writer }
}
