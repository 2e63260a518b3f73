.pragma library

// What the pages say for a result code, for every page: empty for success. -1 here is a reply
// that could not be read; the pages know a request is under way from the model's `busy`.
var texts = {
    "-1": "The service sent an answer that could not be read.",
    "-2": "The picture is larger than 5 MB or cannot be read.",
    "-3": "The login worked, but this device could not keep the account. Check that its account store can be written.",
    // The network layer.
    "1": "The service refused the connection.",
    "2": "The service closed the connection before it answered.",
    "3": "The service could not be found. Check the network.",
    "4": "The service did not answer in time.",
    "5": "The request was cancelled.",
    "6": "A secure connection could not be made.",
    "7": "The network is not available at the moment.",
    "99": "The network failed.",
    "101": "The proxy refused the connection.",
    "102": "The proxy closed the connection.",
    "103": "The proxy could not be found.",
    "104": "The proxy did not answer in time.",
    "105": "The proxy asks for a login.",
    "199": "The proxy failed.",
    "201": "The service does not allow this.",
    "202": "The service does not allow this.",
    "203": "The service does not know this request.",
    "204": "The user name or password was not accepted. Please log in again.",
    "205": "The request has to be sent again.",
    "298": "The service sent an answer too large to read.",
    "299": "The service could not give what was asked for.",
    "301": "The network does not know this kind of request.",
    "302": "The network cannot carry out this request.",
    "399": "The exchange with the service failed.",
    // The service.
    "304": "Nothing new.",
    "400": "The service did not accept the request.",
    "401": "The service no longer accepts this login. Please log in again.",
    "403": "The service refused the request.",
    "404": "Not found.",
    "500": "The service is not working at the moment. Please try again later.",
    "502": "The service is not working at the moment. Please try again later.",
    "503": "The service is busy. Please try again later.",
    "40013": "The text is too long.",
    "40025": "You have already posted this text.",
    "40028": "The text is too long.",
    "40012": "The text is empty.",
    "40029": "That comment is no longer there.",
    "40031": "That post is no longer there.",
    "40036": "Only your own posts can be deleted.",
    "40038": "The picture is not a PNG, JPEG or GIF picture.",
    "40030": "This message does not exist any more.",
    "40032": "This screen name is taken.",
    "40033": "There is no such user.",
    "40034": "You already follow this user.",
    "40035": "You do not follow this user.",
    "40037": "You cannot follow yourself."
}

// The same for a list page: there, the service's "no more" is the end of the list. Elsewhere
// the code is only the service's refusal.
function forListCode(code) {
    if (code === 40018)
        return "There is nothing more to show. (40018)"
    return forCode(code)
}

// The same for a login with a user name and password: the service refuses the exchange with an
// HTTP error, which the network layer names by kind (401 as 204, 400 as 302, 403 as 201).
var refusedLogin = { "201": true, "204": true, "302": true, "401": true, "403": true }

function forLoginCode(code) {
    if (refusedLogin[String(code)])
        return "The service did not accept this user name or password. (" + code + ")"
    return forCode(code)
}

function forCode(code) {
    if (code === 200)
        return ""
    var text = texts[String(code)]
    if (text === undefined) {
        if (code >= 1 && code <= 399)
            text = "The network failed."
        else
            text = "Something went wrong."
    }
    return text + " (" + code + ")"
}
