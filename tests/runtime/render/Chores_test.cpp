// The chores thread runs what it is given in order, off the thread that gives it, and nothing waits for it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/render/Chores.h"

namespace rt {
namespace {

TEST(Chores, RunInTheOrderGivenOnAThreadOfTheirOwn) {
  struct Seen {  // shared with the chores, which may outlive a failed wait
    std::mutex mutex;
    std::condition_variable done;
    std::vector<int> ran;
    std::vector<std::thread::id> on;
  };
  auto seen = std::make_shared<Seen>();
  constexpr int kChores = 50;
  for (int i = 0; i < kChores; ++i)
    Chores::post([seen, i] {
      std::lock_guard lock(seen->mutex);
      seen->ran.push_back(i);
      seen->on.push_back(std::this_thread::get_id());
      seen->done.notify_one();
    });
  std::unique_lock lock(seen->mutex);
  ASSERT_TRUE(seen->done.wait_for(lock, std::chrono::seconds(10), [&] { return seen->ran.size() == size_t(kChores); }));
  for (int i = 0; i < kChores; ++i) EXPECT_EQ(seen->ran[size_t(i)], i);
  for (auto id : seen->on) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace rt
