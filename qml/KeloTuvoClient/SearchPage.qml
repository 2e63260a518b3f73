import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import KeloTuvoTypeLib 1.0

// Search: one field, and what it finds as people or as posts; beside them the hot topics of
// the moment and the topics the user follows. A person opens their profile, a post its detail
// page, a topic its posts.
Page {
    id: page
    property var stackView
    // The text of the search shown; the lists page through it, whatever the field holds now.
    property string query: ""

    readonly property var currentList: [people, posts, followedTopics][kinds.currentIndex]
    // The hot topics' list, made in the followed topics' header.
    property var hotTopics: null

    function search() {
        var text = field.text.trim()
        if (text.length === 0)
            return
        query = text
        if (kinds.currentIndex === 2)
            kinds.currentIndex = 0
        // A new search replaces one under way: the lists ask at once, also while busy.
        for (var i = 0; i < 2; ++i) {
            var list = [people, posts][i]
            list.lastCall = list.refresh
            list.refresh()
        }
    }
    function openPost(id) {
        stackView.push(Qt.resolvedUrl("DetailPage.qml"), { "stackView": stackView, "statusId": id })
    }
    function openTopic(topic) {
        stackView.push(Qt.resolvedUrl("TopicPage.qml"), { "stackView": stackView, "topic": topic })
    }
    function openProfile(userId, name) {
        // The profile page of another user; where the build has none, a tap opens nothing.
        var profile = Qt.createComponent(Qt.resolvedUrl("ProfilePage.qml"))
        if (profile.status === Component.Ready)
            stackView.push(profile, { "stackView": stackView, "userId": userId, "userName": name })
    }

    background: Rectangle { color: "#eef1f5" }

    header: PageHeader {
        title: qsTr("Search")
        canGoBack: true
        busy: page.currentList.busy
              || (kinds.currentIndex === 2 && page.hotTopics !== null && page.hotTopics.busy)
        refreshName: "searchRefresh"
        onBack: page.stackView.pop()
        onRefresh: {
            if (kinds.currentIndex === 2 && page.hotTopics)
                page.hotTopics.call(page.hotTopics.refresh)
            page.currentList.call(page.currentList.refresh)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 8
            spacing: 8
            TextField {
                id: field
                objectName: "searchField"
                Accessible.name: qsTr("Search for")
                Layout.fillWidth: true
                placeholderText: qsTr("Name or words")
                font.pixelSize: Math.round(20 * settingModel.textScale)
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: page.search()
            }
            Button {
                objectName: "searchGo"
                text: qsTr("Search")
                font.pixelSize: Math.round(20 * settingModel.textScale)
                enabled: field.text.trim().length > 0
                onClicked: page.search()
            }
        }

        TabBar {
            id: kinds
            objectName: "searchKinds"
            Layout.fillWidth: true
            // As the main screen's tabs: the one shown in the header's colour, the others quiet.
            palette.window: "white"
            palette.windowText: "#d9480f"
            palette.dark: "#f1f3f5"
            palette.brightText: "#495057"
            palette.mid: "#dee2e6"
            TabButton { objectName: "peopleTab"; text: qsTr("People"); font.pixelSize: Math.round(18 * settingModel.textScale) }
            TabButton { objectName: "postsTab"; text: qsTr("Posts"); font.pixelSize: Math.round(18 * settingModel.textScale) }
            TabButton { objectName: "topicsTab"; text: qsTr("Topics"); font.pixelSize: Math.round(18 * settingModel.textScale) }
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: kinds.currentIndex

            ListPage {
                id: people
                objectName: "peopleList"
                model: searchUserModel
                resultSignal: "searchUserResult"
                refreshOnStart: false
                parkedText: qsTr("Pull down for the people above")
                refresh: function () {
                    if (page.query.length > 0)
                        searchUserModel.searchUserFromModel(0, page.query)
                }
                pageUp: function () { searchUserModel.searchUserFromModel(1, page.query) }
                pageDown: function () { searchUserModel.searchUserFromModel(2, page.query) }
                emptyText: page.query.length > 0 ? qsTr("No one found for \u201c%1\u201d.").arg(qt_funcView.plainText(page.query))
                                                 : qsTr("Search for people by name.")
                delegate: PersonDelegate {
                    width: ListView.view.width - 16
                    x: 8
                    avatar: image
                    name: userNickName
                    verified: isVip
                    detail: qsTr("%n followers", "", Number(followNum))
                    onClicked: page.openProfile(searchUserModel.getUserId(index), userNickName)
                }
            }

            ListPage {
                id: posts
                objectName: "postsList"
                model: searchBlogModel
                resultSignal: "searchBlogResult"
                refreshOnStart: false
                refresh: function () {
                    if (page.query.length > 0)
                        searchBlogModel.searchBlogFromModel(0, page.query)
                }
                pageUp: function () { searchBlogModel.searchBlogFromModel(1, page.query) }
                pageDown: function () { searchBlogModel.searchBlogFromModel(2, page.query) }
                emptyText: page.query.length > 0 ? qsTr("No posts found for \u201c%1\u201d.").arg(qt_funcView.plainText(page.query))
                                                 : qsTr("Search for posts by their words.")
                delegate: PostDelegate {
                    width: ListView.view.width - 16
                    x: 8
                    onClicked: page.openPost(statusId)
                }
            }

            // The hot topics, all of them, above the followed topics; the two scroll as one.
            ListPage {
                id: followedTopics
                objectName: "followedTopicList"
                model: followed
                listHeader: Column {
                    Label {
                        x: 8
                        topPadding: 8
                        bottomPadding: 8
                        text: qsTr("Hot topics")
                        font.pixelSize: Math.round(18 * settingModel.textScale)
                        font.bold: true
                        color: "#495057"
                    }
                    ListPage {
                        id: hot
                        objectName: "hotTopicList"
                        width: parent.width
                        height: implicitHeight
                        fitsRows: true
                        model: hotTrendModel
                        resultSignal: "getHotTrendResult"
                        refresh: function () { hotTrendModel.getKeloHotTrendFromModel() }
                        emptyText: qsTr("No hot topics at the moment.")
                        delegate: TopicDelegate {
                            width: ListView.view.width - 16
                            x: 8
                            topic: trendName
                            onClicked: page.openTopic(trendName)
                        }
                        Component.onCompleted: page.hotTopics = hot
                        Component.onDestruction: page.hotTopics = null
                    }
                    Label {
                        x: 8
                        topPadding: 8
                        text: qsTr("Topics you follow")
                        font.pixelSize: Math.round(18 * settingModel.textScale)
                        font.bold: true
                        color: "#495057"
                    }
                }
                resultSignal: "getMyTrendTopicResult"
                parkedText: qsTr("Pull down for the topics above")
                refresh: function () { followed.getKeloMyTrendTopicFromModel(0, loginModel.userID, 1) }
                pageUp: function () { followed.getKeloMyTrendTopicFromModel(1, loginModel.userID, 1) }
                pageDown: function () { followed.getKeloMyTrendTopicFromModel(2, loginModel.userID, 1) }
                emptyText: qsTr("You follow no topics yet.")
                delegate: TopicDelegate {
                    width: ListView.view.width - 16
                    x: 8
                    topic: topicName
                    onClicked: page.openTopic(topicName)
                }
            }
        }
    }

    // The search models outlive the page: it opens on the last search and what it found.
    Component.onCompleted: {
        field.text = searchUserModel.lastSearch()
        query = field.text
        // The field takes the keyboard first, before the lists of the page.
        field.focus = true
    }

    TrendTopicModel { id: followed }
    StackView.onActivated: followed.connectModel()
    StackView.onDeactivated: followed.disConnectModel()
}
