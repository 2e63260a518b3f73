.pragma library

// Asks again for a picture that could not be loaded. A list gives its cards to other rows, and
// to the same rows again after a refresh, and an image asks only when its address changes: the
// card clears the address and binds it again. source gives the address.
function retry(image, source) {
    if (image.status !== 3 /* Image.Error */)
        return
    image.source = ""
    image.source = Qt.binding(source)
}
