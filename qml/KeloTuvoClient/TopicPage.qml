import QtQuick 2.15
import QtQuick.Controls 2.15
import KeloTuvoTypeLib 1.0

// The posts of one topic.
PostListPage {
    property string topic

    title: "#" + qt_funcView.plainText(topic) + "#"
    canGoBack: true
    listName: "topicList"
    refreshName: "topicRefresh"
    model: topicPosts
    resultSignal: "getTrendBlogResult"
    refresh: function () { topicPosts.getKeloTrendBlogFromModel(topic) }
    emptyText: qsTr("No posts on this topic yet.")

    TrendBlogModel { id: topicPosts }
    StackView.onActivated: topicPosts.connectModel()
    StackView.onDeactivated: topicPosts.disConnectModel()
}
