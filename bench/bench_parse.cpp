// Reply parsing: our handlers against a bare SAX pass over the same bytes, which measures
// what the reader alone costs.

#include "statushandlers.h"
#include "testdata.h"
#include "xmlparse.h"

#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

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

const QByteArray &document(int which)
{
    static const QByteArray documents[] = {
        readTestData("parse/friends_timeline.xml"),
        readTestData("parse/comments_50.xml"),
        largeTimeline(10 * 1024 * 1024),
    };
    return documents[which];
}

enum Document { Timeline, Comments, LargeTimeline };

void reportSize(benchmark::State &state, const QByteArray &doc)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * doc.size());
    state.SetLabel(std::to_string(doc.size() / 1024) + " KiB");
}

// The reader with a handler that does nothing, set up as the runner sets it up.
void BM_BareReader(benchmark::State &state)
{
    const QByteArray &doc = document(int(state.range(0)));
    for (auto _ : state) {
        QXmlDefaultHandler handler;
        if (!parseXmlReply(handler, doc))
            state.SkipWithError("parse failed");
    }
    reportSize(state, doc);
}

template <typename Handler, typename Item>
void BM_Handler(benchmark::State &state)
{
    const QByteArray &doc = document(int(state.range(0)));
    for (auto _ : state) {
        QList<Item *> records;
        Handler handler(&records);
        if (runXmlHandler(handler, doc) != 200)
            state.SkipWithError("parse failed");
        qDeleteAll(records);
    }
    reportSize(state, doc);
}

} // namespace

BENCHMARK(BM_BareReader)->Arg(Timeline)->Arg(Comments)->Arg(LargeTimeline)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Handler, XmlHandlerFriendMessage, FriendsTimelineItem)
        ->Arg(Timeline)->Arg(LargeTimeline)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_Handler, XmlHandlerCommentsToMe, CommentsItem)
        ->Arg(Comments)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
