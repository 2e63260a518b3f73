// kelotuvo-standin: a stand-in for the microblog service and the reverse geocoder on
// 127.0.0.1, with a deterministic demo world, signature checks, fault injection and a request
// log. See --help.

#include "demoworld.h"
#include "faultplan.h"
#include "requestlog.h"
#include "standinserver.h"
#include "worldstore.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <thread>

namespace {

// The largest id base: ids grow from it for as long as the service runs.
constexpr qint64 maxIdBase = qint64(1) << 62;

// Defaults apply when a flag is absent.
struct Options
{
    int port = 8470;
    quint64 seed = 1;
    qint64 idBase = 0; // 0: the demo world's usual ids
    QString dataFile;
    QStringList faults;
    QString logFile;
};

void printHelp()
{
    std::printf(
        "Usage: kelotuvo-standin [options]\n"
        "A stand-in for the microblog service and the reverse geocoder, on 127.0.0.1.\n"
        "\n"
        "  --port N        listen on port N (default 8470); 0 picks a free port. The first\n"
        "                  line printed is \"listening on http://127.0.0.1:PORT\".\n"
        "  --seed N        seed of the demo world (default 1)\n"
        "  --id-base N     the demo world's users get the ids N, N+1, ...; its posts, comments,\n"
        "                  messages and the rest, and what users write, get ids above those\n"
        "                  (N from 1 to 2^62). N = 9007199254740993 (2^53 + 1) puts every id\n"
        "                  above 2^53, where a double (a JavaScript number) holds only even\n"
        "                  whole numbers. Only a new world takes it: a --data file keeps the\n"
        "                  ids it holds.\n"
        "  --data FILE     keep the world and what users write in this SQLite file; a new\n"
        "                  file gets the demo world of the seed. Default: memory only.\n"
        "  --fault PLAN    inject faults (repeatable), PLAN being rules separated by \";\":\n"
        "                    delay:MS | drop | 500 | 500-empty | cut | not-xml | error:CODE\n"
        "                  (MS at most 60000; CODE an HTTP status from 200 to 599 or a\n"
        "                  five-digit detail code sent with 400), each optionally followed by\n"
        "                  \",count=N\" (the next N requests)\n"
        "                  and \",path=PATH\" (only that path). Example:\n"
        "                    --fault 'error:40018,path=/statuses/mentions.xml;drop,count=1'\n"
        "  --log FILE      write one line per request to FILE (\"-\": standard error)\n"
        "  --help          this text\n"
        "\n"
        "Admin paths (plain HTTP, not signed): GET, POST (the plan as body or ?plan=) and\n"
        "DELETE /_admin/fault; GET and DELETE /_admin/log (the latest request log lines).\n"
        "\n"
        "Demo logins (user name / password, screen name):\n");
    for (const DemoWorld::Login &login : DemoWorld::logins()) {
        // Screen names may be Chinese, so they are written as UTF-8 rather than through
        // qPrintable's local encoding.
        std::printf("  %-10s %-11s %s\n", qPrintable(login.login), qPrintable(login.password),
                    login.screenName.toUtf8().constData());
    }
}

// Every option takes the next argument as its value; --help returns at once, even with later bad
// arguments. Errors go to stderr and give false.
bool parseArguments(int argc, char **argv, Options *options, bool *help)
{
    for (int i = 1; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            *help = true;
            return true;
        }
        // Checked before ++i so the value's index exists; "--seed" as the last argument is
        // reported here.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "kelotuvo-standin: %s needs a value (see --help)\n", argv[i]);
            return false;
        }
        const QString value = QString::fromLocal8Bit(argv[++i]);
        bool ok = true;
        if (name == QLatin1String("--port")) {
            options->port = value.toInt(&ok);
            ok = ok && options->port >= 0 && options->port <= 65535;
        } else if (name == QLatin1String("--seed")) {
            options->seed = value.toULongLong(&ok);
        } else if (name == QLatin1String("--id-base")) {
            options->idBase = value.toLongLong(&ok);
            // 0 is refused here, although 0 in Options means the usual ids.
            ok = ok && options->idBase >= 1 && options->idBase <= maxIdBase;
        } else if (name == QLatin1String("--data")) {
            options->dataFile = value;
        } else if (name == QLatin1String("--fault")) {
            options->faults.append(value);
        } else if (name == QLatin1String("--log")) {
            options->logFile = value;
        } else {
            // i already points at the value, so i - 1 names the option.
            std::fprintf(stderr, "kelotuvo-standin: unknown option %s (see --help)\n", argv[i - 1]);
            return false;
        }
        if (!ok) {
            std::fprintf(stderr, "kelotuvo-standin: bad value for %s: %s\n", argv[i - 1], argv[i]);
            return false;
        }
    }
    return true;
}

// The world from the data file, or a new demo world (written to the file when there is one).
bool makeWorld(const Options &options, WorldStore *store, WorldData *data)
{
    // One moment for the whole world, so all its times count back from the same now.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (options.dataFile.isEmpty()) {
        *data = DemoWorld::create(options.seed, now, options.idBase);
        return true;
    }
    QString error;
    if (!store->open(options.dataFile, &error)) {
        std::fprintf(stderr, "kelotuvo-standin: cannot open %s: %s\n",
                     qPrintable(options.dataFile), qPrintable(error));
        return false;
    }
    if (!store->hasWorld()) {
        *data = DemoWorld::create(options.seed, now, options.idBase);
        // A new file gets the freshly made world saved at once.
        store->saveAll(*data);
        return true;
    }
    if (!store->load(data, &error)) {
        std::fprintf(stderr, "kelotuvo-standin: cannot read %s: %s\n",
                     qPrintable(options.dataFile), qPrintable(error));
        return false;
    }
    // The stored world wins over --seed and --id-base; only a warning is printed.
    if (data->seed != options.seed) {
        std::fprintf(stderr, "kelotuvo-standin: %s holds the world of seed %llu; using it\n",
                     qPrintable(options.dataFile), static_cast<unsigned long long>(data->seed));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Options options;
    bool help = false;
    // Exit code 2 for bad arguments or plans, 1 when a file or the port cannot be used.
    if (!parseArguments(argc, argv, &options, &help))
        return 2;
    if (help) {
        printHelp();
        return 0;
    }

    FaultPlan faults;
    // Plans from several --fault flags accumulate in the order given.
    for (const QString &plan : qAsConst(options.faults)) {
        QList<FaultRule> rules;
        QString error;
        if (!FaultPlan::parse(plan, &rules, &error)) {
            std::fprintf(stderr, "kelotuvo-standin: --fault %s: %s\n", qPrintable(plan),
                         qPrintable(error));
            return 2;
        }
        faults.add(rules);
    }
    RequestLog log;
    QString error;
    if (!options.logFile.isEmpty() && !log.open(options.logFile, &error)) {
        std::fprintf(stderr, "kelotuvo-standin: cannot open the log %s: %s\n",
                     qPrintable(options.logFile), qPrintable(error));
        return 1;
    }

    WorldStore store;
    WorldData data;
    if (!makeWorld(options, &store, &data))
        return 1;
    // The store goes to the world only with a data file; otherwise it gets nullptr.
    World world(std::move(data), options.dataFile.isEmpty() ? nullptr : &store);

    // Termination requests are taken by one thread, which stops the server cleanly; every
    // other thread (the server's workers included) leaves those signals blocked.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads inherit the signal mask when created, so blocking must come before the server and
    // the stopper start their threads.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    StandinServer server(world, faults, log);
    // Negative on failure; with port 0 it returns the port picked.
    const int port = server.bind(options.port);
    if (port < 0) {
        std::fprintf(stderr, "kelotuvo-standin: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%d\n", port);
    // Flushed because stdout may be a pipe where the line would otherwise stay buffered.
    std::fflush(stdout);

    std::thread stopper([&server, stopSignals] {
        int signal = 0;
        // sigwait takes a blocked SIGINT or SIGTERM synchronously in this thread, and the server
        // is then stopped.
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    server.run();
    stopper.join();
    return 0;
}
