// A small fixed pool of threads for splitting one job into independent pieces (the
// bands of a frame).
//
// Threads are started in the constructor and joined in stop() or the destructor;
// nothing is started or stopped in between. `run` hands out piece indices to the
// workers and the calling thread alike and returns once every piece is done, so a
// caller sees all the pieces' writes afterwards. A worker that wakes late (a busy
// machine) finds nothing left and is not waited for. One `run` at a time.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tempest {

class WorkerPool {
 public:
  // `threads` counts the caller: 1 starts no thread at all.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Threads taking part in run(), the caller included (1 once stopped).
  int threads() const { return static_cast<int>(workers_.size()) + 1; }

  // Calls piece(index, thread) for every index in [0, count), each exactly once, on
  // any of the threads (thread 0 is the caller; others 1..threads()-1). Pieces
  // must not touch the same memory unless they only read it.
  void run(int count, const std::function<void(int index, int thread)>& piece);

  // Joins the threads; run() then does everything on the caller.
  void stop();

 private:
  void work(int thread);
  // Claims and runs pieces of job `generation` until none is left.
  void drain(std::uint32_t generation, int count, const std::function<void(int, int)>* piece, int thread);

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  // The current job, guarded by mutex_.
  const std::function<void(int, int)>* piece_ = nullptr;
  int count_ = 0;
  std::uint32_t generation_ = 0;
  bool stopping_ = false;
  // Job generation (high half) and next piece (low half): a claim made with a stale
  // generation fails, so a late worker never runs a piece of a finished job.
  std::atomic<std::uint64_t> ticket_{0};
  std::atomic<int> remaining_{0};  // pieces of the current job not yet finished
};

}  // namespace tempest
