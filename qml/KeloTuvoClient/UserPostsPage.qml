import QtQuick 2.15
import QtQuick.Controls 2.15

// The posts of one user.
PostListPage {
    id: page
    property string userId
    property string userName

    title: userName.length > 0 ? qt_funcView.plainText(userName) : qsTr("Posts")
    canGoBack: true
    listName: "userPostsList"
    refreshName: "userPostsRefresh"
    model: posts
    resultSignal: "getUserTimelineItemResult"
    refresh: function () { posts.refresh() }
    pageUp: function () { posts.getMyTuvoFromModel(1) }
    pageDown: function () { posts.getMyTuvoFromModel(2) }
    emptyText: qsTr("No posts yet.")

    UserPosts {
        id: posts
        userId: page.userId
        userName: page.userName
        place: page.stackView ? page.stackView.depth : 0
    }
    StackView.onActivated: posts.connectModel()
    StackView.onDeactivated: posts.disConnectModel()
    StackView.onRemoved: posts.release()
}
