// How fast the stand-in answers a page of the home timeline over loopback. One iteration is one
// signed request through QNetworkAccessManager, signing and reading the reply included, so the
// figures are an upper bound for the service side. median_ms is the goal's measure.

#include "standinclient.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

void pageOf(benchmark::State &state, const QString &path, const StandinClient::Items &items)
{
    StandinProcess standin;
    if (!standin.start()) {
        state.SkipWithError(qPrintable(standin.errorText()));
        return;
    }
    StandinClient client(standin.baseUrl());
    if (!client.login(QStringLiteral("wei"), QStringLiteral("wei2010"))) {
        state.SkipWithError("the demo login failed");
        return;
    }
    client.get(path, items); // opens the connection

    std::vector<double> milliseconds;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const StandinReply reply = client.get(path, items);
        milliseconds.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (reply.status != 200) {
            state.SkipWithError("the page was not answered");
            break;
        }
        state.SetBytesProcessed(state.bytes_processed() + reply.body.size());
    }
    if (milliseconds.empty())
        return;
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
}

void BM_StandinHomeTimelinePage(benchmark::State &state)
{
    pageOf(state, QStringLiteral("/statuses/friends_timeline.xml"),
           {{"count", "0"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}});
}
BENCHMARK(BM_StandinHomeTimelinePage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StandinCommentsPage(benchmark::State &state)
{
    pageOf(state, QStringLiteral("/statuses/comments_to_me.xml"),
           {{"count", "20"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}});
}
BENCHMARK(BM_StandinCommentsPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
