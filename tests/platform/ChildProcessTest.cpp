/*
 * Runs work in a child process and checks what the parent reads back: the full output when the
 * work writes it, and a false result with a silent stderr when the work crashes, throws, hangs or
 * prints. After each read the tests also ask the system whether a child is left behind.
 */
#include "platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using ZPlatform::ChildProcess;

namespace {

bool noChildIsLeft()
{
    // Without any child waitpid fails with -1. A child that still runs gives 0 and an ended one
    // its process number, so either counts as left.
    return waitpid(-1, nullptr, WNOHANG) < 0;
}

TEST(ChildProcess, DeliversWhateverTheHostDoesWithSigchld)
{
    const auto reapAll = [](int) {
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
    };
    const std::vector<std::byte> sent(1 << 20, std::byte{7});
    for (const auto handler : {SIG_IGN, +reapAll, SIG_DFL}) {
        std::signal(SIGCHLD, handler);
        std::vector<std::byte> received(sent.size());
        EXPECT_TRUE(ChildProcess(60s, [&](auto& output) { output.write(sent); }).read(received));
        EXPECT_TRUE(received == sent);
        EXPECT_TRUE(noChildIsLeft());
    }
}

TEST(ChildProcess, AChildThatFailsSendsNothingAndPrintsNothing)
{
    const struct {
        const char* name;
        void (*work)();
    } cases[] = {
        {"crash", [] { std::raise(SIGSEGV); }},
        {"abort", [] { std::abort(); }},
        {"exception", [] { throw 1; }},
        {"hang", [] { pause(); }},
        {"chatter", [] { std::fputs("noise", stderr); }},
    };
    for (const auto& [name, work] : cases) {
        testing::internal::CaptureStderr();
        std::byte received[1];
        // The child of the "hang" case waits for a signal, so here the limit of 200 ms ends the
        // read.
        EXPECT_FALSE(ChildProcess(200ms, [work = work](auto&) { work(); }).read(received)) << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << name;
        EXPECT_TRUE(noChildIsLeft()) << name;
    }
}

} // namespace
