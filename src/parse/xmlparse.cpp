#include "xmlparse.h"

#include "xmlhandlerbase.h"

#ifdef KELOTUVO_XML_READER_QT

#include <QXmlInputSource>
#include <QXmlSimpleReader>

namespace {

// No reply of the service declares a document type, and the reader's handling of one is what a
// hostile reply would aim at: the content models of a declaration are read recursively (a few
// tens of kilobytes of "(" overflow the stack) and entities declared there expand without bound.
// The check is made on the decoded text, so no encoding hides a declaration from it.
bool declaresDocumentType(const QString &text)
{
    return text.contains(QLatin1String("<!DOCTYPE"), Qt::CaseInsensitive);
}

} // namespace

bool parseXmlReply(QXmlDefaultHandler &handler, const QByteArray &reply)
{
    QXmlInputSource source;
    source.setData(reply);
    if (declaresDocumentType(source.data()))
        return false;

    QXmlSimpleReader reader;
    // The handlers read qualified names only ("georss:point"); without namespace processing
    // the reader reports the same names and accepts the same documents, in fewer steps.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    reader.setDeclHandler(&handler);
    return reader.parse(&source);
}

#else

#include "libxmlreader.h"

bool parseXmlReply(QXmlDefaultHandler &handler, const QByteArray &reply)
{
    return parseWithLibXml(handler, reply);
}

#endif

int runXmlHandler(XmlReplyHandler &handler, const QByteArray &reply)
{
    return parseXmlReply(handler, reply) ? handler.errorCode() : ParseXMLError;
}
