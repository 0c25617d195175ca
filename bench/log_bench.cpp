// Each log call against its floor and its alternatives, in one process and
// one run. stdout (and stderr, where Android's library writes) go to
// /dev/null while measuring; the console report goes to the original stdout.
#include <cstdio>
#include <fstream>
#include <string>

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
    add(threaded, "libtesk", __android_log_print, "threads: ")->Threads(1)->Threads(2)->Threads(4)->UseRealTime();
    add(threaded, "floor", floor_print, "threads: ")->Threads(1)->Threads(2)->Threads(4)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    int console = dup(1);
    // Append: reopening a regular file through /dev/fd must not truncate it.
    std::ofstream out("/dev/fd/" + std::to_string(console), std::ios::app);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);

    benchmark::ConsoleReporter display;
    display.SetOutputStream(&out);
    display.SetErrorStream(&out);
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    return 0;
}
