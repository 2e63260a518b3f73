import QtQuick 2.15
import QtQuick.Controls 2.15

// The topic or contact picker of the composer: a search line over the stored topics or
// contacts, grouped under their index letters, with the typed text offered first. Choosing a
// row gives its name through chosen() and remembers it for next time.
Item {
    id: root
    // "topic" or "contact"
    property string kind: "topic"
    readonly property bool topics: kind === "topic"
    readonly property alias count: list.count
    readonly property alias query: queryField
    signal chosen(string name)

    // Rows under this group are markers (the end of a search, an empty typed row): not shown.
    readonly property string hiddenGroup: "$"
    // Names that start with no letter are grouped under this text.
    readonly property string otherGroup: "#"

    function reload() {
        var text = queryField.text.trim()
        if (topics) {
            searchTopicModel.setListTailText(otherGroup)
            insertTopicModel.setListTailText(otherGroup)
            if (text.length === 0) {
                insertTopicModel.setListHeaderText(hiddenGroup)
                insertTopicModel.setRecentTopic("")
                insertTopicModel.getRecentTopicFromModel()
                list.model = insertTopicModel
            } else {
                searchTopicModel.searchTopicFromModel(text)
                list.model = searchTopicModel
            }
        } else {
            frequentContactModel.setListTailText(otherGroup)
            searchContactModel.setListTailText(otherGroup)
            if (text.length === 0) {
                frequentContactModel.getFrequentContactsFromModel()
                list.model = frequentContactModel
            } else {
                searchContactModel.searchContactFromModel(text, 0)
                list.model = searchContactModel
            }
        }
    }

    function choose(row) {
        var model = list.model
        var name = topics ? model.getTopicByIndex(row) : model.getContactByIndex(row)
        if (name.length === 0)
            return
        if (topics) {
            insertTopicModel.setRecentTopicToModel(name)
            model.selectTopicItemFinished()
        } else {
            var item = list.itemAtIndex(row)
            frequentContactModel.setFrequentContactToModel(name, item ? item.portrait : "",
                                                           item ? item.vip : false,
                                                           model.getContactIDByIndex(row))
            model.selectContactItemFinished()
        }
        chosen(name)
    }

    function start() {
        queryField.text = ""
        reload()
        queryField.forceActiveFocus()
    }

    TextField {
        id: queryField
        objectName: root.kind + "Query"
        Accessible.name: root.topics ? qsTr("Topic to insert") : qsTr("Name to mention")
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        placeholderText: root.topics ? qsTr("Type a topic") : qsTr("Type a name")
        font.pixelSize: Math.round(20 * settingModel.textScale)
        inputMethodHints: Qt.ImhNoPredictiveText
        onTextChanged: root.reload()
        onAccepted: if (list.count > 0) root.choose(0)
    }

    ListView {
        id: list
        objectName: root.kind + "List"
        anchors { left: parent.left; right: parent.right; top: queryField.bottom; bottom: parent.bottom }
        anchors.topMargin: 4
        clip: true

        section.property: "alphabet"
        section.criteria: ViewSection.FullString
        section.delegate: Rectangle {
            // The list shows every section item it makes, so a hidden group is only emptied.
            readonly property bool hidden: section === root.hiddenGroup
            width: list.width
            height: hidden ? 0 : 30
            color: hidden ? "transparent" : "#f1f3f5"
            ServiceText {
                visible: !parent.hidden
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                plain: section === "" || section === "@" ? qsTr("As typed") : section
                font.pixelSize: Math.round(16 * settingModel.textScale)
                font.bold: true
                color: "#868e96"
            }
        }

        delegate: ItemDelegate {
            id: row
            // A stop of the Tab chain, as every row that opens something.
            focusPolicy: Qt.StrongFocus
            Accessible.name: root.topics ? qsTr("Topic %1").arg(model.name)
                                         : vip ? qsTr("%1, verified").arg(model.name) : model.name
            // What a contact row carries besides its name, read when it is chosen.
            property string portrait: root.topics ? "" : model.portrait
            property bool vip: root.topics ? false : model.isVip
            readonly property bool shown: model.name.length > 0 && model.alphabet !== root.hiddenGroup
            width: list.width
            height: shown ? 56 : 0
            visible: shown
            onClicked: root.choose(index)

            contentItem: Row {
                spacing: 12
                Image {
                    visible: !root.topics
                    width: 40
                    height: 40
                    anchors.verticalCenter: parent.verticalCenter
                    source: row.portrait
                    sourceSize: Qt.size(40, 40)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: "#dee2e6"
                        visible: parent.status !== Image.Ready
                        ServiceText {
                            anchors.centerIn: parent
                            plain: model.name.length > 0 ? model.name.charAt(0) : ""
                            color: "#495057"
                            font.pixelSize: Math.round(18 * settingModel.textScale)
                        }
                    }
                }
                ServiceText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, list.width - 120)
                    plain: root.topics ? "#" + qt_funcView.plainText(model.name) + "#" : "@" + model.name
                    font.pixelSize: Math.round(20 * settingModel.textScale)
                    color: "#212529"
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: row.vip
                    text: "V"
                    font.pixelSize: Math.round(13 * settingModel.textScale)
                    font.bold: true
                    color: "white"
                    padding: 3
                    background: Rectangle { color: "#f59f00"; radius: 3 }
                }
            }
        }
    }

    Label {
        anchors.centerIn: list
        width: list.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        // The stored topics come under a first, hidden row for the typed text.
        visible: queryField.text.trim().length === 0 && list.count <= (root.topics ? 1 : 0)
        text: root.topics ? qsTr("Topics you use appear here. Type one to add it.")
                          : qsTr("People you mention appear here. Type a name to mention someone.")
        color: "#868e96"
        font.pixelSize: Math.round(18 * settingModel.textScale)
    }
}
