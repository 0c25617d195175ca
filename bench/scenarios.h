// The messages measured, each run through any logger of the Android shape.
#ifndef LIBTESK_BENCH_SCENARIOS_H
#define LIBTESK_BENCH_SCENARIOS_H

#include <string>

#include "floor.h"

// Each scenario pairs a name with a captureless lambda that makes one log call through the logger
// it is given and returns that call's result, so different loggers get identical arguments.
struct Scenario {
    const char *name;
    int (*run)(Logger);
};

// 255 bytes is the longest message __android_log_print keeps whole; 300 loses its last 45.
inline const std::string text255(255, 'm'), text300(300, 'm');

inline const Scenario silenced_scenario = {
    "silenced", [](Logger f) { return f(4, "bench", "This application started, pid %d\n", 1234); }};

// Keep a printing scenario first: log_bench uses element 0 for its sink and thread rows.
inline const Scenario printed_scenarios[] = {
    {"short", [](Logger f) { return f(4, "bench", "frame %d took %d us\n", 42, 1667); }},
    {"255 bytes", [](Logger f) { return f(4, "bench", "%s", text255.c_str()); }},
    {"300 bytes (cut)", [](Logger f) { return f(4, "bench", "%s", text300.c_str()); }},
    {"many conversions", [](Logger f) { return f(4, "bench", "%d %s %x %f\n", -7, "sensor", 0xbeefu, 3.25); }},
};

#endif
