import QtQuick 2.15

// The home timeline: pull down for newer posts (parked ones first), scroll to the end for
// older ones.
PostListPage {
    objectName: "homePage"
    title: qsTr("Home")
    listName: "homeList"
    refreshName: "refreshButton"
    canCompose: true
    model: firstPageModel
    resultSignal: "getFriendsTimeLineResult"
    refresh: function () { firstPageModel.getKeloContentFromModel(0) }
    pageUp: function () { firstPageModel.getKeloContentFromModel(1) }
    pageDown: function () { firstPageModel.getKeloContentFromModel(2) }
    emptyText: qsTr("No posts yet. Pull down to look again.")
    headerAction: SearchButton {
        objectName: "searchButton"
        onClicked: stackView.push(Qt.resolvedUrl("SearchPage.qml"), { "stackView": stackView })
    }
}
