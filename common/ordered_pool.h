// Batches of work done by worker threads and handed back in the order they
// were given, so that what a run writes is the same byte for byte whatever
// the number of threads. At most a window of batches is in hand at once:
// memory stays bounded by it, however many batches a run makes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace kav3 {

template <class Batch>
class OrderedPool {
 public:
  // `work` runs on a worker thread (or on the giving thread, lending a hand)
  // and may touch only its batch and what nothing changes while the pool
  // runs; `deliver` runs on the thread that gives the batches, in their
  // order.
  using Work = std::function<void(Batch&)>;
  using Deliver = std::function<void(Batch&)>;

  // No workers: each batch is worked and delivered at once, on the caller's
  // thread.
  OrderedPool(unsigned workers, Work work, Deliver deliver)
      : workers_(workers), window_(std::size_t{2} * workers), work_(std::move(work)), deliver_(std::move(deliver)) {}
  OrderedPool(const OrderedPool&) = delete;
  OrderedPool& operator=(const OrderedPool&) = delete;
  // Batches not delivered by then (after an exception) are dropped.
  ~OrderedPool() { stop(); }

  // Gives the next batch; delivers those done before it, working or waiting
  // while the window is full.
  void push(std::unique_ptr<Batch> batch) {
    if (threads_.empty() && workers_ > 0) start();
    if (threads_.empty()) {
      work_(*batch);
      deliver_(*batch);
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      inHand_.push_back(Slot{std::move(batch), false, nullptr});
      waiting_.push_back(&inHand_.back());
    }
    workReady_.notify_one();
    deliverDone(window_);
  }

  // The last batch (or none): a run of a single batch starts no thread.
  // Then waits for every batch and delivers it. An exception thrown by a
  // batch's work is thrown here, or by push, in the batch's turn.
  void finish(std::unique_ptr<Batch> last = nullptr) {
    if (last && threads_.empty()) workers_ = 0;
    if (last) push(std::move(last));
    deliverDone(0);
    stop();
  }

 private:
  struct Slot {
    std::unique_ptr<Batch> batch;
    bool done = false;
    std::exception_ptr failure;
  };

  void start() {
    try {
      for (unsigned i = 0; i < workers_; ++i) threads_.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
      // No more threads to be had: those started do the work, or the
      // caller's thread does.
      if (threads_.empty()) workers_ = 0;
    }
  }

  void run() {
    std::unique_lock lock(mutex_);
    while (true) {
      workReady_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
      if (stopping_) return;
      workNext(lock);
      batchDone_.notify_all();
    }
  }

  // Works the oldest batch no one has taken, unlocking while it runs.
  void workNext(std::unique_lock<std::mutex>& lock) {
    Slot* slot = waiting_.front();
    waiting_.pop_front();
    lock.unlock();
    try {
      work_(*slot->batch);
    } catch (...) {
      slot->failure = std::current_exception();
    }
    lock.lock();
    slot->done = true;
  }

  // Delivers the batches done at the front, and while more than `limit`
  // are in hand, works those no worker has taken (the front first) or waits
  // for the front: the giving thread lends a hand rather than idle, so one
  // worker beside it keeps two processors busy.
  void deliverDone(std::size_t limit) {
    std::unique_lock lock(mutex_);
    while (!inHand_.empty()) {
      if (!inHand_.front().done) {
        if (inHand_.size() <= limit) return;
        if (!waiting_.empty()) {
          workNext(lock);
          continue;
        }
        batchDone_.wait(lock, [&] { return inHand_.front().done; });
      }
      Slot slot = std::move(inHand_.front());
      inHand_.pop_front();
      lock.unlock();
      if (slot.failure) std::rethrow_exception(slot.failure);
      deliver_(*slot.batch);
      lock.lock();
    }
  }

  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
      waiting_.clear();
    }
    workReady_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    workers_ = 0;  // a batch given after finish is worked at once
  }

  unsigned workers_;
  std::size_t window_;
  Work work_;
  Deliver deliver_;
  std::mutex mutex_;
  std::condition_variable workReady_;
  std::condition_variable batchDone_;
  std::deque<Slot> inHand_;    // in the order given; a deque keeps the slots in place
  std::deque<Slot*> waiting_;  // of those, the ones no worker has taken
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace kav3
