// What a tap on a link of a text opens (the links come from qt_funcView.linkedText): the
// profile of a user, the posts of a topic, or a web address in the system browser. Pages are
// pushed onto the page stack that holds the item tapped. Any other link (a script, a file, a
// link the client did not make) opens nothing.

// The page stack an item is shown in: the nearest item above it that pushes and pops pages.
function stackOf(item) {
    for (var up = item; up; up = up.parent) {
        if (typeof up.push === "function" && typeof up.pop === "function" && up.depth !== undefined)
            return up
    }
    return null
}

function open(link, item) {
    var stack = stackOf(item)
    if (link.indexOf("user:") === 0) {
        stack.push(Qt.resolvedUrl("ProfilePage.qml"),
                   { "stackView": stack, "userName": decodeURIComponent(link.substring(5)) })
    } else if (link.indexOf("topic:") === 0) {
        stack.push(Qt.resolvedUrl("TopicPage.qml"),
                   { "stackView": stack, "topic": decodeURIComponent(link.substring(6)) })
    } else if (/^https?:\/\//.test(link)) {
        qt_funcView.openUrlInSysBrowser(link)
    }
}

// What a link stands for, as the text shows it: "@name", "#topic#" or the web address; empty
// for any link the client did not make.
function shownText(link) {
    if (link.indexOf("user:") === 0)
        return "@" + decodeURIComponent(link.substring(5))
    if (link.indexOf("topic:") === 0)
        return "#" + decodeURIComponent(link.substring(6)) + "#"
    if (/^https?:\/\//.test(link))
        return link
    return ""
}
