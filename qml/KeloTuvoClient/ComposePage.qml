import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages

// The composer: a new post (text, picture, place), a repost, a comment or a reply to a
// comment, with emotions, topics and contacts picked into the text at the cursor.
Page {
    id: page
    objectName: "composePage"

    property var stackView
    // "new", "repost", "comment" or "reply"
    property string mode: "new"
    // The post answered (repost, comment, reply) as decimal text, and the comment replied to.
    property string statusId: ""
    property string commentId: ""
    // Who wrote what is answered, and what it says, shown above the text.
    property string author: ""
    property string authorPortrait: ""
    property bool authorIsVip: false
    property string quote: ""
    // How long an answer may take before the request is given up.
    property int patienceMs: 30000

    readonly property int limit: 140
    readonly property int charactersLeft: limit - characters(editor.text)
    property string picture: ""
    property string placeName: microBlog.hasLocation ? microBlog.getGeoAddress() : ""
    property bool sending: false
    property bool locating: false
    property string problem: ""
    // Which helper shows under the text: "", "emotion", "topic", "contact" or "place".
    property string panel: ""
    property int insertAt: 0

    signal sent()

    // The service counts characters, not UTF-16 units: an emoji is one.
    function characters(text) {
        var pairs = text.match(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g)
        return text.length - (pairs ? pairs.length : 0)
    }

    function insertText(text) {
        var at = Math.min(insertAt, editor.length)
        editor.insert(at, text)
        editor.cursorPosition = at + text.length
        insertAt = editor.cursorPosition
    }

    function showPanel(name) {
        insertAt = editor.cursorPosition
        panel = panel === name ? "" : name
        if (panel === "topic")
            topicPicker.start()
        else if (panel === "contact")
            contactPicker.start()
        else if (panel === "")
            editor.forceActiveFocus()
    }

    function canSend() {
        if (sending || microBlog.busy || charactersLeft < 0)
            return false
        return mode === "repost" || editor.text.trim().length > 0
    }

    function send() {
        if (!canSend())
            return
        problem = ""
        sending = true
        patience.restart()
        var text = editor.text
        if (mode === "new")
            microBlog.sendNewMicroBlog(text, picture)
        else if (mode === "repost")
            microBlog.sendForwordMicroBlog(text, statusId, alsoBox.checked ? 1 : 0)
        else if (mode === "comment")
            microBlog.sendCommentMicroBlog(statusId, text, alsoBox.checked ? 1 : 0)
        else
            microBlog.sendCommentReply(commentId, text, statusId, false)
    }

    function answered(code) {
        if (!sending || code === -1 && microBlog.busy)
            return
        sending = false
        patience.stop()
        if (code === 200) {
            rememberAuthor()
            sent()
            if (stackView)
                stackView.pop()
            return
        }
        // The text stays as it was, so that it can be sent again.
        problem = Messages.forCode(code)
    }

    // Whoever the user answers becomes a contact to pick next time.
    function rememberAuthor() {
        if (author.length > 0 && author !== loginModel.nickName)
            frequentContactModel.setFrequentContactToModel(author, authorPortrait, authorIsVip, "")
    }

    function choosePicture() {
        var path = microBlog.openFile()
        if (path.length > 0) {
            picture = path
            problem = ""
        }
    }

    function lookUpPlace() {
        var latitude = parseFloat(latitudeField.text)
        var longitude = parseFloat(longitudeField.text)
        if (isNaN(latitude) || isNaN(longitude) || Math.abs(latitude) > 90 || Math.abs(longitude) > 180) {
            problem = qsTr("A place needs a latitude (-90 to 90) and a longitude (-180 to 180).")
            return
        }
        problem = ""
        locating = true
        patience.restart()
        microBlog.reqGeoAddress(latitude, longitude)
    }

    function removePlace() {
        microBlog.removeLocation()
        placeName = ""
    }

    Connections {
        target: microBlog
        function onReadyFinishNew(code) { page.answered(code) }
        function onReadyFinishForword(code) { page.answered(code) }
        function onReadyFinishComment(code) { page.answered(code) }
        function onReadyFinishCommentReply(code) { page.answered(code) }
        function onReadyFinishGeoAddress(code) {
            if (!page.locating || code === -1 && microBlog.busy)
                return
            page.locating = false
            if (!page.sending)
                patience.stop()
            if (code === 200) {
                page.placeName = microBlog.getGeoAddress()
                page.panel = ""
            } else {
                // The geocoder answers a place it does not know with a document of its own.
                page.problem = code === -1 ? qsTr("No place was found at that position.")
                                           : Messages.forCode(code)
            }
        }
        function onHasLocationChanged() {
            page.placeName = microBlog.hasLocation ? microBlog.getGeoAddress() : ""
        }
    }

    // The service has this long to answer; then the request is given up and the page says so.
    Timer {
        id: patience
        interval: page.patienceMs
        onTriggered: {
            if (!page.sending && !page.locating)
                return
            microBlog.handleTimeout()
            page.problem = page.sending
                    ? qsTr("The service did not answer in time, so the request was given up. Your text is kept: check your posts, then send it again.")
                    : qsTr("The place lookup did not answer in time and was given up. Try again.")
            page.sending = false
            page.locating = false
        }
    }

    background: Rectangle { color: "#eef1f5" }

    header: ToolBar {
        height: 72
        background: Rectangle { color: "#d9480f" }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 8
            ToolButton {
                objectName: "composeBack"
                text: "\u2715"
                font.pixelSize: 26
                onClicked: if (page.stackView) page.stackView.pop()
            }
            Label {
                Layout.fillWidth: true
                text: page.mode === "repost" ? qsTr("Repost")
                    : page.mode === "comment" ? qsTr("Comment")
                    : page.mode === "reply" ? qsTr("Reply") : qsTr("New post")
                color: "white"
                font.pixelSize: 26
                font.bold: true
                elide: Text.ElideRight
            }
            Button {
                objectName: "sendButton"
                text: qsTr("Send")
                font.pixelSize: 20
                enabled: page.canSend()
                onClicked: page.send()
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8

        // What is answered.
        Rectangle {
            Layout.fillWidth: true
            visible: page.quote.length > 0 || page.author.length > 0
            implicitHeight: quoteText.implicitHeight + 16
            color: "#f1f3f5"
            radius: 6
            ServiceText {
                id: quoteText
                x: 8
                y: 8
                width: parent.width - 16
                plain: (page.author.length > 0 ? "@" + qt_funcView.plainText(page.author) + ": " : "")
                       + page.quote
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font.pixelSize: 17
                color: "#495057"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 120
            color: "white"
            radius: 8
            border.color: editor.activeFocus ? "#d9480f" : "#dee2e6"

            Flickable {
                id: flick
                anchors.fill: parent
                anchors.margins: 4
                anchors.bottomMargin: 28
                contentWidth: width
                contentHeight: editor.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                TextArea.flickable: TextArea {
                    id: editor
                    objectName: "composeText"
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 21
                    selectByMouse: true
                    placeholderText: page.mode === "repost" ? qsTr("Say something about it (optional)")
                                   : page.mode === "new" ? qsTr("What is happening?")
                                   : qsTr("Write your answer")
                    background: null
                    onCursorPositionChanged: if (activeFocus) page.insertAt = cursorPosition
                    Component.onCompleted: forceActiveFocus()
                }
            }
            Label {
                objectName: "charactersLeft"
                anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
                text: page.charactersLeft
                font.pixelSize: 17
                font.bold: page.charactersLeft < 0
                color: page.charactersLeft < 0 ? "#c92a2a" : "#868e96"
            }
        }

        CheckBox {
            id: alsoBox
            objectName: "alsoBox"
            visible: page.mode === "repost" || page.mode === "comment"
            text: page.mode === "repost" ? qsTr("Also comment") : qsTr("Also repost")
            font.pixelSize: 18
        }

        // The picture and the place of a new post.
        Flow {
            Layout.fillWidth: true
            visible: page.mode === "new" && (page.picture.length > 0 || page.placeName.length > 0 || microBlog.hasLocation)
            spacing: 8
            Rectangle {
                visible: page.picture.length > 0
                width: 96
                height: 96
                radius: 6
                color: "#dee2e6"
                Image {
                    objectName: "pictureThumbnail"
                    anchors.fill: parent
                    anchors.margins: 2
                    source: page.picture.length > 0 ? "file://" + page.picture : ""
                    sourceSize.width: 192
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                RoundButton {
                    objectName: "removePicture"
                    anchors { right: parent.right; top: parent.top; margins: -6 }
                    width: 34
                    height: 34
                    text: "\u2715"
                    font.pixelSize: 14
                    onClicked: page.picture = ""
                }
            }
            Rectangle {
                visible: microBlog.hasLocation
                height: 44
                width: placeRow.implicitWidth + 16
                radius: 22
                color: "#e7f5ff"
                border.color: "#74c0fc"
                Row {
                    id: placeRow
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    // The place is the geocoder's words.
                    ServiceText {
                        objectName: "placeName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, page.width - 100)
                        plain: "\u25c9 " + (page.placeName.length > 0 ? qt_funcView.plainText(page.placeName)
                                                                      : qsTr("Place attached"))
                        font.pixelSize: 17
                        color: "#1864ab"
                    }
                    ToolButton {
                        objectName: "removePlace"
                        anchors.verticalCenter: parent.verticalCenter
                        height: 36
                        text: "\u2715"
                        font.pixelSize: 14
                        onClicked: page.removePlace()
                    }
                }
            }
        }

        // Progress and what went wrong.
        RowLayout {
            Layout.fillWidth: true
            visible: page.sending || page.locating || page.problem.length > 0
            BusyIndicator {
                objectName: "sendingIndicator"
                visible: page.sending || page.locating
                running: visible
                Layout.preferredHeight: 40
                Layout.preferredWidth: 40
            }
            Label {
                objectName: "composeProblem"
                Layout.fillWidth: true
                text: page.sending ? qsTr("Sending…")
                    : page.locating ? qsTr("Looking up the place…") : page.problem
                color: page.sending || page.locating ? "#495057" : "#c92a2a"
                wrapMode: Text.WordWrap
                font.pixelSize: 17
            }
        }

        // The helpers.
        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            ToolButton {
                objectName: "pictureButton"
                visible: page.mode === "new"
                text: qsTr("Picture")
                font.pixelSize: 17
                onClicked: page.choosePicture()
            }
            ToolButton {
                objectName: "placeButton"
                visible: page.mode === "new"
                text: qsTr("Place")
                font.pixelSize: 17
                checked: page.panel === "place"
                onClicked: page.showPanel("place")
            }
            ToolButton {
                objectName: "emotionButton"
                icon.source: "images/emotion_png/hehe.png"
                icon.color: "transparent"
                icon.width: 30
                icon.height: 30
                checked: page.panel === "emotion"
                onClicked: page.showPanel("emotion")
            }
            ToolButton {
                objectName: "topicButton"
                text: "#"
                font.pixelSize: 24
                font.bold: true
                checked: page.panel === "topic"
                onClicked: page.showPanel("topic")
            }
            ToolButton {
                objectName: "contactButton"
                text: "@"
                font.pixelSize: 24
                font.bold: true
                checked: page.panel === "contact"
                onClicked: page.showPanel("contact")
            }
            Item { Layout.fillWidth: true }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: page.panel === "place" ? 150 : 330
            visible: page.panel.length > 0
            color: "white"
            radius: 8
            border.color: "#dee2e6"

            EmotionGrid {
                objectName: "emotionGrid"
                anchors.fill: parent
                anchors.margins: 4
                visible: page.panel === "emotion"
                onChosen: page.insertText(text)
            }
            PickerList {
                id: topicPicker
                objectName: "topicPicker"
                anchors.fill: parent
                kind: "topic"
                visible: page.panel === "topic"
                onChosen: { page.insertText("#" + name + "#"); page.showPanel("") }
            }
            PickerList {
                id: contactPicker
                objectName: "contactPicker"
                anchors.fill: parent
                kind: "contact"
                visible: page.panel === "contact"
                onChosen: { page.insertText("@" + name + " "); page.showPanel("") }
            }
            GridLayout {
                anchors.fill: parent
                anchors.margins: 12
                visible: page.panel === "place"
                columns: 2
                Label { text: qsTr("Latitude"); font.pixelSize: 17 }
                TextField {
                    id: latitudeField
                    objectName: "latitudeField"
                    Layout.fillWidth: true
                    text: "39.9042"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    font.pixelSize: 18
                }
                Label { text: qsTr("Longitude"); font.pixelSize: 17 }
                TextField {
                    id: longitudeField
                    objectName: "longitudeField"
                    Layout.fillWidth: true
                    text: "116.4074"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    font.pixelSize: 18
                }
                Button {
                    objectName: "lookUpPlace"
                    Layout.columnSpan: 2
                    Layout.alignment: Qt.AlignRight
                    text: qsTr("Attach this place")
                    enabled: !page.locating
                    font.pixelSize: 17
                    onClicked: page.lookUpPlace()
                }
            }
        }
    }
}
