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
    // True while the device is asked for its position, before its place is looked up.
    property bool findingPosition: false
    property string problem: ""
    // A word about the draft, such as that it was restored; shown while nothing else is.
    property string note: ""
    // True while the service is asked whether a send whose answer was lost made its post.
    property bool checking: false
    // The last send's answer was lost and its post was not found: the next send sends again.
    property bool lost: false
    // Which helper shows under the text: "", "emotion", "topic", "contact" or "place".
    property string panel: ""
    property int insertAt: 0

    signal sent()

    // The service counts characters, not UTF-16 units: an emoji is one.
    function characters(text) {
        var pairs = text.match(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g)
        return text.length - (pairs ? pairs.length : 0)
    }

    // Puts a picked emotion, topic or contact at the cursor, apart from the word before it.
    function insertText(text) {
        var at = Math.min(insertAt, editor.length)
        if (at > 0 && !/\s/.test(editor.getText(at - 1, at)))
            text = " " + text
        editor.insert(at, text)
        editor.cursorPosition = at + text.length
        insertAt = editor.cursorPosition
    }

    // Drafts: what is written is kept as it is typed, for the thing answered, and offered again
    // when the composer opens for it.
    function keepDraft() {
        microBlog.keepDraft(mode, statusId, commentId, editor.text, picture)
    }
    function restoreDraft() {
        var kept = microBlog.draft(mode, statusId, commentId)
        if (kept.text === undefined)
            return
        editor.text = kept.text
        editor.cursorPosition = editor.length
        if (mode === "new")
            picture = kept.picture
        note = qsTr("Your draft was restored.")
    }
    function dropDraft() {
        draftSaver.stop()
        microBlog.dropDraft(mode, statusId, commentId)
    }
    // ✕: a text written is kept or thrown away as the user says.
    function close() {
        if (editor.text.trim().length > 0 && !sending && !checking) {
            leaveDialog.open()
            return
        }
        draftSaver.stop()
        keepDraft()
        leave()
    }
    function leave() {
        if (stackView)
            stackView.pop()
    }
    // A word shown over the page below once the composer has closed.
    function tell(text) {
        if (stackView && typeof stackView.tell === "function")
            stackView.tell(text)
    }
    function forComment(forPost, forAComment) {
        return mode === "comment" || mode === "reply" ? forAComment : forPost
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
        if (sending || checking || microBlog.busy || charactersLeft < 0)
            return false
        return mode === "repost" || editor.text.trim().length > 0
    }

    function send() {
        if (!canSend())
            return
        problem = ""
        note = ""
        sending = true
        draftSaver.stop()
        keepDraft()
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
            finish(lost ? forComment(qsTr("Your post was sent."), qsTr("Your comment was sent."))
                        : "")
        } else if (code === 40025) {
            // The service has this very text as the user's newest post.
            finish(qsTr("You have already posted this text."))
        } else if (microBlog.answerLost(code)) {
            lookForSent()
        } else {
            // The text stays as it was, in the draft too, so that it can be sent again.
            problem = Messages.forCode(code)
        }
    }

    function finish(word) {
        lost = false
        dropDraft()
        rememberAuthor()
        sent()
        if (word.length > 0)
            tell(word)
        leave()
    }

    // The answer to a send was lost: the service may have made the post all the same.
    function lookForSent() {
        checking = true
        problem = ""
        patience.restart()
        microBlog.lookForSent()
    }

    function lookedUp(found, code) {
        if (!checking)
            return
        checking = false
        patience.stop()
        if (found) {
            finish(forComment(qsTr("The answer was lost on the way, but your post was made."),
                              qsTr("The answer was lost on the way, but your comment was made.")))
            return
        }
        lost = true
        problem = code === 200
                ? forComment(qsTr("The answer was lost and your post is not on the service. Your text is kept: send it again."),
                             qsTr("The answer was lost and your comment is not on the service. Your text is kept: send it again."))
                : qsTr("The answer was lost, and looking for what you sent failed: %1 Check before you send it again.")
                  .arg(Messages.forCode(code))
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
        findingPosition = false
        patience.restart()
        microBlog.reqGeoAddress(latitude, longitude)
    }

    // The device's own position goes to the same lookup as typed coordinates.
    function useMyLocation() {
        problem = ""
        locating = true
        findingPosition = true
        patience.restart()
        microBlog.locateMe()
    }

    function noPosition(reason) {
        return qsTr("No position is available on this device. Type the coordinates instead.")
                + (reason.length > 0 ? " " + reason : "")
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
            if (!page.locating)
                return
            // A position that was found is now being looked up.
            page.findingPosition = false
            if (code === -1 && microBlog.busy)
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
        function onPositionUnavailable(reason) {
            if (!page.locating)
                return
            page.locating = false
            page.findingPosition = false
            if (!page.sending)
                patience.stop()
            page.problem = page.noPosition(reason)
        }
    }

    Connections {
        target: microBlog
        function onSentLookedUp(found, code) { page.lookedUp(found, code) }
    }

    // The service has this long to answer; then the request is given up and the page says so.
    // A send given up may have been made all the same: the page looks for it, which takes two
    // looks and the wait between them.
    Timer {
        id: patience
        interval: page.checking ? 2 * page.patienceMs + microBlog.recheckMs : page.patienceMs
        onTriggered: {
            if (!page.sending && !page.locating && !page.checking)
                return
            var wasSending = page.sending
            microBlog.handleTimeout()
            page.sending = false
            page.locating = false
            if (page.checking) {
                page.lookedUp(false, 4) // the service did not answer in time
            } else if (wasSending) {
                page.lookForSent()
            } else {
                page.problem = page.findingPosition ? page.noPosition("")
                        : qsTr("The place lookup did not answer in time and was given up. Try again.")
            }
        }
    }

    Timer {
        id: draftSaver
        interval: 500
        onTriggered: page.keepDraft()
    }
    onPictureChanged: draftSaver.restart()

    Component.onCompleted: restoreDraft()
    // Left without ✕ (Escape, or the page below taken back): the last words typed are kept too.
    Component.onDestruction: if (draftSaver.running) keepDraft()

    Dialog {
        id: leaveDialog
        objectName: "leaveDialog"
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 420)
        modal: true
        title: qsTr("Keep what you wrote?")
        Label {
            width: parent.width
            text: qsTr("Keep it as a draft to finish later, or throw it away.")
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(17 * settingModel.textScale)
        }
        footer: DialogButtonBox {
            Button {
                objectName: "keepDraftButton"
                text: qsTr("Keep draft")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                onClicked: {
                    leaveDialog.close()
                    draftSaver.stop()
                    page.keepDraft()
                    page.leave()
                }
            }
            Button {
                objectName: "discardDraftButton"
                text: qsTr("Discard")
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: {
                    leaveDialog.close()
                    page.dropDraft()
                    page.leave()
                }
            }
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
                Accessible.name: qsTr("Close")
                text: "\u2715"
                font.pixelSize: Math.round(26 * settingModel.textScale)
                onClicked: page.close()
            }
            Label {
                Layout.fillWidth: true
                text: page.mode === "repost" ? qsTr("Repost")
                    : page.mode === "comment" ? qsTr("Comment")
                    : page.mode === "reply" ? qsTr("Reply") : qsTr("New post")
                color: "white"
                font.pixelSize: Math.round(26 * settingModel.textScale)
                font.bold: true
                elide: Text.ElideRight
            }
            Button {
                objectName: "sendButton"
                text: page.lost ? qsTr("Send again") : qsTr("Send")
                font.pixelSize: Math.round(20 * settingModel.textScale)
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
                font.pixelSize: Math.round(17 * settingModel.textScale)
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
                    // Tab goes on to the next control, as from any field: a post holds no tabs.
                    Keys.onTabPressed: nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
                    Keys.onBacktabPressed: nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason)
                    Accessible.name: page.mode === "repost" ? qsTr("What you say about the post")
                                   : page.mode === "new" ? qsTr("Text of the post") : qsTr("Your answer")
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: Math.round(21 * settingModel.textScale)
                    selectByMouse: true
                    placeholderText: page.mode === "repost" ? qsTr("Say something about it (optional)")
                                   : page.mode === "new" ? qsTr("What is happening?")
                                   : qsTr("Write your answer")
                    background: null
                    onCursorPositionChanged: if (activeFocus) page.insertAt = cursorPosition
                    onTextChanged: draftSaver.restart()
                    Component.onCompleted: forceActiveFocus()
                }
            }
            Label {
                objectName: "charactersLeft"
                anchors { right: parent.right; bottom: parent.bottom; margins: 8 }
                text: page.charactersLeft
                font.pixelSize: Math.round(17 * settingModel.textScale)
                font.bold: page.charactersLeft < 0
                color: page.charactersLeft < 0 ? "#c92a2a" : "#868e96"
            }
        }

        CheckBox {
            id: alsoBox
            objectName: "alsoBox"
            visible: page.mode === "repost" || page.mode === "comment"
            text: page.mode === "repost" ? qsTr("Also comment") : qsTr("Also repost")
            font.pixelSize: Math.round(18 * settingModel.textScale)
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
                    Accessible.name: qsTr("Remove the picture")
                    anchors { right: parent.right; top: parent.top; margins: -6 }
                    width: 34
                    height: 34
                    text: "\u2715"
                    font.pixelSize: Math.round(14 * settingModel.textScale)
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
                        font.pixelSize: Math.round(17 * settingModel.textScale)
                        color: "#1864ab"
                    }
                    ToolButton {
                        objectName: "removePlace"
                        Accessible.name: qsTr("Remove the place")
                        anchors.verticalCenter: parent.verticalCenter
                        height: 36
                        text: "\u2715"
                        font.pixelSize: Math.round(14 * settingModel.textScale)
                        onClicked: page.removePlace()
                    }
                }
            }
        }

        // Progress and what went wrong.
        RowLayout {
            Layout.fillWidth: true
            visible: page.sending || page.locating || page.checking || page.problem.length > 0
                     || page.note.length > 0
            BusyIndicator {
                objectName: "sendingIndicator"
                visible: page.sending || page.locating || page.checking
                running: visible
                Layout.preferredHeight: 40
                Layout.preferredWidth: 40
            }
            Label {
                objectName: "composeProblem"
                Layout.fillWidth: true
                text: page.sending ? qsTr("Sending…")
                    : page.checking ? page.forComment(qsTr("The answer was lost on the way. Looking for your post on the service…"),
                                                      qsTr("The answer was lost on the way. Looking for your comment on the service…"))
                    : page.locating ? (page.findingPosition ? qsTr("Finding your position…")
                                                            : qsTr("Looking up the place…"))
                    : page.problem.length > 0 ? page.problem : page.note
                color: page.problem.length > 0 && !page.sending && !page.locating && !page.checking
                       ? "#c92a2a" : "#495057"
                wrapMode: Text.WordWrap
                font.pixelSize: Math.round(17 * settingModel.textScale)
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
                font.pixelSize: Math.round(17 * settingModel.textScale)
                onClicked: page.choosePicture()
            }
            ToolButton {
                objectName: "placeButton"
                visible: page.mode === "new"
                text: qsTr("Place")
                font.pixelSize: Math.round(17 * settingModel.textScale)
                checked: page.panel === "place"
                onClicked: page.showPanel("place")
            }
            ToolButton {
                objectName: "emotionButton"
                Accessible.name: qsTr("Insert an emotion")
                icon.source: "images/emotion_png/hehe.png"
                icon.color: "transparent"
                icon.width: 30
                icon.height: 30
                checked: page.panel === "emotion"
                onClicked: page.showPanel("emotion")
            }
            ToolButton {
                objectName: "topicButton"
                Accessible.name: qsTr("Insert a topic")
                text: "#"
                font.pixelSize: Math.round(24 * settingModel.textScale)
                font.bold: true
                checked: page.panel === "topic"
                onClicked: page.showPanel("topic")
            }
            ToolButton {
                objectName: "contactButton"
                Accessible.name: qsTr("Mention someone")
                text: "@"
                font.pixelSize: Math.round(24 * settingModel.textScale)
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
                Label { text: qsTr("Latitude"); font.pixelSize: Math.round(17 * settingModel.textScale) }
                TextField {
                    id: latitudeField
                    objectName: "latitudeField"
                    Accessible.name: qsTr("Latitude")
                    Layout.fillWidth: true
                    text: "39.9042"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    font.pixelSize: Math.round(18 * settingModel.textScale)
                }
                Label { text: qsTr("Longitude"); font.pixelSize: Math.round(17 * settingModel.textScale) }
                TextField {
                    id: longitudeField
                    objectName: "longitudeField"
                    Accessible.name: qsTr("Longitude")
                    Layout.fillWidth: true
                    text: "116.4074"
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    font.pixelSize: Math.round(18 * settingModel.textScale)
                }
                RowLayout {
                    Layout.columnSpan: 2
                    Button {
                        objectName: "useMyLocation"
                        text: qsTr("Use my location")
                        enabled: !page.locating
                        font.pixelSize: Math.round(17 * settingModel.textScale)
                        onClicked: page.useMyLocation()
                    }
                    Item { Layout.fillWidth: true }
                    Button {
                        objectName: "lookUpPlace"
                        text: qsTr("Attach this place")
                        enabled: !page.locating
                        font.pixelSize: Math.round(17 * settingModel.textScale)
                        onClicked: page.lookUpPlace()
                    }
                }
            }
        }
    }
}
