#include "runtime/render/FramePool.h"

#include <gtest/gtest.h>

#include <atomic>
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
