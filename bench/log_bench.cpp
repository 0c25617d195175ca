// Each log call against its floor and its alternatives, in one process and
// one run. stdout (and stderr, where Android's library writes) go to
// /dev/null while measuring, or to a file for the sink rows; the console
// report goes to the original stdout.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include "alloc_counter.h"
#include "floor.h"
#include "libtesk_utils.h"
#include "scenarios.h"

namespace {

void measure(benchmark::State &state, const Scenario *s, Logger f)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(s->run(f));
    state.SetItemsProcessed(state.iterations());
    // Allocations per call, counted over a separate batch (one thread: the
    // framework itself allocates while threads start and stop).
    if (state.threads() == 1) {
        alloc_counter_start();
        for (int i = 0; i < 1000; ++i)
            s->run(f);
        state.counters["allocs_per_call"] = alloc_counter_stop() / 1000.0;
    }
}

// Where the text goes, for the rows that compare with Android's library,
// which writes each message to stderr with a write(2) of its own.
struct Sink {
    const char *name;
    bool file;       // a regular file instead of /dev/null
    bool unbuffered; // stdout unbuffered: one write(2) per message, as the peer
};

const Sink sinks[] = {
    {"file", true, false},
    {"file, unbuffered", true, true},
    {"null, unbuffered", false, true}, // "/" would split the benchmark's name
};

// stdout's buffer for every benchmark: setvbuf with no buffer of its own
// would keep the one-byte buffer that unbuffered mode left behind.
char stdout_buffer[BUFSIZ];

void measure_into(benchmark::State &state, const Scenario *s, Logger f, const Sink *sink)
{
    std::fflush(stdout);
    int saved1 = dup(1), saved2 = dup(2);
    if (sink->file) {
        char path[] = "/tmp/log_bench.XXXXXX";
        int fd = mkstemp(path);
        unlink(path);
        dup2(fd, 1);
        dup2(fd, 2);
        close(fd);
    }
    if (sink->unbuffered)
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(s->run(f));
    state.SetItemsProcessed(state.iterations());
    std::fflush(stdout);
    std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);
    dup2(saved1, 1);
    dup2(saved2, 2);
    close(saved1);
    close(saved2);
}

Logger android_logger()
{
    void *h = dlopen(LIBTESK_ANDROID_LIBLOG, RTLD_NOW | RTLD_LOCAL);
    return h ? reinterpret_cast<Logger>(dlsym(h, "__android_log_print")) : nullptr;
}

benchmark::internal::Benchmark *add(const Scenario &s, const char *who, Logger f, const char *group = "")
{
    std::string name = std::string(group) + s.name + "/" + who;
    return benchmark::RegisterBenchmark(name.c_str(), measure, &s, f)->MinTime(0.2);
}

} // namespace

int main(int argc, char **argv)
{
    Logger android = android_logger();
    if (!android)
        std::fprintf(stderr, "Android's log library not found (%s): left out\n", dlerror());

    add(silenced_scenario, "libtesk", __android_log_print);
    add(silenced_scenario, "floor", floor_silenced);
    for (const Scenario &s : printed_scenarios) {
        add(s, "libtesk", __android_log_print);
        add(s, "floor", floor_print);
        add(s, "vprintf", direct_vprintf);
        if (android)
            add(s, "android", android);
    }
    const Scenario &threaded = printed_scenarios[0];
    for (const Sink &sink : sinks) {
        for (auto [who, f] : {std::pair<const char *, Logger>{"libtesk", __android_log_print}, {"android", android}}) {
            if (!f)
                continue;
            std::string name = std::string("sink: ") + sink.name + "/" + who;
            benchmark::RegisterBenchmark(name.c_str(), measure_into, &threaded, f, &sink)->MinTime(0.2);
        }
    }
    add(threaded, "libtesk", __android_log_print, "threads: ")->Threads(1)->Threads(2)->Threads(4)->UseRealTime();
    add(threaded, "floor", floor_print, "threads: ")->Threads(1)->Threads(2)->Threads(4)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    int console = dup(1);
    // Append: reopening a regular file through /dev/fd must not truncate it.
    std::ofstream out("/dev/fd/" + std::to_string(console), std::ios::app);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::setvbuf(stdout, stdout_buffer, _IOFBF, sizeof stdout_buffer);

    // Colours only on a terminal: a redirected report stays plain text.
    benchmark::ConsoleReporter display(isatty(console) ? benchmark::ConsoleReporter::OO_Defaults
                                                       : benchmark::ConsoleReporter::OO_Tabular);
    display.SetOutputStream(&out);
    display.SetErrorStream(&out);
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    return 0;
}
