/*
 * Tests parseXmlReply, which feeds a reply's bytes to a QXmlDefaultHandler-style handler, and
 * runXmlHandler, which runs one of the app's status handlers over a reply and returns a code. A
 * recording handler turns every callback into a line of text, so a whole parse can be compared
 * with an expected list. Other tests check that a callback returning false ends the parse, and
 * that texts a handler keeps survive later parses. They also check that malformed or hostile
 * replies give -1 while sound ones give 200, and that a geotag point is read whether or not its
 * prefix is declared.
 */
#include "statushandlers.h"
#include "xmlparse.h"

#include <QtTest>

namespace {

// Writes down every callback the reader makes, the way the handlers receive them: element
// names with namespace URI and local name, attributes, the text of each run of characters
// joined into one piece, and whether a fatal error or an entity declaration was reported.
class RecordingHandler : public QXmlDefaultHandler
{
public:
    // refuseAt names the qualified element name whose start callback returns false.
    explicit RecordingHandler(const QString &refuseAt = QString()) : refuseAt(refuseAt) {}

    bool startElement(const QString &namespaceURI, const QString &localName,
                      const QString &qName, const QXmlAttributes &attributes) override
    {
        // Flushes any gathered text first, so the chunks before an element appear as one event
        // ahead of it.
        endText();
        // Writes each name as URI|local|qualified. The expected lists show the reader passes an
        // empty URI and local name, leaving only the qualified name.
        QString event = QLatin1Char('<') + namespaceURI + QLatin1Char('|') + localName
                + QLatin1Char('|') + qName;
        for (int i = 0; i < attributes.count(); ++i)
            event += QLatin1Char(' ') + attributes.uri(i) + QLatin1Char('|') + attributes.localName(i)
                    + QLatin1Char('|') + attributes.qName(i) + QLatin1Char('=') + attributes.value(i);
        events << event;
        // Returning false here is what makes refusalStopsTheParse's reader stop.
        return qName != refuseAt;
    }
    bool endElement(const QString &namespaceURI, const QString &localName,
                    const QString &qName) override
    {
        endText();
        events << QLatin1String("</") + namespaceURI + QLatin1Char('|') + localName
                        + QLatin1Char('|') + qName;
        return true;
    }
    bool characters(const QString &chunk) override
    {
        // Chunks are only gathered here. Joining them makes the expected lists independent of how
        // the reader splits a run of text.
        text += chunk;
        return true;
    }
    bool fatalError(const QXmlParseException &) override
    {
        // Text read before the error is still reported ahead of the fatal event.
        endText();
        events << QStringLiteral("fatal");
        return false;
    }
    bool internalEntityDecl(const QString &name, const QString &) override
    {
        // Entity declarations are recorded so the document-type row can show that none reach the
        // handler.
        events << QLatin1String("entity ") + name;
        return true;
    }
    bool externalEntityDecl(const QString &name, const QString &, const QString &) override
    {
        events << QLatin1String("entity ") + name;
        return true;
    }
    QString errorString() const override { return QStringLiteral("refused"); }

    QStringList events;

private:
    void endText()
    {
        if (!text.isEmpty())
            events << QLatin1String("text ") + text;
        text.clear();
    }

    QString refuseAt;
    QString text;
};

// Builds UTF-16 bytes in the machine's own byte order, led by a byte order mark so the reader can
// tell which order it is.
QByteArray utf16(const QString &text)
{
    const QString withMark = QChar(QChar::ByteOrderMark) + text;
    return QByteArray(reinterpret_cast<const char *>(withMark.utf16()), withMark.size() * 2);
}

// Nests depth elements in all: one statuses root around depth-1 status elements. For example,
// nested(3) gives <statuses><status><status></status></status></statuses>.
QByteArray nested(int depth)
{
    return "<statuses>" + QByteArray("<status>").repeated(depth - 1)
            + QByteArray("</status>").repeated(depth - 1) + "</statuses>";
}

} // namespace

class TestXmlReader : public QObject
{
    Q_OBJECT

private slots:
    void events_data();
    void events();
    void refusalStopsTheParse();
    void keptTextsStayAsTheyWere();
    void hostileInputs_data();
    void hostileInputs();
    void prefixedPointIsRead_data();
    void prefixedPointIsRead();
};

void TestXmlReader::events_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("events");

    // Prefixed names pass through whole, even with the undeclared prefixes x and z. Namespace
    // declarations arrive as ordinary attributes, and xmlns is listed before z:w, the reverse of
    // the order in the source.
    QTest::newRow("prefixed names keep their prefix, declarations are attributes")
            << QByteArray("<statuses xmlns:georss=\"http://www.georss.org/georss\">"
                          "<georss:point>1 2</georss:point><x:y z:w=\"1\" xmlns=\"urn:d\">t</x:y>"
                          "</statuses>")
            << QStringList{"<||statuses ||xmlns:georss=http://www.georss.org/georss",
                           "<||georss:point", "text 1 2", "</||georss:point",
                           "<||x:y ||xmlns=urn:d ||z:w=1", "text t", "</||x:y", "</||statuses"};
    // References are resolved in text and in attributes. &amp;#38; is resolved only once, leaving
    // a literal &#38;, and CR LF in text becomes LF.
    QTest::newRow("references in text and attributes")
            << QByteArray("<s r=\"a&amp;b&#38;c&lt;&#x263A;&amp;#38;\" q='x'>x &amp;&#65;&#x263A;y\r\nz</s>")
            << QStringList{QString::fromUtf8("<||s ||r=a&b&c<\u263A&#38; ||q=x"),
                           QString::fromUtf8("text x &A\u263Ay\nz"), "</||s"};
    // The tab and the newline inside the attribute value each become a space.
    QTest::newRow("attribute whitespace normalised")
            << QByteArray("<s a=\"1\t2\n3\"/>") << QStringList{"<||s ||a=1 2 3", "</||s"};
    // Runs of whitespace between elements are reported as text, not dropped.
    QTest::newRow("whitespace between elements is text")
            << QByteArray("<s>\n  <t>1</t>\n</s>")
            << QStringList{"<||s", "text \n  ", "<||t", "text 1", "</||t", "text \n", "</||s"};
    // CDATA content is passed through verbatim, &amp; included, and joins the text on either side.
    // The comment and both processing instructions produce no events.
    QTest::newRow("CDATA is text, comments and instructions are not")
            << QByteArray("<?pi x?><s><?p y?>a<![CDATA[<b>&amp;]]><!-- c -->c</s>")
            << QStringList{"<||s", "text a<b>&amp;c", "</||s"};
    QTest::newRow("byte order mark")
            << QByteArray("\xef\xbb\xbf<s>bom</s>") << QStringList{"<||s", "text bom", "</||s"};
    // With no declaration, the byte order mark alone tells the reader the input is UTF-16.
    QTest::newRow("UTF-16") << utf16(QString::fromUtf8("<s>\u4F60\u597D</s>"))
                            << QStringList{"<||s", QString::fromUtf8("text \u4F60\u597D"), "</||s"};
    // The declared encoding decides how the bytes are read, and here gives the same two characters
    // as the UTF-16 row.
    QTest::newRow("GB2312 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"GB2312\"?><s>\xc4\xe3\xba\xc3</s>")
            << QStringList{"<||s", QString::fromUtf8("text \u4F60\u597D"), "</||s"};
    QTest::newRow("ISO-8859-1 declared")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><s>\xe9</s>")
            << QStringList{"<||s", QString::fromUtf8("text \u00E9"), "</||s"};
    // Two-, three- and four-byte sequences, up to U+10FFFF and down to U+0080, must decode
    // correctly next to a reference.
    QTest::newRow("characters of every UTF-8 length, around references")
            << QByteArray("<s>\xc3\xa9\xe4\xbd\xa0\xf0\x9f\x98\x80&amp;\xf4\x8f\xbf\xbfz<t>\xc2\x80</t></s>")
            << QStringList{"<||s",
                           "text " + QString::fromUtf8("\u00E9\u4F60") + QString::fromUcs4(U"\U0001F600")
                                   + "&" + QString::fromUcs4(U"\U0010FFFF") + "z",
                           "<||t", QString::fromUtf8("text \u0080"), "</||t", "</||s"};
    // Runs of 21 ASCII bytes, each followed by a two-byte character, repeated 300 times: 6600
    // characters that must come through whole as one text.
    QTest::newRow("long ASCII runs broken by other characters")
            << "<s>" + QByteArray("abcdefghijklmnopqrstu\xc3\xa9").repeated(300) + "</s>"
            << QStringList{"<||s", "text " + QString::fromUtf8("abcdefghijklmnopqrstu\u00E9").repeated(300),
                           "</||s"};
    // 5000 repetitions of a three-byte character and a space: 15000 bytes in, 10000 characters
    // out.
    QTest::newRow("a long text with non-ASCII characters")
            << "<s>" + QByteArray("\xe6\x9e\x97 ").repeated(5000) + "</s>"
            << QStringList{"<||s", "text " + QString::fromUtf8("\u6797 ").repeated(5000), "</||s"};
    // Events up to the cut are delivered, then the error. The expected list has no text for c, so
    // the reader does not deliver it before the error.
    QTest::newRow("cut off: fatal error after what was read")
            << QByteArray("<s><t>ab</t><u>c")
            << QStringList{"<||s", "<||t", "text ab", "</||t", "<||u", "fatal"};
    // A DOCTYPE gets the document refused before any callback. Neither the root nor the declared
    // entity reaches the handler, and the parse counts as incomplete.
    QTest::newRow("document type: nothing of it is read, nothing reported")
            << QByteArray("<!DOCTYPE s [<!ENTITY e \"x\">]><s>&e;</s>") << QStringList{};
}

void TestXmlReader::events()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, events);
    RecordingHandler handler;
    const bool complete = parseXmlReply(handler, document);
    QCOMPARE(handler.events, events);
    // The parse counts as complete exactly when some event was recorded and none of them was
    // fatal.
    QCOMPARE(complete, !events.isEmpty() && !events.contains("fatal"));
}

// A callback that refuses ends the parse at once, with the handler's own error string.
void TestXmlReader::refusalStopsTheParse()
{
    // Refuses at the start of b. Element a and its text come through, b's start is recorded, then
    // the error follows, and c is never reached.
    RecordingHandler handler(QStringLiteral("b"));
    QVERIFY(!parseXmlReply(handler, "<s><a>1</a><b>2</b><c>3</c></s>"));
    QCOMPARE(handler.events,
             (QStringList{"<||s", "<||a", "text 1", "</||a", "<||b", "fatal"}));
}

// The reader keeps texts and names from parse to parse and reuses their buffers; a handler
// that keeps what it was given must find it unchanged after later parses.
class KeepingHandler : public QXmlDefaultHandler
{
public:
    bool characters(const QString &chunk) override
    {
        texts.append(chunk);
        return true;
    }
    QStringList texts;
};

void TestXmlReader::keptTextsStayAsTheyWere()
{
    // Builds 300 n elements numbered from first+299 down to first, each holding its number
    // followed by tail.
    const auto document = [](int first, const QString &tail) {
        QString xml = "<s>";
        for (int i = first + 299; i >= first; --i) // shorter texts after longer ones
            xml += QString("<n>%1%2</n>").arg(i).arg(tail);
        return xml + "</s>";
    };
    const auto expected = [](int first, const QString &tail) {
        QStringList texts;
        for (int i = first + 299; i >= first; --i)
            texts.append(QString::number(i) + tail);
        return texts;
    };
    KeepingHandler kept;
    // The numbers 1000 to 1299 all have four digits. The later parses put shorter texts, then
    // longer ones, in the same positions, before kept is checked.
    QVERIFY(parseXmlReply(kept, document(1000, "").toUtf8()));
    // Other short texts in the same places, then long ones, then non-ASCII ones.
    for (const QString &tail : {QString(), QString(40, 'x'), QString::fromUtf8("\u6797")}) {
        KeepingHandler later;
        QVERIFY(parseXmlReply(later, document(0, tail).toUtf8()));
        QCOMPARE(later.texts, expected(0, tail));
    }
    // Any overwrite by the later parses would show up here.
    QCOMPARE(kept.texts, expected(1000, ""));
}

void TestXmlReader::hostileInputs_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("code");

    // Every document type declaration, local or remote, with or without entities, is refused.
    QTest::newRow("external DTD")
            << QByteArray("<!DOCTYPE statuses SYSTEM \"file:///etc/passwd\"><statuses/>") << -1;
    QTest::newRow("external DTD over the network")
            << QByteArray("<!DOCTYPE statuses PUBLIC \"-//x//y\" \"http://127.0.0.1:9/d.dtd\">"
                          "<statuses/>") << -1;
    QTest::newRow("external entity")
            << QByteArray("<!DOCTYPE statuses [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                          "<statuses><status><text>&e;</text></status></statuses>") << -1;
    QTest::newRow("billion laughs")
            << QByteArray("<!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;"
                          "&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><s>&c;</s>")
            << -1;
    // Depth 256 counts the root: 255 status elements inside statuses is the deepest accepted, and
    // one more level is refused.
    QTest::newRow("depth 256") << nested(256) << 200;
    QTest::newRow("depth 257") << nested(257) << -1;
    QTest::newRow("depth 100000") << nested(100000) << -1;
    // Only the predefined entities are known, so nbsp is an error in text and in attributes alike.
    QTest::newRow("undefined entity in text")
            << QByteArray("<statuses><status><text>a&nbsp;b</text></status></statuses>") << -1;
    QTest::newRow("undefined entity in an attribute")
            << QByteArray("<statuses a=\"&nbsp;\"/>") << -1;
    QTest::newRow("truncated") << QByteArray("<statuses><status><text>ab") << -1;
    // Invalid UTF-8 bytes, a sequence cut short, a control character, and references to character
    // 0 or to a surrogate are each refused.
    QTest::newRow("bytes that are not UTF-8")
            << QByteArray("<statuses><status><text>a\xff\xfe b</text></status></statuses>") << -1;
    QTest::newRow("a cut UTF-8 sequence")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><statuses>\xe6\x9e</statuses>")
            << -1;
    QTest::newRow("control character")
            << QByteArray("<statuses><status><text>\x01</text></status></statuses>") << -1;
    QTest::newRow("reference to character 0") << QByteArray("<statuses>&#0;</statuses>") << -1;
    QTest::newRow("reference to a surrogate") << QByteArray("<statuses>&#xD800;</statuses>") << -1;
    // Well-formedness errors such as a repeated attribute or content after the root end the parse
    // with -1.
    QTest::newRow("duplicate attribute") << QByteArray("<statuses a=\"1\" a=\"2\"/>") << -1;
    QTest::newRow("text after the root") << QByteArray("<statuses/>junk") << -1;
    // Undeclared prefixes, even a name with two colons, are accepted because names are taken as
    // written.
    QTest::newRow("undeclared prefix") << QByteArray("<statuses><a:b/><c:d:e/></statuses>") << 200;
    QTest::newRow("unknown encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-none\"?><statuses/>") << -1;
    // The explicit length keeps the embedded zero byte in the document.
    QTest::newRow("bytes the declared encoding cannot decode")
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-7\"?><statuses>\x0f\0</statuses>", 61)
            << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

// Each hostile reply through the handler of the home timeline: refused (-1) without reading
// beyond the document, or read when it is sound.
void TestXmlReader::hostileInputs()
{
    QFETCH(QByteArray, document);
    // Any posts the handler appends are freed after the check, whatever code it returned.
    QList<FriendsTimelineItem *> posts;
    XmlHandlerFriendMessage handler(&posts);
    // Compares the result with the code column of the current row.
    QTEST(runXmlHandler(handler, document), "code");
    qDeleteAll(posts);
}

void TestXmlReader::prefixedPointIsRead_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::newRow("declared prefix") << QByteArray(" xmlns:georss=\"http://www.georss.org/georss\"");
    // The point must be read both with and without an xmlns declaration for its prefix.
    QTest::newRow("undeclared prefix") << QByteArray();
}

void TestXmlReader::prefixedPointIsRead()
{
    QFETCH(QByteArray, declaration);
    StatusShowItem post;
    XmlHandlerStatusShow handler(&post);
    // The point sits under geo as georss:point, with latitude before longitude and a space between
    // them.
    QCOMPARE(runXmlHandler(handler, "<status" + declaration + "><id>5</id><geo>"
                                    "<georss:point>39.9 116.4</georss:point></geo></status>"),
             200);
    // hasMap is set once a point has been read.
    QVERIFY(post.hasMap);
    QCOMPARE(post.latitude, 39.9f);
    QCOMPARE(post.longitude, 116.4f);
}

QTEST_GUILESS_MAIN(TestXmlReader)
#include "tst_xmlreader.moc"
