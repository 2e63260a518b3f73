#ifndef XMLPARSE_H
#define XMLPARSE_H

#include <QByteArray>

class QXmlDefaultHandler;
class XmlReplyHandler;

// Runs a handler over a reply body with the SAX reader chosen at build time (libxml2's, or Qt's
// with -DKELOTUVO_XML_READER=qt), the handler serving as content, error and declaration
// handler. Returns true when the whole document was read, false when it is not well-formed,
// declares a document type (refused before anything of it is read) or the handler refused it
// (entity declarations, excessive nesting). The records filled so far stay in the handler's
// result target either way.
bool parseXmlReply(QXmlDefaultHandler &handler, const QByteArray &reply);

// The same run as a result code: ParseXMLError (-1) when the parse fails, otherwise the
// handler's code (200, or the code of the service's error document).
int runXmlHandler(XmlReplyHandler &handler, const QByteArray &reply);

#endif
