import QtQuick 2.15

// The comments made to the user; a tap opens the post a comment is on, "Reply" answers the
// comment in the composer.
PostListPage {
    id: page
    title: qsTr("Comments")
    listName: "commentsToMeList"
    refreshName: "commentsToMeRefresh"
    model: commentToMeModel
    resultSignal: "getCommentToMeResult"
    refresh: function () { commentToMeModel.getKeloCommentToMeFromModel(0) }
    pageUp: function () { commentToMeModel.getKeloCommentToMeFromModel(1) }
    pageDown: function () { commentToMeModel.getKeloCommentToMeFromModel(2) }
    emptyText: qsTr("No comments to you yet.")
    delegate: Component {
        CommentDelegate {
            width: ListView.view.width - 16
            x: 8
            canReply: true
            onClicked: page.openPost(commentToMeModel.getCommentOriginalId(index))
            onReplyRequested: page.stackView.push(Qt.resolvedUrl("ComposePage.qml"), {
                "stackView": page.stackView, "mode": "reply",
                "statusId": commentToMeModel.getCommentOriginalId(index),
                "commentId": commentToMeModel.getCommentId(index),
                "author": userNickName, "authorPortrait": image, "authorIsVip": isVip,
                "quote": tuvocontent })
        }
    }
}
