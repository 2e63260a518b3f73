#include "libxmlreader.h"

#include <QXmlDefaultHandler>

#include <libxml/SAX2.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

QString fromUtf8(const xmlChar *text, int length = -1)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text), length);
}

// Texts up to this many bytes are shared from a cache instead of decoded each time.
const int shortTextBytes = 16;

// The qualified name ("prefix:local" or "local"), decoded once per thread: every reply names
// the same few dozen elements, and a reply's own names are looked up here once each.
QString knownName(const xmlChar *prefix, const xmlChar *localName)
{
    struct Slot
    {
        QByteArray bytes;
        QString qualified;
    };
    static thread_local Slot cache[256];
    char key[128];
    const size_t prefixLength = prefix ? std::strlen(reinterpret_cast<const char *>(prefix)) : 0;
    const size_t localLength = std::strlen(reinterpret_cast<const char *>(localName));
    const size_t length = prefix ? prefixLength + 1 + localLength : localLength;
    if (length > sizeof(key)) {
        return prefix ? fromUtf8(prefix) + QLatin1Char(':') + fromUtf8(localName)
                      : fromUtf8(localName);
    }
    if (prefix) {
        std::memcpy(key, prefix, prefixLength);
        key[prefixLength] = ':';
        std::memcpy(key + prefixLength + 1, localName, localLength);
    } else {
        std::memcpy(key, localName, localLength);
    }
    uint hash = 2166136261u;
    for (size_t i = 0; i < length; ++i)
        hash = (hash ^ uchar(key[i])) * 16777619u;
    Slot &slot = cache[hash % (sizeof(cache) / sizeof(cache[0]))];
    if (slot.bytes.size() != int(length) || std::memcmp(slot.bytes.constData(), key, length) != 0) {
        slot.bytes = QByteArray(key, int(length));
        slot.qualified = QString::fromUtf8(slot.bytes);
    }
    return slot.qualified;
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

    // Element and attribute names live in the parser's dictionary for the whole parse, one
    // pointer per distinct name, so a qualified name is looked up once and then found by its
    // pointers (a slot taken by another name is looked up again).
    const QString &qualifiedName(const xmlChar *prefix, const xmlChar *localName)
    {
        // Names lie a few bytes apart: a multiplicative hash spreads them over the slots.
        const quint64 key = (quint64(quintptr(localName)) ^ quint64(quintptr(prefix)) * 31)
                * Q_UINT64_C(0x9E3779B97F4A7C15);
        Name &name = names[key >> 56];
        if (Q_UNLIKELY(name.localName != localName || name.prefix != prefix)) {
            name.prefix = prefix;
            name.localName = localName;
            name.qualified = knownName(prefix, localName);
        }
        return name.qualified;
    }
    // Short texts repeat ("false", "0", the indentation between elements) within a reply and
    // from reply to reply: see shortText below.
    static const QString &shortText(const xmlChar *bytes, int size);
    // Adds a piece of text to what was gathered since the last tag.
    void appendText(const xmlChar *bytes, int size);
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
    // The text since the last tag, its first `gathered` characters; libxml2 hands it over in
    // pieces (at references, and every few hundred bytes of text that is not ASCII).
    QString text;
    int gathered = 0;
    // A buffer nobody else holds, left by a text the handler did not keep: the next long text
    // is decoded into it instead of a string of its own.
    QString spare;
    bool refused = false;
};

SaxRun *runOf(void *run)
{
    return static_cast<SaxRun *>(run);
}

// Decodes UTF-8 into out, which has room for as many units as there are bytes (UTF-8 never
// takes fewer bytes than UTF-16 takes units). Returns the end of what it wrote, or null where
// the bytes are not whole, well-formed characters: libxml2 hands over no others, but should it
// ever, Qt's decoder judges them.
QChar *decodeUtf8(QChar *out, const xmlChar *bytes, const xmlChar *end)
{
    while (bytes < end) {
#ifdef __SSE2__
        // Sixteen ASCII bytes at a time, the most of any reply.
        const __m128i zero = _mm_setzero_si128();
        while (end - bytes >= 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
            if (_mm_movemask_epi8(chunk))
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(chunk, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(chunk, zero));
            bytes += 16;
            out += 16;
        }
        if (bytes == end)
            break;
#endif
        const uint lead = *bytes;
        if (lead < 0x80) {
            *out++ = QChar(ushort(lead));
            ++bytes;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0xC2 || lead > 0xF4 || end - bytes < length)
            return nullptr;
        uint code = lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            if ((bytes[i] & 0xC0) != 0x80)
                return nullptr;
            code = (code << 6) | (bytes[i] & 0x3F);
        }
        // Overlong forms, surrogates and code points past the last one are not characters.
        static const uint least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return nullptr;
        bytes += length;
        if (QChar::requiresSurrogates(code)) {
            *out++ = QChar(QChar::highSurrogate(code));
            *out++ = QChar(QChar::lowSurrogate(code));
        } else {
            *out++ = QChar(ushort(code));
        }
    }
    return out;
}

const QString &SaxRun::shortText(const xmlChar *bytes, int size)
{
    struct Slot
    {
        int size = -1;
        char bytes[shortTextBytes];
        QString text;
    };
    // The last short text of each slot, kept from parse to parse on this thread: a repeat
    // shares it, and a new text is decoded into it unless somebody kept the old one.
    static thread_local Slot cache[64];
    const uint key = uint(size) * 31 + bytes[0] * 7 + bytes[size - 1];
    Slot &slot = cache[key % (sizeof(cache) / sizeof(cache[0]))];
    if (Q_LIKELY(slot.size == size && std::memcmp(slot.bytes, bytes, size_t(size)) == 0))
        return slot.text;
    slot.size = size;
    std::memcpy(slot.bytes, bytes, size_t(size));
    if (!slot.text.isDetached() || slot.text.capacity() < size)
        slot.text = QString(size, Qt::Uninitialized);
    else
        slot.text.resize(size);
    if (const QChar *end = decodeUtf8(slot.text.data(), bytes, bytes + size))
        slot.text.resize(int(end - slot.text.constData()));
    else
        slot.text = fromUtf8(bytes, size);
    return slot.text;
}

void SaxRun::appendText(const xmlChar *bytes, int size)
{
    if (gathered == 0) {
        if (size <= shortTextBytes) {
            text = shortText(bytes, size);
            gathered = text.size();
            return;
        }
        text.swap(spare);
        if (text.capacity() < size)
            text = QString(size, Qt::Uninitialized);
    }
    if (text.size() < gathered + size)
        text.resize(gathered + size);
    QChar *const begin = text.data();
    if (const QChar *end = decodeUtf8(begin + gathered, bytes, bytes + size)) {
        gathered = int(end - begin);
    } else {
        text.resize(gathered);
        text += fromUtf8(bytes, size);
        gathered = text.size();
    }
}

bool SaxRun::flushText()
{
    if (gathered == 0)
        return true;
    if (text.size() != gathered)
        text.resize(gathered);
    const bool accepted = handler.characters(text);
    gathered = 0;
    // A text that only this parse holds is the next buffer; one the handler kept, or a short
    // text shared with its slot, stays theirs.
    if (text.isDetached())
        spare.swap(text);
    text = QString();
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
    runOf(run)->appendText(text, length);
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
