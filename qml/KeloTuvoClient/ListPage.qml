import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Window 2.15
import "Messages.js" as Messages

// What every list page shares: pull down for newer rows, scroll to the end for older ones, a
// busy indicator while the model is busy, what went wrong in words with a retry, and what an
// empty list means. The page's header shows the work on rows already shown (PageHeader).
//
// A page gives it:
//   model         the list model; it has a `busy` property and a result signal with a code
//   resultSignal  the name of that signal, e.g. "getFriendsTimeLineResult"
//   delegate      the component of one row
//   refresh       function(): fetch the newest rows
//   pageUp        function(): bring back newer rows (called on pull down while the model's
//                 `isReadingDB` is true; refresh is called otherwise); may be left out
//   pageDown      function(): fetch older rows, called at the end of the list; may be left out
//   emptyText     what an empty list says (optional)
//   listHeader    a component shown above the rows, scrolling with them (optional)
//   refreshOnStart  false when the page calls refresh itself (default true)
//   fitsRows      true for a list that shows all its rows at once and scrolls with what holds
//                 it (a short list in another list's header): its implicitHeight is that of its
//                 rows, and it does not flick on its own
// It calls refresh() once when it is shown. objectName, count and the list's look (spacing)
// are its own; the header of the page stays the page's.
//
// The banner above the rows says what went wrong; the rows move down under it. It shows the
// newest failure of the page: the list's own, or one a page reports with report(), such as the
// post above its comments. It goes when what failed answers again.
//
// The keyboard: the list takes the focus of its page. Up and Down move its current row, which
// is marked and kept in view, and Enter or Return opens it as a tap does (the row's clicked());
// a row reached with Tab becomes the current row.
FocusScope {
    id: root
    focus: true

    property var model
    property string resultSignal
    property Component delegate
    property var refresh: function () {}
    property var pageUp: null
    property var pageDown: null
    property string emptyText: qsTr("Nothing here yet.")
    property string parkedText: qsTr("Pull down for newer posts")
    property Component listHeader: null
    property bool refreshOnStart: true
    property bool fitsRows: false

    readonly property alias count: list.count
    implicitHeight: fitsRows ? errorLine.height + list.contentHeight + list.topMargin + list.bottomMargin
                             : 0
    readonly property bool busy: model ? model.busy === true : false
    readonly property bool empty: !busy && list.count === 0 && lastCode === 200
    // The code of the last answer; 200 until something failed.
    property int lastCode: 200
    property var lastCall: refresh
    // What the banner shows: the newest failure, who reported it and what its retry calls (the
    // list's last call when none was given).
    property int bannerCode: 200
    property string bannerSource: ""
    property var bannerRetry: null

    function report(source, code, retryAction) {
        if (code !== 200) {
            bannerCode = code
            bannerSource = source
            bannerRetry = retryAction || null
        } else if (source === bannerSource) {
            bannerCode = 200
            bannerSource = ""
            bannerRetry = null
        }
    }

    // Whether the list shows its beginning. A list view grows its header upwards, so a list at
    // its beginning goes back there when its header grows (a post that arrives above its
    // comments, the rows of a short list above another).
    property bool atTop: true

    // Back to the first row, with the list's top margin above it.
    function scrollToTop() {
        list.forceLayout()
        list.positionViewAtBeginning()
        list.contentY = list.originY - list.topMargin
    }

    function call(action) {
        if (!action || busy)
            return
        lastCall = action
        action()
    }

    function retry() {
        call(bannerRetry || lastCall || refresh)
    }

    function openCurrent() {
        var row = list.currentItem
        if (row && typeof row.clicked === "function")
            row.clicked()
    }

    // The row of the list that holds item, if any, becomes the current row.
    function follow(item) {
        while (item && item.parent !== list.contentItem)
            item = item.parent
        if (!item)
            return
        var row = list.indexAt(item.x + item.width / 2, item.y + item.height / 2)
        if (row >= 0)
            list.currentIndex = row
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.follow(root.Window.activeFocusItem) }
    }

    function resultArrived(code) {
        // -1 while busy is the start of a request; after it, the reply could not be read.
        if (code === -1 && root.busy)
            return
        lastCode = code
        report("list", code)
    }

    Component.onCompleted: {
        if (model && resultSignal.length > 0)
            model[resultSignal].connect(resultArrived)
        if (refreshOnStart)
            call(refresh)
    }
    Component.onDestruction: {
        if (model && resultSignal.length > 0)
            model[resultSignal].disconnect(resultArrived)
    }

    ListView {
        id: list
        objectName: "listView"
        anchors { left: parent.left; right: parent.right; top: errorLine.bottom; bottom: parent.bottom }
        model: root.model
        delegate: root.delegate
        spacing: 8
        topMargin: 8
        bottomMargin: 8
        clip: true
        interactive: !root.fitsRows
        focus: true
        keyNavigationEnabled: true
        highlightMoveDuration: 100
        highlightResizeDuration: 0
        // The current row is framed, over the row, while the list has the keyboard.
        highlight: Rectangle {
            z: 2
            x: list.currentItem ? list.currentItem.x : 0
            width: list.currentItem ? list.currentItem.width : 0
            visible: list.activeFocus
            color: "transparent"
            border.color: "#d9480f"
            border.width: 3
            radius: 8
        }
        Keys.onReturnPressed: root.openCurrent()
        Keys.onEnterPressed: root.openCurrent()
        onContentYChanged: root.atTop = atYBeginning
        // Rows scrolled out are kept and given the next row's data instead of being made anew:
        // a flick then builds no rows.
        reuseItems: true

        onDragEnded: {
            if (contentY < originY - 90)
                root.call(root.model && root.model.isReadingDB && root.pageUp ? root.pageUp : root.refresh)
        }
        onAtYEndChanged: {
            if (atYEnd && count > 0 && root.pageDown && root.lastCode === 200)
                root.call(root.pageDown)
        }

        header: Column {
            width: list.width
            onHeightChanged: {
                if (root.atTop)
                    Qt.callLater(root.scrollToTop)
            }
            Loader {
                width: parent.width
                sourceComponent: root.listHeader
            }
            // The notes below and the page's other occasional parts are made when first shown:
            // laying out text nobody sees costs the start of every page.
            Loader {
                width: parent.width
                active: root.model && root.model.isReadingDB === true
                visible: active
                sourceComponent: Label {
                    height: 40
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: root.parkedText
                    color: "#868e96"
                    font.pixelSize: Math.round(16 * settingModel.textScale)
                }
            }
            // Below a header the empty state is part of the list. What an empty list says may
            // name a user or a search.
            Loader {
                width: parent.width
                active: root.listHeader !== null && root.empty
                visible: active
                sourceComponent: ServiceText {
                    objectName: "emptyBelowHeader"
                    height: 80
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    plain: root.emptyText
                    color: "#868e96"
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                }
            }
        }

        footer: Item {
            width: list.width
            height: root.fitsRows && !root.busy ? 0 : 60
            Loader {
                anchors.centerIn: parent
                active: root.busy && list.count > 0
                sourceComponent: BusyIndicator { running: true }
            }
        }
    }

    Rectangle {
        id: errorLine
        objectName: "errorLine"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? errorRow.implicitHeight + 16 : 0
        visible: root.bannerCode !== 200
        color: "#c92a2a"
        Loader {
            id: errorRow
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            anchors.leftMargin: 12
            anchors.rightMargin: 8
            active: root.bannerCode !== 200
            sourceComponent: errorContent
        }
    }
    Component {
        id: errorContent
        Row {
            spacing: 8
            Label {
                id: errorText
                objectName: "errorText"
                width: parent.width - retryButton.width - parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: Messages.forListCode(root.bannerCode)
                wrapMode: Text.WordWrap
                color: "white"
                font.pixelSize: Math.round(18 * settingModel.textScale)
            }
            Button {
                id: retryButton
                objectName: "retryButton"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Retry")
                font.pixelSize: Math.round(18 * settingModel.textScale)
                enabled: !root.busy
                onClicked: root.retry()
            }
        }
    }

    BusyIndicator {
        objectName: "busyIndicator"
        anchors.centerIn: parent
        running: root.busy && list.count === 0
        visible: running
    }

    Loader {
        anchors.centerIn: parent
        width: parent.width - 64
        active: root.listHeader === null && root.empty
        sourceComponent: ServiceText {
            objectName: "emptyState"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            plain: root.emptyText
            color: "#868e96"
            font.pixelSize: Math.round(20 * settingModel.textScale)
        }
    }
}
