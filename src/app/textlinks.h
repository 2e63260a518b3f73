#ifndef TEXTLINKS_H
#define TEXTLINKS_H

#include <QString>

// The text of a post, comment or message as styled text for the pages, with three kinds of
// link and everything else shown as written (escaped, line breaks kept):
//   "@name"    -> href "user:NAME"  (the user's profile; the name percent-encoded)
//   "#topic#"  -> href "topic:NAME" (the posts of the topic; the name without the '#')
//   "http://…" -> the address itself (the system browser)
// A topic's name has no line break and neither starts nor ends with a space. A user's name is
// letters (any script), digits, '_' and '-', after anything but a Latin letter, a digit, '_' or
// '.' (so "anna@example.com" is no name). An address ends at a space or at a character outside
// the Latin alphabet and URL punctuation, and leaves trailing sentence punctuation to the text.
namespace TextLinks {

QString richText(const QString &text);

}

#endif
