// The viewer's costs, measured side by side in one run:
//  - start-up: from process spawn to the first painted frame of the window,
//    for the program and for a minimal Qt window of the same size (child
//    processes of both kinds, each reporting its own time);
//  - one slider step: the Change handler plus the repaint it causes;
//  - the memory that the 35 pictures of the image store hold.
// Runs on whatever Qt platform QT_QPA_PLATFORM names (offscreen, xcb, ...).
#include "form1.h"
#include "stored_picture.h"
#include "toolkit/toolkit_setup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path g_binDir;

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Spawns `program`, which prints the nanoseconds from its spawn to its first
// painted frame; returns them in seconds, or a negative number on failure.
double firstFrameSeconds(const std::filesystem::path& program)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QUENVIREL_SPAWN_NS=", 19) != 0)
            env.emplace_back(*e);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

    env.push_back("QUENVIREL_SPAWN_NS=" + std::to_string(monotonicNs()));
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return -1;
    const long long ns = std::atoll(text.c_str());
    return ns > 0 ? double(ns) * 1e-9 : -1;
}

std::vector<double> g_firstFrame[2];  // seconds: [0] minimal window, [1] the program
const char* const kChild[2] = {"bench_first_frame_minimal", "bench_first_frame_viewer"};

void BM_FirstFrame(benchmark::State& state, int kind)
{
    const std::filesystem::path program = g_binDir / kChild[kind];
    // One unmeasured start, so both kinds begin with their files in the cache.
    if (firstFrameSeconds(program) < 0) {
        state.SkipWithError("the child did not report a first frame");
        return;
    }
    std::vector<double>& samples = g_firstFrame[kind];
    samples.clear();
    for (auto _ : state) {
        const double s = firstFrameSeconds(program);
        if (s < 0) {
            state.SkipWithError("the child did not report a first frame");
            break;
        }
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    state.counters["median_ms"] = median(samples) * 1e3;
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Runs first, so that the window it builds is the first in the process.
void BM_PictureMemory(benchmark::State& state)
{
    const long before = residentBytes();
    auto form = std::make_unique<viewer::Form1>();
    const long after = residentBytes();

    std::set<qint64> keys;
    double held = 0, stored = 0;
    for (auto _ : state) {
        keys.clear();
        held = 0;
        for (std::int16_t i = 0; i <= 34; ++i) {
            const QPixmap& picture = form->Picture2[i].picture();
            keys.insert(picture.cacheKey());
            held += double(picture.width()) * picture.height() * picture.depth() / 8;
        }
        benchmark::DoNotOptimize(held);
    }
    char name[32];
    for (int i = 0; i <= 34; ++i) {
        std::snprintf(name, sizeof name, ":/reconstructions/%02d.pic", i);
        stored += double(viewer::builtInStoredImage(name).size());
    }
    state.counters["pictures"] = double(keys.size());
    state.counters["depth_bits"] = form->Picture2[0].picture().depth();
    state.counters["held_MB"] = held / 1e6;
    state.counters["stored_MB"] = stored / 1e6;
    state.counters["rss_growth_MB"] = double(after - before) / 1e6;
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// One step of the slider by its arrow action, back and forth over the whole
// range: the Change handler runs, then the event loop repaints the picture
// area and flushes the frame.
void BM_SliderStep(benchmark::State& state)
{
    viewer::Form1 form;
    form.show();
    form.Command1_Click();
    PaintCounter counter(form.Picture1);
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (counter.paints == 0) {
        state.SkipWithError("the picture area never painted");
        return;
    }
    toolkit::HScrollBar* bar = form.HScroll1;
    std::vector<double> samples;
    counter.paints = 0;
    auto action = QAbstractSlider::SliderSingleStepAdd;  // towards 0, the right end
    for (auto _ : state) {
        if (bar->value() == 0)
            action = QAbstractSlider::SliderSingleStepSub;
        else if (bar->value() == 34)
            action = QAbstractSlider::SliderSingleStepAdd;
        const auto start = std::chrono::steady_clock::now();
        bar->triggerAction(action);
        QCoreApplication::processEvents();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    const double steps = double(samples.size());
    state.counters["median_us"] = median(samples) * 1e6;
    state.counters["paints_per_step"] = steps > 0 ? counter.paints / steps : 0;
    if (counter.paints < int(samples.size()))
        state.SkipWithError("a step was not repainted");
}

}  // namespace

BENCHMARK(BM_PictureMemory)->Iterations(1);
BENCHMARK_CAPTURE(BM_FirstFrame, minimal_window, 0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(BM_FirstFrame, program, 1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_SliderStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(680);

int main(int argc, char** argv)
{
    g_binDir = std::filesystem::canonical("/proc/self/exe").parent_path();
    QApplication application(argc, argv);
    toolkit::setUpToolkit();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double minimal = median(g_firstFrame[0]), program = median(g_firstFrame[1]);
    if (minimal > 0 && program > 0)
        std::printf("first frame, median of %zu and %zu starts: minimal window %.1f ms, program %.1f ms, "
                    "ratio %.2f (goal: at most 1.5)\n",
                    g_firstFrame[0].size(), g_firstFrame[1].size(), minimal * 1e3, program * 1e3,
                    program / minimal);
    return 0;
}
