.pragma library

// What the pages say for a result code; empty for success and for "in progress".
function forCode(code) {
    if (code === 200)
        return ""
    var text
    switch (code) {
    case -1: text = "The service sent an answer that could not be read."; break
    case -2: text = "The picture could not be read."; break
    case 1: text = "The service refused the connection."; break
    case 2: text = "The service closed the connection."; break
    case 3: text = "The service could not be found."; break
    case 4: text = "The service did not answer in time."; break
    case 5: text = "The request was cancelled."; break
    case 7: case 99: text = "The network is not available."; break
    case 203: text = "The service does not know this request."; break
    case 204: text = "Wrong user name or password."; break
    case 401: text = "The service failed to answer."; break
    case 402: case 403: text = "The service refused the request."; break
    case 404: text = "Not found."; break
    case 500: case 502: case 503: text = "The service is not working at the moment."; break
    case 40013: text = "The text is too long."; break
    case 40025: text = "You have already posted this text."; break
    case 40028: text = "The text is too long."; break
    default: text = "Something went wrong."
    }
    return text + " (" + code + ")"
}
