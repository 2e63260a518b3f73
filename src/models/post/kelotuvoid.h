#ifndef KELOTUVOID_H
#define KELOTUVOID_H

#include <QString>

// Post, comment, message and user ids cross into the pages and back as decimal text: a
// JavaScript number holds whole numbers exactly only up to 2^53, and the service's ids go
// beyond. The facade takes post and comment ids as numbers; the models convert here.
namespace KeloTuvoId {

// The id a page handed over: true, with *id set, for a positive whole number written in
// decimal digits alone that fits in 64 bits. Anything else (empty, blanks, a sign, a fraction,
// an exponent, other characters, too large, zero) is false and leaves *id alone, so that a
// text that names no id is never sent as some other id.
bool fromText(const QString &text, qint64 *id);

} // namespace KeloTuvoId

#endif
