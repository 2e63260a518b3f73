import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import KeloTuvoTypeLib 1.0
import "Pictures.js" as Pictures
import "Spoken.js" as Spoken

// The people a user follows, or the people who follow the user: avatar, name, verified mark
// and latest post. Scrolling down fetches the next page by cursor; pulling down brings back
// rows parked in the cache. A tap opens the profile.
Page {
    id: page
    objectName: followers ? "followersPage" : "followingPage"
    property var stackView
    property string userId
    property string userName
    property bool followers: false

    // Each open list parks its rows in a table of its own place in the stack.
    readonly property int listKey: stackView ? stackView.depth : 0
    readonly property var people: followers ? fans : friends

    function fetch(type) {
        if (followers)
            fans.getFanInfo(type, userId, listKey)
        else
            friends.getFriendInfo(type, userId, listKey)
    }

    FriendListModel { id: friends }
    FanListModel { id: fans }

    Component.onCompleted: (followers ? friends : fans).disConnectModel()
    StackView.onActivated: people.connectModel()
    StackView.onDeactivated: people.disConnectModel()

    background: Rectangle { color: "#eef1f5" }

    header: PageHeader {
        title: page.followers ? qsTr("Followers of %1").arg(qt_funcView.plainText(page.userName))
                              : qsTr("%1 follows").arg(qt_funcView.plainText(page.userName))
        canGoBack: true
        busy: list.busy
        refreshName: "peopleRefresh"
        onBack: page.stackView.pop()
        onRefresh: list.call(list.refresh)
    }

    ListPage {
        id: list
        objectName: "peopleList"
        anchors.fill: parent
        model: page.people
        resultSignal: page.followers ? "getFanFinished" : "getFriendFinished"
        refresh: function () { page.fetch(0) }
        pageUp: function () { page.fetch(1) }
        pageDown: function () { page.fetch(2) }
        parkedText: qsTr("Pull down for the people above")
        emptyText: page.followers ? qsTr("Nobody follows %1 yet.").arg(qt_funcView.plainText(page.userName))
                                  : qsTr("%1 follows nobody yet.").arg(qt_funcView.plainText(page.userName))
        delegate: ItemDelegate {
            objectName: "personRow"
            // A stop of the Tab chain, as every row that opens something.
            focusPolicy: Qt.StrongFocus
            Accessible.name: Spoken.fill(isVip ? qsTr("%1, verified: %2") : qsTr("%1: %2"), [senderName, blogText])
            width: ListView.view.width - 16
            x: 8
            height: 96
            background: Rectangle { radius: 8; color: "white"; border.color: "#dee2e6" }
            onClicked: page.stackView.push(Qt.resolvedUrl("ProfilePage.qml"),
                                           { "stackView": page.stackView, "userId": senderId,
                                             "userName": senderName })
            // A row given to a person again asks again for an avatar that could not be loaded.
            ListView.onReused: Pictures.retry(avatar, function () { return imageAddress })
            contentItem: RowLayout {
                spacing: 12
                Image {
                    id: avatar
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    source: imageAddress
                    sourceSize: Qt.size(64, 64)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    Rectangle { anchors.fill: parent; color: "#dee2e6"; radius: 4; visible: parent.status !== Image.Ready }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    RowLayout {
                        spacing: 8
                        ServiceText {
                            Layout.maximumWidth: page.width - 180
                            plain: senderName
                            font.pixelSize: Math.round(20 * settingModel.textScale)
                            font.bold: true
                            color: "#1c7ed6"
                        }
                        VerifiedMark { visible: isVip }
                    }
                    ServiceText {
                        Layout.fillWidth: true
                        plain: blogText
                        font.pixelSize: Math.round(16 * settingModel.textScale)
                        color: "#495057"
                        maximumLineCount: 1
                    }
                }
            }
        }
    }
}
