.pragma library

// A post's text as styled text in which every topic (a name between two '#') is a link
// "topic:NAME"; everything else is shown as it is written.

function escaped(text) {
    return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
               .replace(/"/g, "&quot;").replace(/\n/g, "<br>")
}

function withTopics(text) {
    if (!text)
        return ""
    var out = ""
    var topic = /#([^#\n]+)#/g
    var last = 0
    var match
    while ((match = topic.exec(text)) !== null) {
        out += escaped(text.substring(last, match.index))
        out += '<a href="topic:' + encodeURIComponent(match[1]) + '">' + escaped(match[0]) + '</a>'
        last = topic.lastIndex
    }
    return out + escaped(text.substring(last))
}

// The topic a link names, or "" for another link.
function topicOf(link) {
    return link.indexOf("topic:") === 0 ? decodeURIComponent(link.substring(6)) : ""
}
