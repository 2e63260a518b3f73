// Start-up: a process that starts the client until its pages have called init() and the
// models exist (kelotuvo-drive --startup-only), beside a hello-world QQuickView process.
// Both run offscreen and are timed from spawn to the "ready" line each prints once its view
// has loaded; the tear-down that follows is not counted.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTextStream>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void runProcess(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        process.start(program, arguments);
        QByteArray output;
        // The driver says "ready" at the start of a line, with what it saw after it.
        while (!output.startsWith("ready") && !output.contains("\nready")
               && process.waitForReadyRead(30000))
            output += process.readAllStandardOutput();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        // waitForFinished is false for a process that has already finished.
        const bool finished =
                process.state() == QProcess::NotRunning || process.waitForFinished(30000);
        if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
            || !output.contains("ready"))
            state.SkipWithError(qPrintable(program + " failed: " + process.readAllStandardError()));
    }
}

void BM_ClientStartToInit(benchmark::State &state)
{
    runProcess(state, KELOTUVO_DRIVE_PATH, {"--startup-only"});
}

void BM_HelloQuickView(benchmark::State &state)
{
    runProcess(state, QCoreApplication::applicationFilePath(), {"--hello"});
}

// The hello world: a view that loads one rectangle, then exits.
int hello(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QFile qml(dir.filePath("Hello.qml"));
    qml.open(QIODevice::WriteOnly);
    qml.write("import QtQuick 2.15\nRectangle { width: 480; height: 854; Text { text: \"Hello\" } }\n");
    qml.close();
    QQuickView view;
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    if (view.status() != QQuickView::Ready)
        return 1;
    QTextStream(stdout) << "ready" << Qt::endl;
    return 0;
}

} // namespace

BENCHMARK(BM_ClientStartToInit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
BENCHMARK(BM_HelloQuickView)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--hello") == 0)
        return hello(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
