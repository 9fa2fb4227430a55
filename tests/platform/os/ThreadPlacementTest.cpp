/*
 * Checks how threads picked by a name prefix are spread over the cores a process may use. For each
 * case the test thread narrows its own set of cores, starts named threads that take over that set,
 * calls the spreading function, and reads back from the kernel where the threads may run. The
 * order matters: the limit must be in place before the threads start, and they must still be alive
 * when they are placed and read. The full set of cores is given back after each case.
 */
#include "platform/os/ThreadPlacement.hpp"

#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace sl {
namespace {

// Returns the cores the kernel lets a thread run on, in rising order; id 0 means the calling
// thread. If the kernel refuses the query, the list is empty.
std::vector<int> coresOf(pid_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cores;
    if (sched_getaffinity(thread, sizeof set, &set) != 0) return cores;
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set)) cores.push_back(core);
    return cores;
}

/// Named threads that wait until the fixture ends, each telling its kernel thread id.
class NamedThreads {
public:
    // `ids_` gets its full size before any thread starts, so the threads can write to separate
    // slots without the vector ever moving. The constructor returns once all threads have set
    // their name and id; with a count of 0 it returns at once.
    NamedThreads(const std::string& prefix, int count) : ids_(static_cast<std::size_t>(count)) {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, name = prefix + std::to_string(i), i] {
                // Linux allows 15 characters in a thread name and refuses longer ones, so prefix
                // and number together must stay within that.
                pthread_setname_np(pthread_self(), name.c_str());
                ids_[static_cast<std::size_t>(i)] = gettid();
                // Counted last, so that when the constructor sees the full count, the name and the
                // id are already in place.
                ++ready_;
                while (!done_)
                    std::this_thread::yield();
            });
        while (ready_ < count)
            std::this_thread::yield();
    }
    ~NamedThreads() {
        // Must come before the joins, or the threads would go on spinning and the joins would
        // never return.
        done_ = true;
        for (std::thread& t : threads_)
            t.join();
    }
    const std::vector<pid_t>& ids() const { return ids_; }

private:
    std::vector<pid_t> ids_;
    std::vector<std::thread> threads_;
    std::atomic<int> ready_{0};
    std::atomic<bool> done_{false};
};

struct PlacementCase {
    const char* what;
    int cores;    ///< the cores this process may run on
    int threads;  ///< named threads started on them
    // The count the call should return; 0 means the threads keep the cores they started with.
    std::size_t placed;
};

TEST(ThreadPlacement, NamedThreadsGetACoreEachOnlyWhenTheyFillTheCores) {
    const std::vector<int> all = coresOf(0);
    // The largest case takes the first three entries of `all`.
    if (all.size() < 3) GTEST_SKIP() << "needs three cores";
    const PlacementCase cases[] = {
        {"as many threads as cores: one each", 2, 2, 2},
        {"more threads than cores: in turn", 2, 3, 3},
        {"a core to spare: left to the kernel", 3, 2, 0},
        {"no such threads", 2, 0, 0},
    };
    for (const PlacementCase& c : cases) {
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (int i = 0; i < c.cores; ++i)
            CPU_SET(all[static_cast<std::size_t>(i)], &limited);
        // On Linux a new thread inherits the affinity of the thread that creates it, so this limit
        // reaches the threads started below.
        ASSERT_EQ(sched_setaffinity(0, sizeof limited, &limited), 0);
        {
            NamedThreads workers("sl-place-", c.threads);
            // A thread of another name is never moved.
            NamedThreads other("sl-other-", 1);
            EXPECT_EQ(spreadThreadsOverCores("sl-place-"), c.placed) << c.what;
            std::set<int> used;
            for (std::size_t i = 0; i < workers.ids().size(); ++i) {
                const std::vector<int> cores = coresOf(workers.ids()[i]);
                if (c.placed == 0) {
                    EXPECT_EQ(cores.size(), static_cast<std::size_t>(c.cores)) << c.what;
                    continue;
                }
                ASSERT_EQ(cores.size(), 1u) << c.what;
                // Threads take the cores in turn, in the order they were started: with three
                // threads on two cores, thread 2 gets 2 % 2 = 0, the first core again.
                EXPECT_EQ(cores[0], all[i % static_cast<std::size_t>(c.cores)]) << c.what << ", thread " << i;
                used.insert(cores[0]);
            }
            if (c.placed > 0) {
                EXPECT_EQ(used.size(), static_cast<std::size_t>(c.cores)) << c.what;
            }
            EXPECT_EQ(coresOf(other.ids()[0]).size(), static_cast<std::size_t>(c.cores)) << c.what;
        }
        cpu_set_t everything;
        CPU_ZERO(&everything);
        for (int core : all)
            CPU_SET(core, &everything);
        // Gives the test thread its first set of cores back, so that threads started later in this
        // process don't inherit the limit.
        ASSERT_EQ(sched_setaffinity(0, sizeof everything, &everything), 0);
    }
}

}  // namespace
}  // namespace sl
