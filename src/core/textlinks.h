#ifndef TEXTLINKS_H
#define TEXTLINKS_H

#include <QString>

// Texts that come from the service or from another user, made ready for the pages. Such a text
// is never markup: it is shown as written.
//
// richText(): the text of a post, comment or message as styled text, with three kinds of link,
// the client's emotions as their pictures, and everything else escaped (line breaks kept):
//   "@name"    -> href "user:NAME"  (the user's profile; the name percent-encoded)
//   "#topic#"  -> href "topic:NAME" (the posts of the topic; the name without the '#')
//   "http://…" -> the address itself (the system browser)
//   "[name]"   -> the emotion's picture (EmotionNames), emotionSize pixels square: the text's
//                 line height. A bracketed word that names no emotion is text; inside a link
//                 (an address, a topic) the code is part of the link, shown as written.
// A topic's name has no line break and neither starts nor ends with a space. A topic is shown
// whole on one line: its characters are joined by word joiners (U+2060) and its spaces are
// no-break spaces (&nbsp;), so that a line breaks before or after it, not inside (the link keeps the
// name as written). A user's name is
// letters (any script), digits, '_' and '-', after anything but a Latin letter, a digit, '_' or
// '.' (so "anna@example.com" is no name). An address ends at a space or at a character outside
// the Latin alphabet and URL punctuation, and leaves trailing sentence punctuation to the text.
// Styled text takes an attribute's value as written up to the next quote of either kind, so an
// href holds no quote and no entity: an address's apostrophe is sent as %27.
//
// plainText(): a text for a plain-text label, or to be joined with the client's own words.
//
// Both show at most the first 10,000 characters of a text, and an ellipsis after them: far more
// than the service lets anyone write, and little enough that a page lays it out at once.
//
// Both end every writing direction the text opens (an embedding, override or isolate, such as
// a right-to-left override U+202E) where the text ends, so that it cannot turn the client's
// words after it around; in a text that sets directions, each link's shown text is isolated, so
// that an address reads as it is.
namespace TextLinks {

// About the line height of the pages' default font, for callers that know no font.
constexpr int defaultEmotionSize = 17;

QString richText(const QString &text, int emotionSize = defaultEmotionSize);
QString plainText(const QString &text);

}

#endif
