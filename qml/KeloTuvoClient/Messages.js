.pragma library

// What the pages say for a result code, for every page: empty for success. -1 here is a reply
// that could not be read; the pages know a request is under way from the model's `busy`. The
// table holds the English texts; they are shown in the reader's language (context "Messages").
var texts = {
    "-1": QT_TRANSLATE_NOOP("Messages", "The service sent an answer that could not be read."),
    "-2": QT_TRANSLATE_NOOP("Messages", "The picture is larger than 5 MB or cannot be read."),
    "-3": QT_TRANSLATE_NOOP("Messages", "The login worked, but this device could not keep the account. Check that its account store can be written."),
    // The network layer.
    "1": QT_TRANSLATE_NOOP("Messages", "The service refused the connection."),
    "2": QT_TRANSLATE_NOOP("Messages", "The service closed the connection before it answered."),
    "3": QT_TRANSLATE_NOOP("Messages", "The service could not be found. Check the network."),
    "4": QT_TRANSLATE_NOOP("Messages", "The service did not answer in time."),
    "5": QT_TRANSLATE_NOOP("Messages", "The request was cancelled."),
    "6": QT_TRANSLATE_NOOP("Messages", "A secure connection could not be made."),
    "7": QT_TRANSLATE_NOOP("Messages", "The network is not available at the moment."),
    "99": QT_TRANSLATE_NOOP("Messages", "The network failed."),
    "101": QT_TRANSLATE_NOOP("Messages", "The proxy refused the connection."),
    "102": QT_TRANSLATE_NOOP("Messages", "The proxy closed the connection."),
    "103": QT_TRANSLATE_NOOP("Messages", "The proxy could not be found."),
    "104": QT_TRANSLATE_NOOP("Messages", "The proxy did not answer in time."),
    "105": QT_TRANSLATE_NOOP("Messages", "The proxy asks for a login."),
    "199": QT_TRANSLATE_NOOP("Messages", "The proxy failed."),
    "201": QT_TRANSLATE_NOOP("Messages", "The service does not allow this."),
    "202": QT_TRANSLATE_NOOP("Messages", "The service does not allow this."),
    "203": QT_TRANSLATE_NOOP("Messages", "The service does not know this request."),
    "204": QT_TRANSLATE_NOOP("Messages", "The user name or password was not accepted. Please log in again."),
    "205": QT_TRANSLATE_NOOP("Messages", "The request has to be sent again."),
    "298": QT_TRANSLATE_NOOP("Messages", "The service sent an answer too large to read."),
    "299": QT_TRANSLATE_NOOP("Messages", "The service could not give what was asked for."),
    "301": QT_TRANSLATE_NOOP("Messages", "The network does not know this kind of request."),
    "302": QT_TRANSLATE_NOOP("Messages", "The network cannot carry out this request."),
    "399": QT_TRANSLATE_NOOP("Messages", "The exchange with the service failed."),
    // The service.
    "304": QT_TRANSLATE_NOOP("Messages", "Nothing new."),
    "400": QT_TRANSLATE_NOOP("Messages", "The service did not accept the request."),
    "401": QT_TRANSLATE_NOOP("Messages", "The service no longer accepts this login. Please log in again."),
    "403": QT_TRANSLATE_NOOP("Messages", "The service refused the request."),
    "404": QT_TRANSLATE_NOOP("Messages", "Not found."),
    "500": QT_TRANSLATE_NOOP("Messages", "The service is not working at the moment. Please try again later."),
    "502": QT_TRANSLATE_NOOP("Messages", "The service is not working at the moment. Please try again later."),
    "503": QT_TRANSLATE_NOOP("Messages", "The service is busy. Please try again later."),
    "40013": QT_TRANSLATE_NOOP("Messages", "The text is too long."),
    "40025": QT_TRANSLATE_NOOP("Messages", "You have already posted this text."),
    "40028": QT_TRANSLATE_NOOP("Messages", "The text is too long."),
    "40012": QT_TRANSLATE_NOOP("Messages", "The text is empty."),
    "40029": QT_TRANSLATE_NOOP("Messages", "That comment is no longer there."),
    "40031": QT_TRANSLATE_NOOP("Messages", "That post is no longer there."),
    "40036": QT_TRANSLATE_NOOP("Messages", "Only your own posts can be deleted."),
    "40038": QT_TRANSLATE_NOOP("Messages", "The picture is not a PNG, JPEG or GIF picture."),
    "40030": QT_TRANSLATE_NOOP("Messages", "This message does not exist any more."),
    "40032": QT_TRANSLATE_NOOP("Messages", "This screen name is taken."),
    "40033": QT_TRANSLATE_NOOP("Messages", "There is no such user."),
    "40034": QT_TRANSLATE_NOOP("Messages", "You already follow this user."),
    "40035": QT_TRANSLATE_NOOP("Messages", "You do not follow this user."),
    "40037": QT_TRANSLATE_NOOP("Messages", "You cannot follow yourself.")
}

// The same for a list page: there, the service's "no more" is the end of the list. Elsewhere
// the code is only the service's refusal.
function forListCode(code) {
    if (code === 40018)
        return withCode(qsTranslate("Messages", "There is nothing more to show."), code)
    return forCode(code)
}

// The same for a login with a user name and password: the service refuses the exchange with an
// HTTP error, which the network layer names by kind (401 as 204, 400 as 302, 403 as 201).
var refusedLogin = { "201": true, "204": true, "302": true, "401": true, "403": true }

function forLoginCode(code) {
    if (refusedLogin[String(code)])
        return withCode(qsTranslate("Messages", "The service did not accept this user name or password."), code)
    return forCode(code)
}

function forCode(code) {
    if (code === 200)
        return ""
    var text = texts[String(code)]
    if (text === undefined)
        text = code >= 1 && code <= 399 ? texts["99"] : QT_TRANSLATE_NOOP("Messages", "Something went wrong.")
    return withCode(qsTranslate("Messages", text), code)
}

// The words with the code after them, for the reader to quote.
function withCode(words, code) {
    return qsTranslate("Messages", "%1 (%2)").arg(words).arg(code)
}
