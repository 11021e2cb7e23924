#include "runtime/render/FramePool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace rt;

TEST(FramePool, EveryJobRunsOnceWhateverTheNumberOfThreads) {
  for (int threads : {1, 2, 4}) {
    FramePool pool(threads);
    for (int count : {0, 1, 3, 100}) {
      std::vector<std::atomic<int>> runs(count);
      std::mutex m;
      std::set<std::thread::id> ids;
      pool.run(count, [&](int i) {
        runs[i]++;
        std::lock_guard lock(m);
        ids.insert(std::this_thread::get_id());
      });
      for (int i = 0; i < count; ++i) EXPECT_EQ(runs[i], 1) << threads << " threads, job " << i << " of " << count;
      EXPECT_LE(int(ids.size()), threads);
      if (threads == 1 && count) EXPECT_EQ(*ids.begin(), std::this_thread::get_id());
    }
  }
}

TEST(FramePool, ARunInsideAJobRunsInOrderOnItsThread) {
  FramePool pool(3);
  std::atomic<int> inner{0};
  pool.run(4, [&](int) {
    auto self = std::this_thread::get_id();
    int before = -1;
    pool.run(5, [&](int j) {
      EXPECT_EQ(std::this_thread::get_id(), self);
      EXPECT_EQ(j, before + 1);
      before = j;
      inner++;
    });
  });
  EXPECT_EQ(inner, 20);
}

TEST(FramePool, AThrowingJobIsRethrownAfterTheOthersFinished) {
  FramePool pool(4);
  std::atomic<int> finished{0};
  EXPECT_THROW(pool.run(50,
                        [&](int i) {
                          if (i == 7) throw std::runtime_error("bad piece");
                          finished++;
                        }),
               std::runtime_error);
  EXPECT_EQ(finished, 49);
  pool.setThreads(2);  // the pool still works, at another size
  finished = 0;
  pool.run(10, [&](int) { finished++; });
  EXPECT_EQ(finished, 10);
}

// Runs follow one another faster than workers wake: a run returns as soon as its own jobs are done, and a
// worker waking late takes no job of a run that is over (each job of each run runs once, and before its
// run returns).
TEST(FramePool, ShortRunsInARowEachRunTheirJobsOnceBeforeReturning) {
  auto pool = std::make_unique<FramePool>(4);
  constexpr int kRuns = 3000;
  std::vector<std::vector<std::atomic<int>>> runs;
  runs.reserve(kRuns);
  for (int r = 0; r < kRuns; ++r) {
    int count = 2 + r % 5;
    runs.emplace_back(count);
    auto& counters = runs.back();
    pool->run(count, [&counters](int i) { counters[i]++; });
    for (int i = 0; i < count; ++i) ASSERT_EQ(counters[i], 1) << "run " << r << ", job " << i << " on return";
  }
  pool.reset();  // joins the workers: nothing runs any more
  for (int r = 0; r < kRuns; ++r)
    for (size_t i = 0; i < runs[r].size(); ++i) ASSERT_EQ(runs[r][i], 1) << "run " << r << ", job " << i;
}
