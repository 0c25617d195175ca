// Many threads logging into one stdout: every message arrives whole, in its
// thread's order, and silenced calls add nothing.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "capture.h"
#include "libtesk_utils.h"

#ifndef LIBTESK_STRESS_THREADS
#define LIBTESK_STRESS_THREADS 8
#endif
#ifndef LIBTESK_STRESS_MESSAGES
#define LIBTESK_STRESS_MESSAGES 20000
#endif

namespace {

const std::string filler(300, '=');

bool silenced(int seq) { return seq % 7 == 3; }

// Payload lengths cycle through short, just under the cut, and well past it.
int payload_len(int seq)
{
    static const int lens[] = {0, 5, 40, 230, 239, 240, 260, 290};
    return lens[seq % 8];
}

// Every message starts "[tt:ssssss:" (11 bytes) and ends "]\n" (2 bytes):
// 13 + payload, so payloads over 242 bytes are cut and lose the end mark.
int log_one(int t, int seq)
{
    if (silenced(seq))
        return __android_log_print(4, "stress", "This application %d %d\n", t, seq);
    return __android_log_print(4, "stress", "[%02d:%06d:%.*s]\n", t, seq, payload_len(seq), filler.c_str());
}

std::string expected(int t, int seq)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, "[%02d:%06d:%s]\n", t, seq, filler.substr(0, payload_len(seq)).c_str());
    return std::string(buf).substr(0, 255);
}

TEST(Stress, ConcurrentMessagesArriveWholeAndInOrder)
{
    const int threads = LIBTESK_STRESS_THREADS, messages = LIBTESK_STRESS_MESSAGES;
    std::vector<int> bad_results(threads, 0);

    std::string out = capture_stdout([&] {
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                for (int seq = 0; seq < messages; ++seq) {
                    int want = silenced(seq) ? 0 : static_cast<int>(expected(t, seq).size());
                    if (log_one(t, seq) != want)
                        ++bad_results[t];
                }
            });
        for (auto &th : pool)
            th.join();
    });

    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(bad_results[t], 0) << "thread " << t;

    // Walk the output: each message must be the next one its thread owes.
    std::vector<int> next(threads, 0);
    auto skip_silenced = [](int seq) {
        while (silenced(seq))
            ++seq;
        return seq;
    };
    for (int t = 0; t < threads; ++t)
        next[t] = skip_silenced(0);
    size_t pos = 0;
    while (pos < out.size()) {
        ASSERT_TRUE(out.size() - pos >= 4 && out[pos] == '[' && out[pos + 3] == ':') << "torn at byte " << pos;
        int t = (out[pos + 1] - '0') * 10 + (out[pos + 2] - '0');
        ASSERT_TRUE(t >= 0 && t < threads) << "torn at byte " << pos;
        ASSERT_LT(next[t], messages) << "extra message from thread " << t;
        std::string want = expected(t, next[t]);
        ASSERT_EQ(out.compare(pos, want.size(), want), 0)
            << "thread " << t << " message " << next[t] << " torn, lost or out of order at byte " << pos;
        pos += want.size();
        next[t] = skip_silenced(next[t] + 1);
    }
    for (int t = 0; t < threads; ++t)
        EXPECT_EQ(next[t], messages) << "thread " << t << " lost messages";
}

} // namespace
