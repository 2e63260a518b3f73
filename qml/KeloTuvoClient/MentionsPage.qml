import QtQuick 2.15

// The posts that mention the user.
PostListPage {
    title: qsTr("Mentions")
    listName: "mentionsList"
    refreshName: "mentionsRefresh"
    model: atMeModel
    resultSignal: "getAtMeResult"
    refresh: function () { atMeModel.getAtMeFromModel(0) }
    pageUp: function () { atMeModel.getAtMeFromModel(1) }
    pageDown: function () { atMeModel.getAtMeFromModel(2) }
    emptyText: qsTr("Nobody has mentioned you yet.")
}
