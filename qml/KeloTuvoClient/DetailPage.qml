import QtQuick 2.15
import QtQuick.Controls 2.15
import KeloTuvoTypeLib 1.0

// One post: its author, text, picture, the post it forwards with that post's counts, time and
// source, the map of its position, and its comments below, ten at a time. The post can be
// reposted, commented on and (the user's own) deleted, and each comment answered, as from a list.
Page {
    id: page
    objectName: "detailPage"
    property var stackView
    property string statusId
    // The list the post was opened from: a deleted post leaves it.
    property var listModel: null
    // Something was sent about the post: its counts and comments are fetched again when the
    // page is shown again.
    property bool answered: false

    background: Rectangle { color: "#eef1f5" }

    function load() {
        detail.getKeloTuvoDetail(statusId)
        contentCommentModel.getContentCommentFromModel(statusId, 0)
    }
    function openPicture(address) {
        stackView.push(Qt.resolvedUrl("PictureViewer.qml"), { "stackView": stackView, "source": address })
    }

    DetailModel {
        id: detail
        onGetRequestResult: {
            // -1 while busy is the start of the request; after it, the reply could not be read.
            // The page has one banner, the comments list's: the newest failure shows there.
            if (errCode !== -1 || !busy)
                comments.report("post", errCode, comments.refresh)
        }
    }
    // Only the page in front takes the answers; the comments list is shared by every post, so
    // a page that comes back to the front shows its own post's comments again.
    StackView.onActivated: {
        detail.connectModel()
        if (comments.shownFor !== statusId) {
            comments.shownFor = statusId
            answered = false
            contentCommentModel.removeAllItemList()
            comments.call(comments.refresh)
        } else {
            refreshAnswered()
        }
    }
    // After something was sent about the post, its counts and comments are fetched again once
    // the page is in front and the comments asked for before (a page down) have come.
    function refreshAnswered() {
        if (!answered || comments.busy || page.StackView.status !== StackView.Active)
            return
        answered = false
        comments.call(comments.refresh)
    }
    Connections {
        target: contentCommentModel
        function onBusyChanged() { page.refreshAnswered() }
    }
    StackView.onDeactivated: detail.disConnectModel()

    header: PageHeader {
        title: qsTr("Post")
        canGoBack: true
        busy: detail.busy || comments.busy
        refreshName: "detailRefresh"
        onBack: page.stackView.pop()
        onRefresh: comments.call(comments.refresh)
    }

    Component {
        id: postView
        Column {
            width: ListView.view ? ListView.view.width : page.width
            spacing: 8
            topPadding: 8

            Rectangle {
                objectName: "postCard"
                x: 8
                width: parent.width - 16
                height: post.height + 24
                visible: detail.statusID.length > 0
                radius: 8
                color: "white"
                border.color: "#dee2e6"

                Column {
                    id: post
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8

                    Row {
                        spacing: 12
                        Image {
                            width: 64
                            height: 64
                            source: detail.userProfileImg
                            sourceSize.width: 128
                            sourceSize.height: 128
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                            Rectangle { anchors.fill: parent; color: "#dee2e6"; visible: parent.status !== Image.Ready; radius: 4 }
                        }
                        Column {
                            spacing: 4
                            anchors.verticalCenter: parent.verticalCenter
                            Row {
                                spacing: 8
                                ServiceText {
                                    width: Math.min(implicitWidth, post.width - 64 - 12 - 40)
                                    plain: detail.userName
                                    font.pixelSize: Math.round(22 * settingModel.textScale)
                                    font.bold: true
                                    color: "#1c7ed6"
                                }
                                VerifiedMark {
                                    visible: detail.userVerified
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                            ServiceText {
                                objectName: "postExactTime"
                                plain: qt_funcView.exactTime(detail.statusServiceTime)
                                font.pixelSize: Math.round(14 * settingModel.textScale)
                                color: "#868e96"
                            }
                        }
                    }
                    LinkedText {
                        objectName: "postText"
                        width: parent.width
                        plain: detail.statusText
                        font.pixelSize: Math.round(21 * settingModel.textScale)
                    }
                    Image {
                        objectName: "postPicture"
                        visible: detail.statusImage.length > 0
                        source: detail.statusImage
                        width: Math.min(parent.width, 320)
                        height: visible ? 240 : 0
                        sourceSize.width: 640
                        fillMode: Image.PreserveAspectFit
                        horizontalAlignment: Image.AlignLeft
                        asynchronous: true
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.openPicture(detail.statusImage)
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: qsTr("Picture, open it full size")
                        Accessible.onPressAction: page.openPicture(detail.statusImage)
                    }
                    Rectangle {
                        visible: detail.retweetedText.length > 0
                        width: parent.width
                        height: visible ? forwarded.height + 16 : 0
                        color: "#f1f3f5"
                        radius: 6
                        Column {
                            id: forwarded
                            x: 8
                            y: 8
                            width: parent.width - 16
                            spacing: 6
                            LinkedText {
                                width: parent.width
                                plain: "@" + qt_funcView.plainText(detail.retweetedUserName) + ": "
                                       + detail.retweetedText
                                font.pixelSize: Math.round(18 * settingModel.textScale)
                                color: "#495057"
                            }
                            Image {
                                visible: detail.retweetedImage.length > 0
                                source: detail.retweetedImage
                                width: Math.min(parent.width, 240)
                                height: visible ? 180 : 0
                                sourceSize.width: 480
                                fillMode: Image.PreserveAspectFit
                                horizontalAlignment: Image.AlignLeft
                                asynchronous: true
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: page.openPicture(detail.retweetedImage)
                                }
                                Accessible.role: Accessible.Button
                                Accessible.name: qsTr("Picture of the reposted post, open it full size")
                                Accessible.onPressAction: page.openPicture(detail.retweetedImage)
                            }
                            Label {
                                text: qsTr("\u21c4 %1   \u270e %2").arg(detail.retweetedRepostCount)
                                                                   .arg(detail.retweetedCommentCount)
                                font.pixelSize: Math.round(15 * settingModel.textScale)
                                color: "#495057"
                            }
                        }
                    }
                    Image {
                        objectName: "mapPicture"
                        visible: detail.hasMapFlag && detail.mapUrl.length > 0
                        source: visible ? detail.mapUrl : ""
                        width: parent.width
                        height: visible ? Math.min(width, 240) : 0
                        sourceSize.width: width
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                    }
                    Item {
                        width: parent.width
                        height: counts.height
                        ServiceText {
                            objectName: "postSource"
                            width: parent.width - counts.width - 8
                            plain: detail.statusSource.length > 0
                                   ? qsTr("from %1").arg(qt_funcView.plainText(detail.statusSource)) : ""
                            font.pixelSize: Math.round(14 * settingModel.textScale)
                            color: "#868e96"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Row {
                            id: counts
                            anchors.right: parent.right
                            spacing: 12
                            Label { objectName: "postRepostCount"; Accessible.name: qsTr("Reposts: %1").arg(detail.statusRepostCount); text: "\u21c4 " + detail.statusRepostCount; font.pixelSize: Math.round(16 * settingModel.textScale); color: "#495057" }
                            Label { objectName: "postCommentCount"; Accessible.name: qsTr("Comments: %1").arg(detail.statusCommentCount); text: "\u270e " + detail.statusCommentCount; font.pixelSize: Math.round(16 * settingModel.textScale); color: "#495057" }
                        }
                    }
                    Row {
                        objectName: "postActionBar"
                        spacing: 8
                        Button {
                            objectName: "detailRepost"
                            text: qsTr("Repost")
                            flat: true
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                            onClicked: actions.compose("repost")
                        }
                        Button {
                            objectName: "detailComment"
                            text: qsTr("Comment")
                            flat: true
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                            onClicked: actions.compose("comment")
                        }
                        Button {
                            objectName: "detailDelete"
                            visible: actions.ownPost
                            text: qsTr("Delete")
                            flat: true
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                            palette.buttonText: "#c92a2a"
                            onClicked: actions.askToDelete()
                        }
                    }
                }
            }
            Label {
                x: 16
                visible: detail.statusID.length > 0
                text: qsTr("Comments")
                font.pixelSize: Math.round(18 * settingModel.textScale)
                font.bold: true
                color: "#495057"
            }
        }
    }

    ListPage {
        id: comments
        objectName: "commentList"
        property string shownFor: ""
        anchors.fill: parent
        model: contentCommentModel
        resultSignal: "getContentCommentResult"
        listHeader: postView
        delegate: Component {
            CommentDelegate {
                width: ListView.view.width - 16
                x: 8
                canReply: true
                onReplyRequested: actions.replyTo({
                    "commentId": contentCommentModel.getContentCommentId(index),
                    "author": userNickName, "portrait": image, "isVip": isVip, "text": tuvocontent })
            }
        }
        refresh: function () { page.load() }
        pageDown: function () { contentCommentModel.getContentCommentFromModel(page.statusId, 2) }
        emptyText: qsTr("No comments yet.")
        refreshOnStart: false
    }

    PostActions {
        id: actions
        stackView: page.stackView
        listModel: page.listModel
        post: ({ "statusId": detail.statusID, "author": detail.userName, "authorId": detail.userID,
                 "portrait": detail.userProfileImg, "isVip": detail.userVerified,
                 "text": detail.statusText })
        onSent: page.answered = true
        // The post is gone: so is its page.
        onDeleted: page.stackView.pop()
    }
}
