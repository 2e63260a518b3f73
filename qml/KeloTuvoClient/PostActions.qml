import QtQuick 2.15
import QtQuick.Controls 2.15
import KeloTuvoTypeLib 1.0
import "Messages.js" as Messages

// What can be done with a post of a list or of its own page: repost it, comment on it, answer
// one of its comments, and delete it when it is the user's own. A deleted post's row leaves the
// list once the service confirms. The menu and the question are made the first time they are
// needed: most lists never open them.
Item {
    id: root
    property var stackView
    // The list model the post is a row of; it offers deleteItemByStatusId().
    property var listModel
    // The post the menu is open for: statusId, author, portrait, isVip, text, and authorId
    // where it is known (the author's id tells the user's own post even after a change of name).
    property var post: ({})
    readonly property bool ownPost: post.authorId !== undefined && post.authorId.length > 0
                                    ? post.authorId === loginModel.userID
                                    : post.author !== undefined && post.author.length > 0
                                      && post.author === loginModel.nickName

    // The composer sent what it was opened for ("repost", "comment" or "reply").
    signal sent(string mode)
    // The service deleted the post.
    signal deleted(string statusId)

    property Menu menu: null
    property Dialog confirm: null

    function open(postData, anchor) {
        post = postData
        if (!menu)
            menu = menuComponent.createObject(root)
        menu.popup(anchor, anchor.width - menu.width, anchor.height)
    }

    function askToDelete() {
        if (!confirm)
            confirm = confirmComponent.createObject(root)
        confirm.problem = ""
        confirm.open()
    }

    function compose(mode) {
        openComposer(mode, {
            "author": post.author, "authorPortrait": post.portrait || "",
            "authorIsVip": post.isVip === true, "quote": post.text || ""
        })
    }

    // A reply to a comment on the post: commentId, author, portrait, isVip, text.
    function replyTo(comment) {
        openComposer("reply", {
            "commentId": comment.commentId, "author": comment.author,
            "authorPortrait": comment.portrait || "", "authorIsVip": comment.isVip === true,
            "quote": comment.text || ""
        })
    }

    function openComposer(mode, properties) {
        if (!stackView)
            return
        properties.stackView = stackView
        properties.mode = mode
        properties.statusId = post.statusId
        stackView.push(Qt.resolvedUrl("ComposePage.qml"), properties)
                 .sent.connect(function () { root.sent(mode) })
    }

    Component {
        id: menuComponent
        Menu {
            objectName: "postMenu"
            MenuItem {
                objectName: "repostAction"
                text: qsTr("Repost")
                onTriggered: root.compose("repost")
            }
            MenuItem {
                objectName: "commentAction"
                text: qsTr("Comment")
                onTriggered: root.compose("comment")
            }
            MenuItem {
                objectName: "deleteAction"
                text: qsTr("Delete")
                visible: root.ownPost
                height: visible ? implicitHeight : 0
                onTriggered: root.askToDelete()
            }
        }
    }

    Component {
        id: confirmComponent
        Dialog {
            id: confirm
            objectName: "deleteDialog"
            property string problem: ""
            parent: Overlay.overlay
            anchors.centerIn: parent
            width: Math.min(parent ? parent.width - 48 : 400, 420)
            modal: true
            title: qsTr("Delete this post?")
            closePolicy: deleter.busy ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

            DeleteModel {
                id: deleter
                property string statusId: ""
                onGetDeleteResult: {
                    if (errCode === -1 && busy)
                        return
                    if (errCode === 200) {
                        if (root.listModel && root.listModel.deleteItemByStatusId)
                            root.listModel.deleteItemByStatusId(statusId)
                        confirm.close()
                        root.deleted(statusId)
                    } else {
                        confirm.problem = Messages.forCode(errCode)
                    }
                }
            }

            contentItem: Column {
                spacing: 12
                ServiceText {
                    width: parent.width
                    plain: root.post.text || ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: "#495057"
                    font.pixelSize: Math.round(17 * settingModel.textScale)
                }
                Row {
                    spacing: 8
                    visible: deleter.busy || confirm.problem.length > 0
                    BusyIndicator { running: deleter.busy; visible: running; width: 32; height: 32 }
                    Label {
                        width: confirm.availableWidth - 40
                        anchors.verticalCenter: parent.verticalCenter
                        text: deleter.busy ? qsTr("Deleting…") : confirm.problem
                        color: deleter.busy ? "#495057" : "#c92a2a"
                        wrapMode: Text.WordWrap
                        font.pixelSize: Math.round(16 * settingModel.textScale)
                    }
                }
            }

            footer: DialogButtonBox {
                Button {
                    objectName: "confirmDelete"
                    text: qsTr("Delete")
                    enabled: !deleter.busy
                    DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
                    onClicked: {
                        confirm.problem = ""
                        deleter.statusId = root.post.statusId
                        deleter.deleteStatus(root.post.statusId)
                    }
                }
                Button {
                    text: qsTr("Keep")
                    enabled: !deleter.busy
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
            }
        }
    }
}
