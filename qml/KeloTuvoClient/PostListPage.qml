import QtQuick 2.15
import QtQuick.Controls 2.15

// A page that shows one list of posts: the header with its title and refresh time, the list
// on the one list page, and a tap on a post or a topic opens it.
//
// A page gives it a title, the model with its result signal and calls (as for ListPage), and
// may give another row delegate; `canGoBack` for a page opened from another.
Page {
    id: page
    property var stackView
    property var model
    property string resultSignal
    property var refresh: function () {}
    property var pageUp: null
    property var pageDown: null
    property string emptyText
    property bool canGoBack: false
    // A button of the page's own in the header, beside refresh.
    property Component headerAction: null
    property string listName
    property string refreshName
    // Something shown above the rows, scrolling with them (as for ListPage), and other work of
    // the page that the header shows busy with the list's own.
    property Component listHeader: null
    property bool otherWork: false
    // A compose button in the header; a post sent from it refreshes the list.
    property bool canCompose: false
    property Component delegate: Component {
        PostDelegate {
            width: ListView.view.width - 16
            x: 8
            onClicked: page.openPost(statusId)
            onActionsRequested: postActions.open({ "statusId": statusId, "author": userNickName,
                                                   "portrait": image, "isVip": isVip,
                                                   "text": tuvocontent }, anchor)
            onUserClicked: page.stackView.push(Qt.resolvedUrl("ProfilePage.qml"),
                                               { "stackView": page.stackView, "userName": name })
        }
    }
    readonly property alias count: list.count

    // Fetches the newest rows, as the refresh button does.
    function reload() {
        list.call(list.refresh)
    }

    function scrollToTop() {
        list.scrollToTop()
    }

    function openPost(id) {
        stackView.push(Qt.resolvedUrl("DetailPage.qml"), { "stackView": stackView, "statusId": id,
                                                           "listModel": model })
    }

    background: Rectangle { color: "#eef1f5" }

    header: PageHeader {
        title: page.title
        reflashTime: page.model && page.model.reflashTime !== undefined ? page.model.reflashTime : ""
        busy: list.busy || page.otherWork
        canGoBack: page.canGoBack
        refreshName: page.refreshName
        onBack: page.stackView.pop()
        onRefresh: list.call(list.refresh)
        ToolButton {
            objectName: "composeButton"
            Accessible.name: qsTr("Write a post")
            visible: page.canCompose
            text: "\u270e"
            font.pixelSize: Math.round(30 * settingModel.textScale)
            palette.buttonText: "white"
            onClicked: page.stackView.push(Qt.resolvedUrl("ComposePage.qml"), { "stackView": page.stackView })
                       .sent.connect(function () { list.call(list.refresh) })
        }
        Loader { sourceComponent: page.headerAction; active: page.headerAction !== null }
    }

    ListPage {
        id: list
        objectName: page.listName
        anchors.fill: parent
        model: page.model
        resultSignal: page.resultSignal
        delegate: page.delegate
        refresh: page.refresh
        pageUp: page.pageUp
        pageDown: page.pageDown
        emptyText: page.emptyText
        listHeader: page.listHeader
    }

    PostActions { id: postActions; stackView: page.stackView; listModel: page.model }
}
