#include "libxmlreader.h"

#include <QXmlDefaultHandler>

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>

namespace {

QString fromUtf8(const xmlChar *text, int length = -1)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), length);
}

// One parse: the handler, the parser and what is carried between callbacks. libxml2 hands it to
// every callback as the user data.
class SaxRun
{
public:
    SaxRun(QXmlDefaultHandler &handler, xmlParserCtxtPtr parser)
        : handler(handler), parser(parser)
    {
    }

    bool accepted() const { return !refused; }

    static void startElement(void *run, const xmlChar *localName, const xmlChar *prefix,
                             const xmlChar *, int namespaceCount, const xmlChar **namespaces,
                             int attributeCount, int, const xmlChar **attributes);
    static void endElement(void *run, const xmlChar *localName, const xmlChar *prefix,
                           const xmlChar *);
    static void characters(void *run, const xmlChar *text, int length);
    static void documentType(void *run, const xmlChar *, const xmlChar *, const xmlChar *);
    static void error(void *run, xmlErrorPtr error);

private:
    struct Name
    {
        const xmlChar *prefix = nullptr;
        const xmlChar *localName = nullptr;
        QString qualified;
    };
    struct ShortText
    {
        int size = -1;
        char bytes[16];
        QString text;
    };

    // Element and attribute names live in the parser's dictionary for the whole parse, one
    // pointer per distinct name, so a qualified name is decoded once and then found by its
    // pointers (a slot taken by another name is decoded again).
    const QString &qualifiedName(const xmlChar *prefix, const xmlChar *localName)
    {
        // Names lie a few bytes apart: a multiplicative hash spreads them over the slots.
        const quint64 key = (quint64(quintptr(localName)) ^ quint64(quintptr(prefix)) * 31)
                * Q_UINT64_C(0x9E3779B97F4A7C15);
        Name &name = names[key >> 56];
        if (Q_UNLIKELY(name.localName != localName || name.prefix != prefix))
            fill(name, prefix, localName);
        return name.qualified;
    }
    static void fill(Name &name, const xmlChar *prefix, const xmlChar *localName);
    // Short texts repeat (the indentation between elements, "false", "0"): the last one of each
    // slot is kept with its bytes, and a repeat shares it instead of being decoded again.
    QString decode(const xmlChar *bytes, int size)
    {
        if (size > int(sizeof(ShortText::bytes)))
            return fromUtf8(bytes, size);
        const uint key = uint(size) * 31 + bytes[0] * 7 + bytes[size - 1];
        ShortText &slot = shortTexts[key % (sizeof(shortTexts) / sizeof(shortTexts[0]))];
        if (Q_UNLIKELY(slot.size != size || std::memcmp(slot.bytes, bytes, size_t(size)) != 0))
            remember(slot, bytes, size);
        return slot.text;
    }
    static void remember(ShortText &slot, const xmlChar *bytes, int size);
    // Hands the text gathered since the last tag to the handler as one piece.
    bool flushText();
    // Ends the parse for good.
    void halt()
    {
        refused = true;
        xmlStopParser(parser);
    }
    // Ends the parse and tells the handler why, once, as Qt's reader does.
    void fail(const QString &message);
    // A callback that refuses ends the parse with the handler's own error string.
    void refuseUnless(bool accepted)
    {
        if (!accepted)
            fail(handler.errorString());
    }

    QXmlDefaultHandler &handler;
    xmlParserCtxtPtr parser;
    // What Qt's reader gives without namespace processing: no namespace URI, no local name,
    // and for most elements no attribute.
    const QString none;
    const QXmlAttributes noAttributes;
    Name names[256];
    ShortText shortTexts[64];
    // The text since the last tag; libxml2 hands it over in pieces (at references, and every
    // few hundred bytes of text that is not ASCII).
    QString text;
    bool refused = false;
};

SaxRun *runOf(void *run)
{
    return static_cast<SaxRun *>(run);
}

void SaxRun::fill(Name &name, const xmlChar *prefix, const xmlChar *localName)
{
    name.prefix = prefix;
    name.localName = localName;
    name.qualified = prefix ? fromUtf8(prefix) + QLatin1Char(':') + fromUtf8(localName)
                            : fromUtf8(localName);
}

void SaxRun::remember(ShortText &slot, const xmlChar *bytes, int size)
{
    slot.size = size;
    std::memcpy(slot.bytes, bytes, size_t(size));
    slot.text = fromUtf8(bytes, size);
}

bool SaxRun::flushText()
{
    if (text.isEmpty())
        return true;
    const bool accepted = handler.characters(text);
    text.clear();
    return accepted;
}

void SaxRun::fail(const QString &message)
{
    if (refused)
        return;
    handler.fatalError(QXmlParseException(message, xmlSAX2GetColumnNumber(parser),
                                          xmlSAX2GetLineNumber(parser)));
    halt();
}

void SaxRun::startElement(void *run, const xmlChar *localName, const xmlChar *prefix,
                          const xmlChar *, int namespaceCount, const xmlChar **namespaces,
                          int attributeCount, int, const xmlChar **attributes)
{
    SaxRun *self = runOf(run);
    self->refuseUnless(self->flushText());
    if (self->refused)
        return;
    if (namespaceCount == 0 && attributeCount == 0) {
        self->refuseUnless(self->handler.startElement(self->none, self->none,
                                                      self->qualifiedName(prefix, localName),
                                                      self->noAttributes));
        return;
    }
    // Without namespace processing a declaration is an attribute like any other.
    QXmlAttributes list;
    for (int i = 0; i < namespaceCount; ++i, namespaces += 2) {
        const QString name = namespaces[0] ? QLatin1String("xmlns:") + fromUtf8(namespaces[0])
                                           : QStringLiteral("xmlns");
        list.append(name, self->none, self->none, fromUtf8(namespaces[1]));
    }
    for (int i = 0; i < attributeCount; ++i, attributes += 5) {
        QString value = fromUtf8(attributes[3], int(attributes[4] - attributes[3]));
        // Without entity substitution libxml2 hands a decoded '&' over as "&#38;" (for a
        // later tree builder to decode); every '&' in a value begins such a reference.
        if (value.contains(QLatin1Char('&')))
            value.replace(QLatin1String("&#38;"), QLatin1String("&"));
        list.append(self->qualifiedName(attributes[1], attributes[0]), self->none, self->none,
                    value);
    }
    self->refuseUnless(self->handler.startElement(self->none, self->none,
                                                  self->qualifiedName(prefix, localName), list));
}

void SaxRun::endElement(void *run, const xmlChar *localName, const xmlChar *prefix, const xmlChar *)
{
    SaxRun *self = runOf(run);
    self->refuseUnless(self->flushText()
                       && self->handler.endElement(self->none, self->none,
                                                   self->qualifiedName(prefix, localName)));
}

void SaxRun::characters(void *run, const xmlChar *text, int length)
{
    if (length <= 0)
        return;
    SaxRun *self = runOf(run);
    if (self->text.isEmpty())
        self->text = self->decode(text, length);
    else
        self->text += fromUtf8(text, length);
}

// No reply of the service declares a document type, and what a declaration brings (entities
// that expand without bound, external subsets) is what a hostile reply would aim at. libxml2
// reports the declaration before it reads the internal subset, so nothing of it is read. The
// refusal is silent, as the check before Qt's reader is.
void SaxRun::documentType(void *run, const xmlChar *, const xmlChar *, const xmlChar *)
{
    runOf(run)->halt();
}

// Fatal errors end the parse. Namespace errors do not: without namespace processing an
// undeclared prefix is part of a name like any other.
void SaxRun::error(void *run, xmlErrorPtr error)
{
    if (error->level != XML_ERR_FATAL)
        return;
    runOf(run)->fail(QString::fromUtf8(error->message).trimmed());
}

// libxml2 reports a few failures without a parser at hand (an encoder's, for instance) to the
// thread's generic error function, which prints them. For the length of a parse that function
// ignores them: the parse fails, and the handler hears of it.
class QuietGenericErrors
{
public:
    QuietGenericErrors() : function(xmlGenericError), context(xmlGenericErrorContext)
    {
        xmlSetGenericErrorFunc(nullptr, ignore);
    }
    ~QuietGenericErrors() { xmlSetGenericErrorFunc(context, function); }
    QuietGenericErrors(const QuietGenericErrors &) = delete;
    QuietGenericErrors &operator=(const QuietGenericErrors &) = delete;

private:
    static void ignore(void *, const char *, ...) {}

    xmlGenericErrorFunc function;
    void *context;
};

xmlSAXHandler makeSaxHandler()
{
    xmlSAXHandler sax = {};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = SaxRun::startElement;
    sax.endElementNs = SaxRun::endElement;
    sax.characters = SaxRun::characters;
    sax.ignorableWhitespace = SaxRun::characters;
    sax.cdataBlock = SaxRun::characters;
    sax.internalSubset = SaxRun::documentType;
    sax.serror = SaxRun::error;
    return sax;
}

} // namespace

bool parseWithLibXml(QXmlDefaultHandler &handler, const QByteArray &document)
{
    static const bool initialized = (xmlInitParser(), true);
    Q_UNUSED(initialized);
    xmlSAXHandler sax = makeSaxHandler();
    const QuietGenericErrors quiet;

    xmlParserCtxtPtr parser = xmlCreateMemoryParserCtxt(document.constData(), document.size());
    if (!parser)
        return false;
    // The context comes with a default handler of its own; ours replaces it for this parse.
    xmlFree(parser->sax);
    parser->sax = &sax;
    // No network, no DTD, no entity substitution, no lifted limits: only what is named here.
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    SaxRun run(handler, parser);
    parser->userData = &run;

    xmlParseDocument(parser);
    const bool complete = parser->wellFormed && run.accepted();
    parser->sax = nullptr;
    xmlFreeParserCtxt(parser);
    return complete;
}
