import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import KeloTuvoTypeLib 1.0
import "Messages.js" as Messages

// A user's profile: avatar, name, verified mark, gender, place, description and the four
// counts, each opening its list. The logged-in user's own profile (the "me" tab) offers to edit
// it; another user's offers to follow or unfollow and to write a message, and lists that user's
// posts under the profile, which scrolls away with them. The follow button changes only when the
// service has confirmed; a relation that could not be read keeps the button as it was and says
// so.
PostListPage {
    id: page
    objectName: own ? "myProfilePage" : "profilePage"
    // Another user, by id or by screen name; the own profile when own is true.
    property string userId
    property string userName
    property bool own: false

    readonly property var person: own ? profile : other
    readonly property string shownId: person.userId.length > 0 ? person.userId : userId
    // The relation of the logged-in user to this one, as the service last confirmed it.
    property bool following: false
    property bool followedBy: false
    property bool relationKnown: false
    property bool relationAsked: false
    property int lastCode: 200
    // Answers are taken only for this page's own requests: the profile objects hear every
    // answer of their kind while connected.
    property bool waiting: false
    property bool followSent: false

    title: own ? qsTr("Me") : (person.nick.length > 0 ? person.nick : userName)
    canGoBack: !own
    refreshName: own ? "myProfileRefresh" : "profileRefresh"
    otherWork: person.busy
    listName: "profilePosts"
    listHeader: profileView
    // The own profile keeps to the profile: its posts are a list of the main menu.
    model: own ? null : posts
    resultSignal: own ? "" : "getUserTimelineItemResult"
    refresh: function () {
        reload()
        if (!own)
            posts.refresh()
    }
    pageUp: own ? null : function () { posts.getMyTuvoFromModel(1) }
    pageDown: own ? null : function () { posts.getMyTuvoFromModel(2) }
    emptyText: own ? "" : qsTr("No posts yet.")
    headerAction: Component {
        ToolButton {
            objectName: "settingsButton"
            Accessible.name: qsTr("Settings")
            visible: page.own
            text: "\u2699"
            font.pixelSize: Math.round(30 * settingModel.textScale)
            palette.buttonText: "white"
            onClicked: page.stackView.push(Qt.resolvedUrl("SettingsPage.qml"),
                                           { "stackView": page.stackView })
        }
    }

    // Fetches the profile and the relation afresh, as the refresh button does.
    function reload() {
        relationAsked = false
        load()
    }
    function load() {
        person.connectModel()
        waiting = true
        if (own)
            person.getKeloTuvoProfile(loginModel.userID, "")
        else
            person.getKeloTuvoProfile(userId, userName)
    }
    function askRelation() {
        if (own || shownId.length === 0 || shownId === loginModel.userID)
            return
        relationAsked = true
        person.getAttention(shownId, person.nick)
    }
    function openList(file, properties) {
        properties.stackView = stackView
        stackView.push(Qt.resolvedUrl(file), properties)
    }

    TuvoProfileModel { id: other }

    Connections {
        target: page.person
        function onReadyFinishProfile(errCode) {
            if (!page.waiting || (errCode === -1 && page.person.busy))
                return
            page.waiting = false
            page.lastCode = errCode
            if (errCode === 200 && !page.relationAsked)
                page.askRelation()
        }
        function onReadyFinishAttention(errCode, isattend, isfollowed) {
            if (!page.relationAsked)
                return
            page.relationAsked = false
            if (errCode !== 200) {
                // Nothing is known about the relation: the button stays as it was.
                page.relationKnown = false
                return
            }
            page.relationKnown = true
            page.following = isattend
            page.followedBy = isfollowed
        }
        function onCreateOrDestroyAttention(errCode) {
            if (!page.followSent)
                return
            page.followSent = false
            page.lastCode = errCode
            if (errCode === 200) {
                page.askRelation()
                page.load()
            }
        }
    }

    // The own profile's posts model listens to nothing: only pages of other users list posts.
    UserPosts {
        id: posts
        userId: page.userId
        userName: page.userName
        place: page.stackView ? page.stackView.depth : 0
    }
    Component.onCompleted: if (own) posts.disConnectModel()
    StackView.onActivated: {
        person.connectModel()
        if (!own) {
            posts.connectModel()
            relationAsked = false
            load()
        }
    }
    StackView.onDeactivated: {
        if (!own) {
            person.disConnectModel()
            posts.disConnectModel()
        }
    }
    StackView.onRemoved: posts.release()
    Component.onDestruction: if (!own) person.disConnectModel()

    // The profile above the posts, scrolling away with them.
    Component {
        id: profileView
        Item {
            width: ListView.view ? ListView.view.width : page.width
            height: content.height + 16

            Column {
                id: content
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 14

                Rectangle {
                    objectName: "profileError"
                    width: parent.width
                    height: errorRow.implicitHeight + 16
                    visible: !page.person.busy && page.lastCode !== 200
                    color: "#c92a2a"
                    radius: 6
                    RowLayout {
                        id: errorRow
                        anchors.fill: parent
                        anchors.margins: 8
                        Label {
                            Layout.fillWidth: true
                            text: Messages.forCode(page.lastCode)
                            wrapMode: Text.WordWrap
                            color: "white"
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                        }
                        Button {
                            text: qsTr("Retry")
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                            onClicked: { page.relationAsked = false; page.load() }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    // The card's own height, which its layout sets: its implicit height is worked
                    // out anew while long names and places are laid out, and would loop back here.
                    height: card.height + 24
                    radius: 8
                    color: "white"
                    border.color: "#dee2e6"

                    ColumnLayout {
                        id: card
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 10

                        RowLayout {
                            spacing: 14
                            Image {
                                objectName: "profileAvatar"
                                Layout.preferredWidth: 96
                                Layout.preferredHeight: 96
                                source: page.person.userIcon
                                sourceSize: Qt.size(96, 96)
                                fillMode: Image.PreserveAspectCrop
                                asynchronous: true
                                Rectangle {
                                    anchors.fill: parent
                                    color: "#dee2e6"
                                    radius: 6
                                    visible: parent.status !== Image.Ready
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                RowLayout {
                                    spacing: 8
                                    ServiceText {
                                        objectName: "profileName"
                                        Layout.maximumWidth: card.width - 96 - 14 - 40
                                        plain: page.person.nick
                                        font.pixelSize: Math.round(26 * settingModel.textScale)
                                        font.bold: true
                                    }
                                    VerifiedMark { visible: page.person.isVip }
                                }
                                ServiceText {
                                    objectName: "profilePlace"
                                    Layout.maximumWidth: card.width - 96 - 14
                                    plain: [page.person.gender === "m" ? qsTr("Male")
                                                : page.person.gender === "f" ? qsTr("Female") : "",
                                            qt_funcView.plainText(page.person.address)].filter(function (s) { return s.length > 0 }).join("  \u00b7  ")
                                    font.pixelSize: Math.round(18 * settingModel.textScale)
                                    color: "#495057"
                                }
                                Label {
                                    objectName: "relationText"
                                    visible: !page.own && page.person.nick.length > 0
                                    text: !page.relationKnown
                                          ? (page.relationAsked ? qsTr("Checking whether you follow each other\u2026")
                                                                : qsTr("Whether you follow each other is not known right now."))
                                          : page.followedBy ? (page.following ? qsTr("You follow each other.")
                                                                               : qsTr("Follows you."))
                                                            : (page.following ? qsTr("You follow this user.") : "")
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: Math.round(16 * settingModel.textScale)
                                    color: page.relationKnown ? "#2b8a3e" : "#868e96"
                                    // A set width: a wrapped text whose width came from the layout
                                    // would feed its height back into it.
                                    Layout.preferredWidth: card.width - 96 - 14
                                }
                            }
                        }

                        ServiceText {
                            objectName: "profileDescription"
                            Layout.preferredWidth: card.width
                            visible: page.person.account.length > 0
                            plain: page.person.account
                            wrapMode: Text.Wrap
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                            color: "#212529"
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            Repeater {
                                model: [
                                    { name: "followingCount", label: qsTr("Following"), value: page.person.attention },
                                    { name: "followersCount", label: qsTr("Followers"), value: page.person.funs },
                                    { name: "postsCount", label: qsTr("Posts"), value: page.person.tuvo },
                                    { name: "favouritesCount", label: qsTr("Favourites"), value: page.person.topic }
                                ]
                                delegate: ItemDelegate {
                                    objectName: modelData.name
                                    // A stop of the Tab chain, as every row that opens something.
                                    focusPolicy: Qt.StrongFocus
                                    Accessible.name: qsTr("%1: %2").arg(modelData.label).arg(modelData.value)
                                    Layout.fillWidth: true
                                    Layout.preferredHeight: 72
                                    enabled: page.shownId.length > 0 && (index !== 3 || page.own)
                                    onClicked: {
                                        if (index === 0)
                                            page.openList("PeopleListPage.qml", { "userId": page.shownId, "userName": page.person.nick, "followers": false })
                                        else if (index === 1)
                                            page.openList("PeopleListPage.qml", { "userId": page.shownId, "userName": page.person.nick, "followers": true })
                                        else if (index === 2)
                                            page.openList("UserPostsPage.qml", { "userId": page.shownId, "userName": page.person.nick })
                                        else
                                            page.openList("FavoritesPage.qml", {})
                                    }
                                    contentItem: Column {
                                        spacing: 2
                                        ServiceText {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            width: Math.min(implicitWidth, parent.width)
                                            plain: modelData.value.length > 0 ? modelData.value : "\u2013"
                                            font.pixelSize: Math.round(24 * settingModel.textScale)
                                            font.bold: true
                                            color: "#1c7ed6"
                                        }
                                        Label {
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: modelData.label
                                            font.pixelSize: Math.round(15 * settingModel.textScale)
                                            color: "#868e96"
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                RowLayout {
                    width: parent.width
                    spacing: 12
                    visible: !page.own && page.shownId.length > 0 && page.shownId !== loginModel.userID
                    Button {
                        objectName: "followButton"
                        Layout.fillWidth: true
                        text: page.following ? qsTr("Unfollow") : qsTr("Follow")
                        font.pixelSize: Math.round(20 * settingModel.textScale)
                        enabled: !page.person.busy
                        highlighted: !page.following
                        onClicked: {
                            page.followSent = true
                            if (page.following)
                                page.person.destroyAttentionShip(page.shownId, page.person.nick)
                            else
                                page.person.createAttentionShip(page.shownId, page.person.nick)
                        }
                    }
                    Button {
                        objectName: "writeMessageButton"
                        Layout.fillWidth: true
                        text: qsTr("Message")
                        font.pixelSize: Math.round(20 * settingModel.textScale)
                        onClicked: writer.openFor(page.person.nick)
                    }
                }

                Button {
                    objectName: "editProfileButton"
                    width: parent.width
                    visible: page.own
                    text: qsTr("Edit profile")
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                    onClicked: page.openList("EditProfilePage.qml", { "screenName": page.person.nick, "gender": page.person.gender })
                }
                Button {
                    objectName: "accountsButton"
                    width: parent.width
                    visible: page.own
                    text: qsTr("Accounts")
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                    onClicked: page.stackView.push(Qt.resolvedUrl("AccountsPage.qml"),
                                                   { "stackView": page.stackView, "container": page.stackView })
                }
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: page.person.busy && page.person.nick.length === 0
        visible: running
    }

    WriteMessageDialog { id: writer }
}
