import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "Messages.js" as Messages

// Edits the logged-in user's screen name and gender, and says how it went. The own profile is
// read again once the service has taken the change.
Page {
    id: page
    objectName: "editProfilePage"
    property var stackView
    property string screenName
    property string gender
    property bool sent: false
    property int lastCode: 0

    Connections {
        target: updateProfileModel
        enabled: page.sent
        function onGetUpdateResult(errCode) {
            if (errCode === -1 && updateProfileModel.busy)
                return
            page.sent = false
            page.lastCode = errCode
            if (errCode === 200)
                profile.getKeloTuvoProfile(loginModel.userID, "")
        }
    }

    background: Rectangle { color: "#eef1f5" }

    header: PageHeader {
        title: qsTr("Edit profile")
        canGoBack: true
        canRefresh: false
        busy: updateProfileModel.busy
        onBack: page.stackView.pop()
    }

    ColumnLayout {
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 14

        Label { text: qsTr("Screen name"); font.pixelSize: Math.round(18 * settingModel.textScale); color: "#495057" }
        TextField {
            id: nameField
            objectName: "screenNameField"
            Accessible.name: qsTr("Screen name")
            Layout.fillWidth: true
            text: page.screenName
            font.pixelSize: Math.round(22 * settingModel.textScale)
            enabled: !updateProfileModel.busy
        }
        Label { text: qsTr("Gender"); font.pixelSize: Math.round(18 * settingModel.textScale); color: "#495057" }
        RowLayout {
            spacing: 16
            RadioButton {
                id: male
                objectName: "genderMale"
                text: qsTr("Male")
                font.pixelSize: Math.round(20 * settingModel.textScale)
                checked: page.gender === "m"
            }
            RadioButton {
                id: female
                objectName: "genderFemale"
                text: qsTr("Female")
                font.pixelSize: Math.round(20 * settingModel.textScale)
                checked: page.gender === "f"
            }
        }
        Button {
            objectName: "saveProfileButton"
            Layout.fillWidth: true
            text: qsTr("Save")
            highlighted: true
            font.pixelSize: Math.round(20 * settingModel.textScale)
            enabled: !updateProfileModel.busy && nameField.text.trim().length > 0
            onClicked: {
                page.lastCode = 0
                page.sent = true
                // An unchanged name is not sent again: the service would take it as taken.
                var name = nameField.text.trim()
                updateProfileModel.updateProfile(name === page.screenName ? "" : name,
                                                 male.checked ? "m" : female.checked ? "f" : "")
            }
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: updateProfileModel.busy
            visible: running
        }
        Label {
            objectName: "updateResult"
            Layout.fillWidth: true
            visible: page.lastCode !== 0 && !updateProfileModel.busy
            text: page.lastCode === 200 ? qsTr("Your profile was saved.")
                                        : Messages.forCode(page.lastCode)
            wrapMode: Text.WordWrap
            color: page.lastCode === 200 ? "#2b8a3e" : "#c92a2a"
            font.pixelSize: Math.round(18 * settingModel.textScale)
        }
    }
}
