/*
 * Splits a job into numbered pieces shared by the calling thread and waiting workers. run()
 * publishes the job under the mutex, wakes the workers and then claims pieces in the same drain()
 * loop they use. Claims go through one atomic ticket, so no lock is held while a piece runs.
 */
#include "platform/render/WorkerPool.h"

#include <algorithm>

namespace tempest {

WorkerPool::WorkerPool(int threads) {
  // The caller is thread 0, so 4 starts three workers, numbered 1 to 3, and 0 or less starts none.
  const int extra = std::clamp(threads, 1, 64) - 1;
  workers_.reserve(static_cast<std::size_t>(extra));
  for (int i = 0; i < extra; ++i) workers_.emplace_back([this, i] { work(i + 1); });
}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
  workers_.clear();
}

void WorkerPool::drain(std::uint32_t generation, int count, const std::function<void(int, int)>* piece, int thread) {
  const std::uint64_t job = static_cast<std::uint64_t>(generation) << 32;
  std::uint64_t t = ticket_.load(std::memory_order_acquire);
  while ((t & ~0xffffffffull) == job && static_cast<int>(t & 0xffffffffu) < count) {
    // A failed exchange reloads t, so the loop condition checks generation and count again before
    // the next try.
    if (!ticket_.compare_exchange_weak(t, t + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    (*piece)(static_cast<int>(t & 0xffffffffu), thread);
    if (remaining_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // Taking the mutex keeps this signal from falling between run()'s check of remaining_ and
      // its sleep, where it would be lost.
      std::lock_guard lock(mutex_);
      done_.notify_one();
    }
    t = ticket_.load(std::memory_order_acquire);
  }
}

void WorkerPool::run(int count, const std::function<void(int, int)>& piece) {
  if (count <= 0) return;
  if (workers_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) piece(i, 0);
    return;
  }
  std::uint32_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    generation = ++generation_;
    piece_ = &piece;
    count_ = count;
    remaining_.store(count, std::memory_order_relaxed);
    // Stored last, with release, so a thread that claims from the new ticket also sees the full
    // remaining_ it subtracts from.
    ticket_.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_release);
  }
  wake_.notify_all();
  drain(generation, count, &piece, 0);
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return remaining_.load(std::memory_order_acquire) == 0; });
  piece_ = nullptr;
}

void WorkerPool::work(int thread) {
  std::uint32_t seen = 0;
  while (true) {
    const std::function<void(int, int)>* piece = nullptr;
    int count = 0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      piece = piece_;
      count = count_;
    }
    // The job may already be over (and `piece` gone): drain() then claims nothing.
    if (piece) drain(seen, count, piece, thread);
  }
}

}  // namespace tempest
