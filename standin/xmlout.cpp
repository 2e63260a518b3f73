/*
 * Builds one XML document in a byte array by appending: the constructor writes the declaration,
 * open, close and empty write tags, and text, number and flag wrap one value in an element. Every
 * QString goes through escaped, which turns it into UTF-8, replaces markup characters by entities
 * and drops control characters. Nothing checks nesting, so each open needs its close in reverse
 * order.
 */
#include "xmlout.h"

XmlOut::XmlOut()
{
    // Room for 16 KiB up front spares repeated growth while a document is appended piece by piece.
    m_out.reserve(16 * 1024);
    m_out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

void XmlOut::open(const char *name)
{
    m_out += '<';
    m_out += name;
    m_out += '>';
}

void XmlOut::openWithAttribute(const char *name, const char *attribute, const QString &value)
{
    m_out += '<';
    m_out += name;
    m_out += ' ';
    m_out += attribute;
    m_out += "=\"";
    escaped(value);
    m_out += "\">";
}

void XmlOut::close(const char *name)
{
    m_out += "</";
    m_out += name;
    m_out += '>';
}

void XmlOut::text(const char *name, const QString &value)
{
    open(name);
    escaped(value);
    close(name);
}

void XmlOut::characters(const QString &value)
{
    escaped(value);
}

void XmlOut::number(const char *name, qint64 value)
{
    open(name);
    m_out += QByteArray::number(value);
    close(name);
}

void XmlOut::flag(const char *name, bool value)
{
    open(name);
    m_out += value ? "true" : "false";
    close(name);
}

void XmlOut::empty(const char *name)
{
    m_out += '<';
    m_out += name;
    m_out += "/>";
}

void XmlOut::escaped(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const char *const end = utf8.constEnd();
    const char *run = utf8.constBegin();
    // Runs of bytes that stand for themselves go out whole; only the bytes between them are
    // replaced (markup characters) or dropped (control characters).
    for (const char *at = run; at != end; ++at) {
        const char ch = *at;
        const char *replacement = nullptr;
        switch (ch) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '"':
            replacement = "&quot;";
            break;
        default:
            // Bytes from 0x20 up, including every byte of a multi-byte UTF-8 sequence, stay in the
            // run; for "a<b" the loop appends "a", then "&lt;", and the run starts again at "b".
            if (static_cast<unsigned char>(ch) >= 0x20 || ch == '\t' || ch == '\n' || ch == '\r')
                continue;
        }
        m_out.append(run, int(at - run));
        if (replacement)
            m_out += replacement;
        run = at + 1;
    }
    // The bytes after the last replaced or dropped one, or the whole text when none was.
    m_out.append(run, int(end - run));
}
