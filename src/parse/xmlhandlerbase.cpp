/*
 * Runs the SAX callbacks shared by every reply handler: each tag is counted for depth and passed
 * to the handler's hooks, text is gathered into currentText, and errors and entity declarations
 * stop the parse.
 */
#include "xmlhandlerbase.h"

bool XmlHandlerBase::startElement(const QString &, const QString &, const QString &qName,
                                  const QXmlAttributes &attributes)
{
    // The check comes before the hook, so the 257th nested element is refused before any handler
    // sees it.
    if (++depth > maxDepth)
        return false;
    elementStarted(qName, attributes);
    // Cleared after the hook, so elementStarted can still read the text gathered before this tag.
    currentText = QString();
    return true;
}

bool XmlHandlerBase::endElement(const QString &, const QString &, const QString &qName)
{
    --depth;
    elementEnded(qName);
    return true;
}

bool XmlHandlerBase::characters(const QString &text)
{
    // Appended, because the reader may deliver one element's text in several pieces.
    currentText += text;
    return true;
}

bool XmlHandlerBase::fatalError(const QXmlParseException &)
{
    return false;
}

bool XmlHandlerBase::internalEntityDecl(const QString &, const QString &)
{
    return false;
}

bool XmlHandlerBase::externalEntityDecl(const QString &, const QString &, const QString &)
{
    return false;
}

void XmlHandlerBase::elementStarted(QStringView, const QXmlAttributes &)
{
}

bool XmlReplyHandler::applyErrorRules(QStringView qName)
{
    if (qName == QLatin1String("error_code")) {
        errorCodeValue = number(currentText);
        return true;
    }
    if (qName == QLatin1String("error")) {
        // This works only when error_code comes before error. The text "12345 ..." then gives
        // 12345, and text that is not a number gives 0.
        if (errorCodeValue == 400)
            errorCodeValue = number(currentText.left(5));
        return true;
    }
    return false;
}
