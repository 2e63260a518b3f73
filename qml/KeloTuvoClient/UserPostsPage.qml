import QtQuick 2.15
import QtQuick.Controls 2.15
import KeloTuvoTypeLib 1.0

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
    refresh: function () { setUp(); posts.getMyTuvoFromModel(0) }
    pageUp: function () { posts.getMyTuvoFromModel(1) }
    pageDown: function () { posts.getMyTuvoFromModel(2) }
    emptyText: qsTr("No posts yet.")

    property bool ready: false
    // Each open page of posts parks its rows in a table of its own user and place in the stack.
    function setUp() {
        if (ready)
            return
        posts.setUser(userId, userName)
        posts.setPageNum(stackView ? stackView.depth : 0)
        posts.createDBTable()
        ready = true
    }

    MyTuvoListModel { id: posts }
    StackView.onActivated: posts.connectModel()
    StackView.onDeactivated: posts.disConnectModel()
    StackView.onRemoved: if (ready) posts.clearMyTuvoModel()
}
