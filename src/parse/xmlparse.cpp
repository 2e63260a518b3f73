#include "xmlparse.h"

#include <QXmlInputSource>
#include <QXmlSimpleReader>

#include "xmlhandlerbase.h"

bool parseXmlReply(QXmlDefaultHandler &handler, const QByteArray &reply)
{
    QXmlSimpleReader reader;
    // The handlers read qualified names only ("georss:point"); without namespace processing
    // the reader reports the same names and accepts the same documents, in fewer steps.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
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
