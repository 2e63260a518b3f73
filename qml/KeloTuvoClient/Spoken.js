.pragma library

// What a screen reader says of a row or a control: a text of the client whose %1, %2, ... are
// filled in one pass, so that a name or a post holding "%2" is read as written and takes no
// other value's place. The values go in as plain text: a name is read aloud, never drawn.
function fill(text, values) {
    return text.replace(/%(\d)/g, function (marker, n) {
        var value = values[Number(n) - 1]
        return value === undefined ? marker : String(value)
    })
}
