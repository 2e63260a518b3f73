import QtQuick 2.15

// The comments made to the user; a tap opens the post a comment is on.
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
            onClicked: page.openPost(String(commentToMeModel.getCommentOriginalId(index)))
        }
    }
}
