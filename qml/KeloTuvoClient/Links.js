// What a tap on a link of a text opens (the links come from qt_funcView.linkedText): the
// profile of a user, the posts of a topic, or a web address in the system browser.
function open(link, stackView) {
    if (link.indexOf("user:") === 0) {
        stackView.push(Qt.resolvedUrl("ProfilePage.qml"),
                       { "stackView": stackView, "userName": decodeURIComponent(link.substring(5)) })
    } else if (link.indexOf("topic:") === 0) {
        stackView.push(Qt.resolvedUrl("TopicPage.qml"),
                       { "stackView": stackView, "topic": decodeURIComponent(link.substring(6)) })
    } else if (/^https?:\/\//.test(link)) {
        qt_funcView.openUrlInSysBrowser(link)
    }
}
