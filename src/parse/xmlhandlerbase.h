#ifndef XMLHANDLERBASE_H
#define XMLHANDLERBASE_H

#include <QList>
#include <QString>
#include <QXmlDefaultHandler>

#include <memory>

#include "kelotuvomodelcommon.h"

// Base of every reply handler. It keeps the character data seen since the most recent start tag
// and hands each tag, by qualified name, to the handler's own rules; any parse error stops the
// parse. It also stops on what no reply of the service contains and what would make the reader
// run away: entity declarations (a few hundred bytes of them expand into gigabytes) and nesting
// deeper than maxDepth (the reader descends recursively and would overflow its stack).
// A handler serves one parse. It fills the result target given to its constructor (a list, or
// one record), which must exist for the parse and is never owned by the handler.
class XmlHandlerBase : public QXmlDefaultHandler
{
public:
    static constexpr int maxDepth = 256;

    bool startElement(const QString &namespaceURI, const QString &localName,
                      const QString &qName, const QXmlAttributes &attributes) final;
    bool endElement(const QString &namespaceURI, const QString &localName,
                    const QString &qName) final;
    bool characters(const QString &text) final;
    bool fatalError(const QXmlParseException &exception) final;
    bool internalEntityDecl(const QString &name, const QString &value) final;
    bool externalEntityDecl(const QString &name, const QString &publicId,
                            const QString &systemId) final;

protected:
    // Called at a start tag before currentText is cleared, with the element's qualified name
    // (prefix included, as in "georss:point").
    virtual void elementStarted(QStringView qName, const QXmlAttributes &attributes);
    // Called at an end tag with the element's text in currentText.
    virtual void elementEnded(QStringView qName) = 0;

    QString currentText;

private:
    int depth = 0;
};

// Base of the handlers that report a result code: 200 unless the reply is one of the service's
// error documents.
class XmlReplyHandler : public XmlHandlerBase
{
public:
    int errorCode() const { return errorCodeValue; }
    QString errorString() const override { return errorStr; }

protected:
    // The error document carries error_code (an HTTP-like status) and error (a text that, for
    // the status 400, begins with the service's five-digit detail code). The code becomes the
    // detail code for 400 and the status otherwise. Returns true when qName is one of the two.
    bool applyErrorRules(QStringView qName);

    // Plain base-10 value of a text; 0 when it is not a number.
    static int number(const QString &text) { return text.toInt(); }

    QString errorStr;
    int errorCodeValue = KeloNoError;
};

// Base of the handlers that fill a list with one record per record element. The record under
// construction belongs to the handler until it is appended; one whose end tag never came is
// freed with the handler. Records are created without a parent; the list and the records in it
// belong to the caller.
template <typename Item>
class XmlListHandler : public XmlReplyHandler
{
public:
    explicit XmlListHandler(QList<Item *> *list) : list(list) {}

    // A new, empty record of the list's kind; the caller owns it.
    virtual Item *createChildItem() const { return new Item; }

protected:
    void beginItem() { item.reset(createChildItem()); }
    void appendItem()
    {
        if (item)
            list->append(item.release());
    }
    // Stores currentText into a field of the record under construction, if there is one.
    void store(QString Item::*field)
    {
        if (item)
            item.get()->*field = currentText;
    }

    QList<Item *> *list;
    std::unique_ptr<Item> item;
};

#endif
