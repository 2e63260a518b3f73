import QtQuick 2.15

// The most recent posts of everybody. It has no older pages.
PostListPage {
    title: qsTr("Public")
    canGoBack: true
    listName: "publicList"
    refreshName: "publicRefresh"
    model: suiBianKanModel
    resultSignal: "getPublicTimelineItemResult"
    refresh: function () { suiBianKanModel.getSuiBianKanFromModel(0) }
    emptyText: qsTr("Nobody has posted anything yet.")
}
