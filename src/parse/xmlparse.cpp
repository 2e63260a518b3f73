#include "xmlparse.h"

#include <QXmlInputSource>
#include <QXmlSimpleReader>

#include "xmlhandlerbase.h"

bool parseXmlReply(XmlHandlerBase &handler, const QByteArray &reply)
{
    QXmlSimpleReader reader;
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.setDeclHandler(&handler);
    QXmlInputSource source;
    source.setData(reply);
    return reader.parse(&source);
}

int runXmlHandler(XmlReplyHandler &handler, const QByteArray &reply)
{
    return parseXmlReply(handler, reply) ? handler.errorCode() : ParseXMLError;
}
