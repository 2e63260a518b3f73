#ifndef XMLOUT_H
#define XMLOUT_H

#include <QByteArray>
#include <QString>

// Builds one UTF-8 XML document by appending: elements, escaped texts, numbers and flags.
// Characters that XML 1.0 cannot carry are dropped, so that every document is well-formed
// whatever users wrote.
class XmlOut
{
public:
    XmlOut();

    void open(const char *name);
    void openWithAttribute(const char *name, const char *attribute, const QString &value);
    void close(const char *name);
    void text(const char *name, const QString &value);
    // The escaped text alone, inside the element opened last.
    void characters(const QString &value);
    void number(const char *name, qint64 value);
    void flag(const char *name, bool value);
    void empty(const char *name);

    const QByteArray &document() const { return m_out; }

private:
    void escaped(const QString &value);

    QByteArray m_out;
};

#endif
