import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The main screen after login: a bottom bar of tabs (home, mentions, comments to me, messages,
// the own profile) and a menu with the other lists. A tab's page is made the first time it is
// shown.
Page {
    id: main
    property var stackView

    // The page of the tab shown takes the keyboard.
    function focusShownPage() {
        var page = [homePage, mentionsTab.item, commentsTab.item, messagesTab.item, meTab.item][tabs.currentIndex]
        if (page)
            page.forceActiveFocus()
    }

    function openPage(file, properties) {
        properties.stackView = stackView
        stackView.push(Qt.resolvedUrl(file), properties)
    }

    // The desktop notification of new items opens on the tab of their kind (1 comments,
    // 2 mentions, 3 messages, 4 followers), over whatever page was in front, and fetches its
    // newest rows as a tap on the tab with news does.
    Connections {
        target: qt_funcView
        function onNewItemsOpened(kind) {
            var tab = [0, 2, 1, 3, 4][kind]
            if (tab === undefined)
                return
            if (main.stackView.currentItem !== main)
                main.stackView.pop(main)
            tabs.currentIndex = tab
            tabs.itemAt(tab).clicked()
        }
    }

    StackLayout {
        anchors.fill: parent
        currentIndex: tabs.currentIndex
        HomePage { id: homePage; stackView: main.stackView; focus: true }
        Loader {
            id: mentionsTab
            active: false
            source: "MentionsPage.qml"
            onLoaded: item.stackView = main.stackView
        }
        Loader {
            id: commentsTab
            active: false
            source: "CommentsToMePage.qml"
            onLoaded: item.stackView = main.stackView
        }
        Loader {
            id: messagesTab
            active: false
            source: "MessagesPage.qml"
            onLoaded: item.stackView = main.stackView
        }
        Loader {
            id: meTab
            active: false
            onLoaded: item.stackView = main.stackView
            Component.onCompleted: setSource("ProfilePage.qml", { "own": true })
        }
    }

    footer: ToolBar {
        background: Rectangle { color: "white"; border.color: "#dee2e6" }
        RowLayout {
            anchors.fill: parent
            spacing: 0
            TabBar {
                id: tabs
                objectName: "mainTabs"
                Layout.fillWidth: true
                // The tab shown in the header's colour, the others quiet.
                palette.window: "white"
                palette.windowText: "#d9480f"
                palette.dark: "#f1f3f5"
                palette.brightText: "#495057"
                palette.mid: "#dee2e6"
                onCurrentIndexChanged: {
                    if (currentIndex === 1)
                        mentionsTab.active = true
                    else if (currentIndex === 2)
                        commentsTab.active = true
                    else if (currentIndex === 3)
                        messagesTab.active = true
                    else if (currentIndex === 4)
                        meTab.active = true
                    main.focusShownPage()
                }
                // Each tab carries the news of its list: new posts on the home tab, and how many
                // mentions, comments, messages and followers wait on the others.
                NewsTabButton {
                    objectName: "homeTab"; text: qsTr("Home")
                    badge.objectName: "newPostsBadge"
                    badge.text: qsTr("new")
                    badge.shown: newMsgNotification.isNewStatus
                    page: homePage
                }
                NewsTabButton {
                    objectName: "mentionsTab"; text: qsTr("Mentions")
                    badge.objectName: "mentionsBadge"
                    badge.count: newMsgNotification.mentionCount
                    page: mentionsTab.item
                }
                NewsTabButton {
                    objectName: "commentsTab"; text: qsTr("Comments")
                    badge.objectName: "commentsBadge"
                    badge.count: newMsgNotification.commentCount
                    page: commentsTab.item
                }
                NewsTabButton {
                    objectName: "messagesTab"; text: qsTr("Messages")
                    badge.objectName: "messagesBadge"
                    badge.count: newMsgNotification.privateMsgCount
                    page: messagesTab.item
                }
                NewsTabButton {
                    objectName: "meTab"; text: qsTr("Me")
                    badge.objectName: "followersBadge"
                    badge.count: newMsgNotification.followCount
                    page: meTab.item
                }
            }
            ToolButton {
                id: moreButton
                objectName: "moreButton"
                Accessible.name: qsTr("More lists")
                text: "\u22ef"
                font.pixelSize: Math.round(28 * settingModel.textScale)
                // The menu is made the first time it opens: most sessions never open it.
                property Menu menu: null
                onClicked: {
                    if (!menu)
                        menu = moreMenu.createObject(moreButton)
                    menu.open()
                }
                Component {
                    id: moreMenu
                    Menu {
                        y: -height
                        MenuItem {
                            objectName: "publicItem"
                            text: qsTr("Public timeline")
                            onTriggered: main.openPage("PublicPage.qml", {})
                        }
                        MenuItem {
                            objectName: "favoritesItem"
                            text: qsTr("Favourites")
                            onTriggered: main.openPage("FavoritesPage.qml", {})
                        }
                        MenuItem {
                            objectName: "myPostsItem"
                            text: qsTr("My posts")
                            onTriggered: main.openPage("UserPostsPage.qml",
                                                       { "userId": loginModel.userID, "userName": loginModel.nickName })
                        }
                        MenuItem {
                            objectName: "accountsItem"
                            text: qsTr("Accounts")
                            onTriggered: main.openPage("AccountsPage.qml", { "container": main.stackView })
                        }
                    }
                }
            }
        }
    }
}
