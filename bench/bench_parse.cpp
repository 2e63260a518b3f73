// Reply parsing: our handlers against a bare SAX pass over the same bytes, which measures
// what the reader alone costs, and against libxml2's SAX parser with callbacks that do nothing,
// which measures what the reader and the handlers add to libxml2. Each parse is one out-of-line
// function call (*ParseOnce*), so that scripts/bench parse-instructions can count the
// instructions of one parse with callgrind.

#include "standinclient.h"
#include "statushandlers.h"
#include "testdata.h"
#include "xmlparse.h"

#include <QCoreApplication>
#include <QXmlDefaultHandler>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <benchmark/benchmark.h>

namespace {

// A list of posts of at least minimumSize bytes, made of copies of the timeline's posts.
QByteArray largeTimeline(int minimumSize)
{
    const QByteArray timeline = readTestData("parse/friends_timeline.xml");
    const int from = timeline.indexOf("<status>");
    const QByteArray posts = timeline.mid(from, timeline.lastIndexOf("</statuses>") - from);
    QByteArray doc = "<statuses>";
    while (doc.size() < minimumSize)
        doc += posts;
    return doc + "</statuses>";
}

// The home timeline's newest 20 posts as the stand-in service sends them (without the
// indentation of the test files).
QByteArray standinTimeline()
{
    StandinProcess standin;
    if (!standin.start())
        qFatal("the stand-in did not start: %s", qPrintable(standin.errorText()));
    StandinClient client(standin.baseUrl());
    if (!client.login("anna", "anna2010"))
        qFatal("the demo user could not log in");
    const StandinReply page = client.get("/statuses/friends_timeline.xml",
                                         {{"count", "20"}, {"page", "1"}});
    if (page.status != 200)
        qFatal("the stand-in answered %d", page.status);
    return page.body;
}

const QByteArray &document(int which)
{
    static const QByteArray documents[] = {
        readTestData("parse/friends_timeline.xml"),
        readTestData("parse/comments_50.xml"),
        largeTimeline(10 * 1024 * 1024),
        standinTimeline(),
    };
    return documents[which];
}

enum Document { Timeline, Comments, LargeTimeline, StandinTimeline };

void reportSize(benchmark::State &state, const QByteArray &doc)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
    state.SetLabel(std::to_string(doc.size()) + " bytes");
}

// libxml2's parser over doc, set up as the reader adapter sets it up, with callbacks that do
// nothing.
Q_NEVER_INLINE bool bareLibXmlParseOnce(const QByteArray &doc)
{
    static const bool initialized = (xmlInitParser(), true);
    Q_UNUSED(initialized);
    xmlSAXHandler sax = {};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void *, const xmlChar *, const xmlChar *, const xmlChar *, int,
                            const xmlChar **, int, int, const xmlChar **) {};
    sax.endElementNs = [](void *, const xmlChar *, const xmlChar *, const xmlChar *) {};
    sax.characters = [](void *, const xmlChar *, int) {};
    sax.cdataBlock = sax.characters;
    sax.serror = [](void *, xmlErrorPtr) {};
    xmlParserCtxtPtr parser = xmlCreateMemoryParserCtxt(doc.constData(), doc.size());
    xmlFree(parser->sax);
    parser->sax = &sax;
    xmlCtxtUseOptions(parser, XML_PARSE_NONET);
    xmlParseDocument(parser);
    const bool complete = parser->wellFormed;
    parser->sax = nullptr;
    xmlFreeParserCtxt(parser);
    return complete;
}

// The reader with a handler that does nothing, set up as the runner sets it up.
Q_NEVER_INLINE bool bareReaderParseOnce(const QByteArray &doc)
{
    QXmlDefaultHandler handler;
    return parseXmlReply(handler, doc);
}

template <typename Handler, typename Item>
Q_NEVER_INLINE int handlerParseOnce(const QByteArray &doc)
{
    QList<Item *> records;
    Handler handler(&records);
    const int code = runXmlHandler(handler, doc);
    qDeleteAll(records);
    return code;
}

void BM_BareLibXml(benchmark::State &state)
{
    const QByteArray &doc = document(int(state.range(0)));
    for (auto _ : state) {
        if (!bareLibXmlParseOnce(doc))
            state.SkipWithError("parse failed");
    }
    reportSize(state, doc);
}

void BM_BareReader(benchmark::State &state)
{
    const QByteArray &doc = document(int(state.range(0)));
    for (auto _ : state) {
        if (!bareReaderParseOnce(doc))
            state.SkipWithError("parse failed");
    }
    reportSize(state, doc);
}

template <typename Handler, typename Item>
void BM_Handler(benchmark::State &state)
{
    const QByteArray &doc = document(int(state.range(0)));
    for (auto _ : state) {
        if (handlerParseOnce<Handler, Item>(doc) != 200)
            state.SkipWithError("parse failed");
    }
    reportSize(state, doc);
}

} // namespace

BENCHMARK(BM_BareLibXml)->Arg(Timeline)->Arg(Comments)->Arg(LargeTimeline)->Arg(StandinTimeline)
        ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareReader)->Arg(Timeline)->Arg(Comments)->Arg(LargeTimeline)->Arg(StandinTimeline)
        ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Handler, XmlHandlerFriendMessage, FriendsTimelineItem)
        ->Arg(Timeline)->Arg(LargeTimeline)->Arg(StandinTimeline)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Handler, XmlHandlerCommentsToMe, CommentsItem)
        ->Arg(Comments)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // The stand-in's reply is fetched through Qt Network.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
