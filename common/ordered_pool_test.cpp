/*
 * Runs OrderedPool on small numbered batches and checks the order of delivery, the bound on
 * batches in memory, the help of the giving thread and the turn in which a failure surfaces. The
 * shared work function leaves a sum and a thread id in each batch, and the deliver callbacks check
 * or record them on the giving thread. A global count of live batches shows how many exist at
 * once.
 */
#include "common/ordered_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kav3 {
namespace {

std::atomic<int> alive{0};

struct Batch {
  Batch(int n) : number(n) { ++alive; }
  ~Batch() { --alive; }
  // A copy would lower the count when destroyed without having raised it.
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  int number;
  long result = 0;
  std::thread::id workedOn;
};

void work(Batch& b) {
  // Uneven work, so that later batches are often done first.
  if (b.number % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
  // Adds to the result instead of setting it, so a batch worked twice shows: batch 3 gives 6 once,
  // 12 twice.
  for (int i = 0; i <= b.number; ++i) b.result += i;
  b.workedOn = std::this_thread::get_id();
}

TEST(OrderedPool, DeliversEveryBatchInOrderWithABoundedWindow) {
  for (unsigned workers : {0U, 1U, 4U}) {
    std::vector<int> order;
    int mostAlive = 0;
    OrderedPool<Batch> pool(workers, work, [&](Batch& b) {
      EXPECT_EQ(b.result, static_cast<long>(b.number) * (b.number + 1) / 2);
      order.push_back(b.number);
      mostAlive = std::max(mostAlive, alive.load());
    });
    constexpr int kBatches = 500;
    for (int i = 0; i < kBatches - 1; ++i) pool.push(std::make_unique<Batch>(i));
    pool.finish(std::make_unique<Batch>(kBatches - 1));
    ASSERT_EQ(order.size(), std::size_t{kBatches}) << workers << " workers";
    for (int i = 0; i < kBatches; ++i) ASSERT_EQ(order[i], i) << workers << " workers";
    // The window, the batch being given and the one being delivered.
    EXPECT_LE(mostAlive, static_cast<int>(2 * workers + 2)) << workers << " workers";
    EXPECT_EQ(alive.load(), 0);
  }
}

TEST(OrderedPool, ASingleBatchIsWorkedOnTheCallersThread) {
  std::thread::id workedOn;
  OrderedPool<Batch> pool(4, work, [&](Batch& b) { workedOn = b.workedOn; });
  pool.finish(std::make_unique<Batch>(3));
  EXPECT_EQ(workedOn, std::this_thread::get_id());
}

// With the window full and batches no worker has taken, the giving thread
// works them itself: here the one worker waits until it has.
TEST(OrderedPool, TheGivingThreadWorksWhileTheWindowIsFull) {
  const std::thread::id caller = std::this_thread::get_id();
  // Declared before the pool, whose destructor joins the worker that still reads it.
  std::atomic<bool> helped{false};
  std::vector<int> order;
  OrderedPool<Batch> pool(
      1,
      [&](Batch& b) {
        work(b);
        if (b.workedOn == caller) helped = true;
        // Gives up after about 1000 sleeps of 1 ms, so a pool that never helps fails the test
        // instead of hanging it.
        for (int i = 0; i < 1000 && !helped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      },
      [&](Batch& b) { order.push_back(b.number); });
  for (int i = 0; i < 19; ++i) pool.push(std::make_unique<Batch>(i));
  pool.finish(std::make_unique<Batch>(19));
  EXPECT_TRUE(helped);
  ASSERT_EQ(order.size(), 20U);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(order[i], i);
}

TEST(OrderedPool, AFailedBatchThrowsInItsTurnAfterThoseBeforeIt) {
  std::vector<int> order;
  OrderedPool<Batch> pool(
      3,
      [](Batch& b) {
        work(b);
        if (b.number == 40) throw std::runtime_error("no room");
      },
      [&](Batch& b) { order.push_back(b.number); });
  EXPECT_THROW(
      {
        for (int i = 0; i < 100; ++i) pool.push(std::make_unique<Batch>(i));
        pool.finish();
      },
      std::runtime_error);
  // Batches 0 to 39 are delivered, 40 rethrows before its delivery, and later ones are dropped
  // even if already worked.
  ASSERT_EQ(order.size(), 40U);
  EXPECT_EQ(order.back(), 39);
}

}  // namespace
}  // namespace kav3
