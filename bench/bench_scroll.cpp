// The home page on screen: the real pages with 50 posts from the stand-in (avatars and
// pictures included), flicked from the top to the bottom and back by synthesised touches.
// Frame intervals come from the window's frameSwapped signal and are counted only while a
// flick moves the list. Reported in milliseconds: median, 95th and 99th percentile, longest.
// Beside them, per frame, the processor time of the GUI thread (work_*) and the time it was
// ready to run but waited for a processor (queued_*, from the scheduler's own count); own_* are
// the intervals less that wait, the frames as an idle machine would show them. On a machine
// shared with other work, the goals are read from own_*; over_50ms_queued_share says how much
// of the frames over 50 ms the GUI thread waited for a processor, and
// over_50ms_xserver_queued_share how much the X server did (the two may overlap).
// Needs a window system: scripts/bench runs it under xvfb-run with the software renderer.
//
// A second figure pages the home model 1,000 times, down to the end of the timeline and back
// up through the cache again and again, with the page shown, and reports the resident set
// after the first 100 pages and at the end: it should stay flat.
#include "drivesteps.h"
#include "kelotuvoclient.h"
#include "kelotuvofstpagemodel.h"
#include "kelotuvofuncview.h"
#include "kelotuvomodel.h"
#include "standinclient.h"
#include "statusrecords.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QScreen>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

using DriveSteps::waitFor;

const int shownPosts = 50;

// The waits sit inside the measured flicks and pages: a fine step keeps them from adding
// their own delay to what is counted.
constexpr int pollStep = 5;

// A field of /proc/self/status in MiB ("VmRSS", "VmHWM").
double statusMiB(const char *field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

struct HomeScreen {
    StandinProcess standin;
    std::unique_ptr<KeloTuvoClient> client;
    QQuickView *view = nullptr;
    QQuickItem *list = nullptr;      // the home page's list component (rows: count)
    QQuickItem *listView = nullptr;  // its list view (moving, atYEnd, atYBeginning)
    KeloTuvoFstPageModel *model = nullptr;
};

std::unique_ptr<HomeScreen> theScreen;

// The client logged in as the demo user, its home page shown with 50 posts.
HomeScreen *screen()
{
    if (theScreen)
        return theScreen.get();
    theScreen = std::make_unique<HomeScreen>();
    HomeScreen *s = theScreen.get();
    if (!s->standin.start())
        qFatal("the stand-in did not start: %s", qPrintable(s->standin.errorText()));
    qputenv("KELOTUVO_API_BASE", s->standin.baseUrl().toString().toUtf8());

    KeloTuvoModel *facade = KeloTuvoModel::GetInstance();
    QSignalSpy loggedIn(facade, &KeloTuvoModel::finishedUserLogin);
    facade->keloTuvoModelLogin("anna", "anna2010");
    if (!loggedIn.wait(10000) || loggedIn.first().first().toInt() != 200)
        qFatal("the demo user could not log in");

    s->client = std::make_unique<KeloTuvoClient>();
    s->view = s->client->view();
    s->client->showExpanded();
    if (!QTest::qWaitForWindowExposed(s->view))
        qFatal("the window was not shown");
    // The page stack appears once the container's loader has loaded the pages.
    QObject *stack = nullptr;
    waitFor([&] {
        stack = s->view->rootObject()->findChild<QObject *>("pageStack");
        return stack != nullptr;
    }, 20000, pollStep);
    if (!stack || !QMetaObject::invokeMethod(stack, "showHome"))
        qFatal("the page stack did not load");
    s->model = qobject_cast<KeloTuvoFstPageModel *>(
        s->view->rootContext()->contextProperty("firstPageModel").value<QObject *>());
    waitFor([&] {
        s->list = s->view->rootObject()->findChild<QQuickItem *>("homeList");
        s->listView = s->list ? s->list->findChild<QQuickItem *>("listView") : nullptr;
        return s->listView && s->list->property("count").toInt() > 0
                && !s->listView->property("moving").toBool();
    }, 20000, pollStep);
    if (!s->listView || !s->model)
        qFatal("the home page did not show posts");
    // The page refreshed. Pages of the timeline fetched through the facade, with the model
    // unhooked, give 50 posts; the model takes them as the answer to its refresh.
    QObject::disconnect(facade, &KeloTuvoModel::friendsTimelinefinished, s->model, nullptr);
    auto *posts = new QList<FriendsTimelineItem *>;
    while (posts->size() < shownPosts) {
        QList<FriendsTimelineItem *> *page = nullptr;
        bool answered = false;
        const QMetaObject::Connection fetched = QObject::connect(
            facade, &KeloTuvoModel::friendsTimelinefinished,
            [&](QList<FriendsTimelineItem *> *list, int) {
                page = list;
                answered = true;
            });
        facade->keloTuvoModelGetTweet(20, 0, 0,
                                      posts->isEmpty() ? 0 : posts->last()->statusId.toLongLong() - 1);
        waitFor([&] { return answered; }, 10000, pollStep);
        QObject::disconnect(fetched);
        if (!page || page->isEmpty())
            qFatal("the timeline has fewer than %d posts", shownPosts);
        *posts += *page;
        delete page;
    }
    while (posts->size() > shownPosts)
        delete posts->takeLast();
    QObject::connect(facade, &KeloTuvoModel::friendsTimelinefinished, s->model,
                     &KeloTuvoFstPageModel::getFriendsTimeLineFinished);
    s->model->getFriendsTimeLineFinished(posts, 200);
    if (!waitFor([&] { return s->list->property("count").toInt() == shownPosts; }, 20000,
                 pollStep))
        qFatal("the home page did not take %d posts", shownPosts);
    QTest::qWait(1500); // the avatars and pictures of the first screen arrive
    return s;
}

// One flick: a touch that moves by dy pixels in 96 ms, then lets go.
void flick(QQuickView *view, int dy)
{
    static QTouchDevice *const touch = QTest::createTouchDevice();
    const int x = view->width() / 2;
    const int from = dy < 0 ? view->height() * 4 / 5 : view->height() / 5;
    const int steps = 6;
    QTest::touchEvent(view, touch).press(0, QPoint(x, from), view);
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        QTest::touchEvent(view, touch).move(0, QPoint(x, from + dy * step / steps), view);
    }
    QTest::touchEvent(view, touch).release(0, QPoint(x, from + dy), view);
}

// The processor time the GUI thread has used, in nanoseconds.
qint64 threadTime()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// How long the GUI thread has waited, ready to run, for a processor: the second figure of
// /proc/thread-self/schedstat, in nanoseconds. Time lost to other processes, not to the client.
qint64 queuedTime(const QString &schedstat = QStringLiteral("/proc/thread-self/schedstat"))
{
    QFile stat(schedstat);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = stat.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// The scheduler's figures of the X server that shows the window (the Xvfb started for the
// display in DISPLAY): the frames wait for it too. Empty when there is none.
QString xServerSchedstat()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : processes) {
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (display.isEmpty() || !command.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> arguments = command.readAll().split('\0');
        if (arguments.first().endsWith("Xvfb") && arguments.contains(display))
            return QStringLiteral("/proc/%1/schedstat").arg(pid);
    }
    return QString();
}

struct Frames {
    QVector<double> intervals;  // between two frames, ms
    QVector<double> work;       // processor time of the GUI thread in that interval, ms
    QVector<double> queued;     // time the GUI thread waited for a processor in it, ms
    QVector<double> own;        // the interval less that wait: the frame on an idle machine, ms
    QVector<double> xQueued;    // time the X server waited for a processor in it, ms
};

// Flicks towards the end the property names until it holds, recording the frame intervals
// of each flick until the list rests.
void flickUntil(QQuickView *view, QQuickItem *listView, const char *end, int dy, Frames &frames)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = -1;
    qint64 lastWork = 0;
    qint64 lastQueued = 0;
    qint64 lastXQueued = 0;
    const QString xServer = xServerSchedstat();
    const QMetaObject::Connection swapped =
        QObject::connect(view, &QQuickWindow::frameSwapped, [&] {
            const qint64 now = clock.nsecsElapsed();
            const qint64 work = threadTime();
            const qint64 queued = queuedTime();
            const qint64 xQueued = xServer.isEmpty() ? 0 : queuedTime(xServer);
            if (last >= 0) {
                frames.intervals.append((now - last) / 1e6);
                frames.work.append((work - lastWork) / 1e6);
                frames.queued.append((queued - lastQueued) / 1e6);
                frames.own.append(frames.intervals.last() - frames.queued.last());
                frames.xQueued.append((xQueued - lastXQueued) / 1e6);
            }
            last = now;
            lastWork = work;
            lastQueued = queued;
            lastXQueued = xQueued;
        });
    for (int flicks = 0; flicks < 100 && !listView->property(end).toBool(); ++flicks) {
        last = -1;
        flick(view, dy);
        waitFor([&] { return !listView->property("moving").toBool(); }, 10000, pollStep);
    }
    QObject::disconnect(swapped);
}

double percentile(QVector<double> sorted, double fraction)
{
    if (sorted.isEmpty())
        return 0;
    return sorted[std::min<int>(sorted.size() - 1, int(fraction * sorted.size()))];
}

// Flicks the list to its end and back once per iteration and reports the frames.
void flickAndReport(benchmark::State &state, QQuickView *view, QQuickItem *listView)
{
    Frames frames;
    for (auto _ : state) {
        flickUntil(view, listView, "atYEnd", -view->height() / 2, frames);
        flickUntil(view, listView, "atYBeginning", view->height() / 2, frames);
    }
    // The frames over 50 ms, before sorting: how much of them was waiting for a processor.
    double longFrames = 0;
    double longQueued = 0;
    double longXQueued = 0;
    for (int i = 0; i < frames.intervals.size(); ++i) {
        if (frames.intervals.at(i) > 50) {
            longFrames += frames.intervals.at(i);
            longQueued += frames.queued.at(i);
            longXQueued += frames.xQueued.at(i);
        }
    }
    QVector<double> &intervals = frames.intervals;
    std::sort(intervals.begin(), intervals.end());
    std::sort(frames.work.begin(), frames.work.end());
    std::sort(frames.queued.begin(), frames.queued.end());
    std::sort(frames.own.begin(), frames.own.end());
    std::sort(frames.xQueued.begin(), frames.xQueued.end());
    state.counters["frames"] = intervals.size();
    state.counters["median_ms"] = percentile(intervals, 0.5);
    state.counters["p95_ms"] = percentile(intervals, 0.95);
    state.counters["p99_ms"] = percentile(intervals, 0.99);
    state.counters["longest_ms"] = intervals.isEmpty() ? 0 : intervals.last();
    state.counters["over_16_7ms"] =
        std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 16.7; });
    state.counters["over_50ms"] =
        std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 50; });
    // What the client itself spent per frame: on a busy machine the intervals also hold the
    // time other processes had the processor.
    state.counters["work_median_ms"] = percentile(frames.work, 0.5);
    state.counters["work_p95_ms"] = percentile(frames.work, 0.95);
    state.counters["work_p99_ms"] = percentile(frames.work, 0.99);
    state.counters["work_longest_ms"] = frames.work.isEmpty() ? 0 : frames.work.last();
    // Time the GUI thread was ready but other processes had the processors, and the frame
    // intervals without it: what the client's own frames take.
    state.counters["queued_p95_ms"] = percentile(frames.queued, 0.95);
    state.counters["queued_longest_ms"] = frames.queued.isEmpty() ? 0 : frames.queued.last();
    state.counters["own_median_ms"] = percentile(frames.own, 0.5);
    state.counters["own_p95_ms"] = percentile(frames.own, 0.95);
    state.counters["own_p99_ms"] = percentile(frames.own, 0.99);
    state.counters["own_longest_ms"] = frames.own.isEmpty() ? 0 : frames.own.last();
    state.counters["over_50ms_queued_share"] = longFrames > 0 ? longQueued / longFrames : 0;
    state.counters["xserver_queued_p95_ms"] = percentile(frames.xQueued, 0.95);
    state.counters["over_50ms_xserver_queued_share"] = longFrames > 0 ? longXQueued / longFrames : 0;
}

void BM_FlickHomePage(benchmark::State &state)
{
    HomeScreen *s = screen();
    flickAndReport(state, s->view, s->listView);
}

// The same flicks over a list with nothing of the client in it: 50 rows of a rectangle and a
// line of text, as tall as the home page's posts, full screen as the client is. Its frame
// intervals are what the render loop itself gives on this machine; the home page's figures are
// read against it.
void BM_FlickPlainList(benchmark::State &state)
{
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QQmlComponent list(view.engine());
    list.setData(R"(import QtQuick 2.15
ListView {
    objectName: "listView"
    spacing: 8
    model: 50
    delegate: Rectangle {
        width: ListView.view.width
        height: 260
        color: index % 2 ? "white" : "#f1f3f5"
        Text { x: 12; y: 12; text: "Row " + index; font.pixelSize: 20 }
    }
}
)", QUrl());
    view.setContent(QUrl(), &list, list.create());
    view.setGeometry(view.screen()->geometry());
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !view.rootObject())
        qFatal("the plain list was not shown");
    QTest::qWait(500);
    flickAndReport(state, &view, view.rootObject());
}

// Asks for one page in the given direction and waits for its result; false when none came.
bool page(HomeScreen *s, KeloTuvoFstPageModel::ERequireType type)
{
    bool answered = false;
    const QMetaObject::Connection result = QObject::connect(
        s->model, &KeloTuvoFstPageModel::getFriendsTimeLineResult,
        [&](int code) { answered = answered || code != -1; });
    s->model->getKeloContentFromModel(type);
    waitFor([&] { return answered; }, 3000, pollStep);
    QObject::disconnect(result);
    QTest::qWait(1); // the list lays out its new rows
    return answered;
}

QString lastPostId(HomeScreen *s)
{
    const int rows = s->model->rowCount();
    const int statusId = s->model->roleNames().key("statusId");
    return rows ? s->model->data(s->model->index(rows - 1), statusId).toString() : QString();
}

void BM_PageDownAndBack(benchmark::State &state)
{
    HomeScreen *s = screen();
    const int pages = 1000;
    const int warmUp = 100;
    double afterWarmUp = 0;
    for (auto _ : state) {
        bool down = true;
        for (int done = 0; done < pages;) {
            if (done == warmUp)
                afterWarmUp = statusMiB("VmRSS");
            if (down) {
                const QString before = lastPostId(s);
                // The end of the timeline: the page came back empty, or nothing was asked.
                if (!page(s, KeloTuvoFstPageModel::EScrollDown) || lastPostId(s) == before)
                    down = false;
                ++done;
            } else if (s->model->property("isReadingDB").toBool()) {
                page(s, KeloTuvoFstPageModel::EScrollUp);
                ++done;
            } else {
                down = true;
            }
        }
    }
    const double atEnd = statusMiB("VmRSS");
    state.counters["rss_after_100_pages_mib"] = afterWarmUp;
    state.counters["rss_after_1000_pages_mib"] = atEnd;
    state.counters["growth_mib"] = atEnd - afterWarmUp;
    state.counters["peak_rss_mib"] = statusMiB("VmHWM");
}

} // namespace

BENCHMARK(BM_FlickHomePage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FlickPlainList)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PageDownAndBack)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theScreen.reset(); // stops the stand-in
    return 0;
}
