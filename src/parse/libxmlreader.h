#ifndef LIBXMLREADER_H
#define LIBXMLREADER_H

#include <QByteArray>

class QXmlDefaultHandler;

// Drives a SAX handler written for Qt's reader from libxml2's SAX2 parser, giving it what Qt's
// reader gives without namespace processing: empty namespace URIs and local names, qualified
// names with their prefixes ("georss:point"), namespace declarations among the attributes, the
// text of an element in one or more characters() calls, and fatalError() on the first fatal
// error or when a callback refuses. The parser reads no network, loads no DTD, expands no
// entity but the predefined ones and stops at a document type declaration. Returns true when
// the whole document was read and every callback accepted it.
bool parseWithLibXml(QXmlDefaultHandler &handler, const QByteArray &document);

#endif
