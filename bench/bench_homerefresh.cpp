// A refresh of the home timeline from end to end against the stand-in on loopback (the page
// and its counts, from getKeloContentFromModel(0) to getFriendsTimeLineResult(200)), beside
// two plain signed HTTP GETs of the same two replies. One refresh and one pair of GETs are each
// one out-of-line function call (*Once*), so that scripts/bench parse-instructions can count the
// client's instructions for one of them with callgrind.
#include "kelotuvofstpagemodel.h"
#include "kelotuvomodel.h"
#include "liststore.h"
#include "standinclient.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct World {
    StandinProcess standin;
    std::unique_ptr<KeloTuvoFstPageModel> model;
    std::unique_ptr<StandinClient> plain;
};

std::unique_ptr<World> theWorld;

World *world()
{
    if (!theWorld) {
        theWorld = std::make_unique<World>();
        World *created = theWorld.get();
        if (!created->standin.start())
            qFatal("the stand-in did not start: %s", qPrintable(created->standin.errorText()));
        qputenv("KELOTUVO_API_BASE", created->standin.baseUrl().toString().toUtf8());

        KeloTuvoModel *facade = KeloTuvoModel::GetInstance();
        QSignalSpy loggedIn(facade, &KeloTuvoModel::finishedUserLogin);
        facade->keloTuvoModelLogin("anna", "anna2010");
        if (!loggedIn.wait(10000) || loggedIn.first().first().toInt() != 200)
            qFatal("the demo user could not log in");
        ListStore::GetInstance()->createConnection("QSQLITE", "KeloTuvoClient.db");
        created->model = std::make_unique<KeloTuvoFstPageModel>(facade, ListStore::GetInstance());

        created->plain = std::make_unique<StandinClient>(created->standin.baseUrl());
        created->plain->login("anna", "anna2010");
    }
    return theWorld.get();
}

// Refreshes and waits for the result, which the loop receives in code.
Q_NEVER_INLINE void refreshOnce(KeloTuvoFstPageModel *model, QEventLoop &loop)
{
    model->getKeloContentFromModel(KeloTuvoFstPageModel::ERefresh);
    loop.exec();
}

void BM_HomeRefreshEndToEnd(benchmark::State &state)
{
    World *w = world();
    QEventLoop loop;
    int code = 0;
    QObject::connect(w->model.get(), &KeloTuvoFstPageModel::getFriendsTimeLineResult, &loop,
                     [&](int result) {
                         if (result != -1) {
                             code = result;
                             loop.quit();
                         }
                     });
    for (auto _ : state) {
        refreshOnce(w->model.get(), loop);
        if (code != 200)
            state.SkipWithError("the refresh failed");
    }
}

const StandinClient::Items pageItems{{"count", "20"}, {"page", "1"}, {"max_id", "0"}, {"since_id", "0"}};

// The ids of the newest page, comma-separated, as the counts request names them.
QString newestPageIds(StandinClient &client)
{
    const StandinReply page = client.get("/statuses/friends_timeline.xml", pageItems);
    StandinNode root;
    if (page.status != 200 || !StandinNode::parse(page.body, &root))
        return QString();
    QStringList ids;
    for (const StandinNode *status : root.all("status"))
        ids << status->value("id");
    return ids.join(',');
}

Q_NEVER_INLINE bool twoGetsOnce(StandinClient &client, const QString &ids)
{
    const StandinReply page = client.get("/statuses/friends_timeline.xml", pageItems);
    const StandinReply counts = client.get("/statuses/counts.xml", {{"ids", ids}});
    return page.status == 200 && counts.status == 200;
}

void BM_TwoPlainGets(benchmark::State &state)
{
    World *w = world();
    const QString ids = newestPageIds(*w->plain);
    if (ids.isEmpty())
        state.SkipWithError("the newest page had no posts");
    for (auto _ : state) {
        if (!twoGetsOnce(*w->plain, ids))
            state.SkipWithError("a plain request failed");
    }
}

} // namespace

BENCHMARK(BM_HomeRefreshEndToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoPlainGets)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theWorld.reset(); // stops the stand-in
    return 0;
}
