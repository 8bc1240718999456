// Jobs run in worker processes, for work that must not share a process (or simply
// goes faster on every core): the simulation's fights.
//
//   WorkerProcessOptions options{.workers = 4, .jobNoun = "fight", .logName = "simulate"};
//   WorkerProcessRun run = runInWorkerProcesses(fights.size(), options,
//       [&](std::size_t i) { return encode(simulate(fights[i])); },   // in a worker
//       [&](std::size_t done, std::size_t all) { progress(done, all); });   // here
//
// Each worker is a copy of this process made by fork() (so the job function and its
// data need no encoding to reach it), handed one job at a time, the next one as soon
// as it finishes one, so long jobs do not hold the others up. A job's result is bytes
// (at most kMaxJobResultBytes), returned here by job index whatever order the jobs
// end in. Workers that die or fail stop the run: the others are killed, and the run
// says which worker ended how, during which job, and which jobs did not finish.
// Workers end with this process: Ctrl-C (or any signal that ends it) ends them too.
//
// fork() copies the calling thread only: call it while no other thread of this
// process holds a lock the jobs need (the engine's render and audio threads). Where
// there is no fork() (non-POSIX builds) no worker starts and the caller runs the
// jobs itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempest {

inline constexpr std::size_t kMaxJobResultBytes = 1u << 20;

// The processor cores online, at least 1.
int onlineCores();

struct WorkerProcessOptions {
  int workers = 1;  // at most this many, and never more than there are jobs
  // Names used in the failure text ("fight 3 of 20") and in logged warnings.
  std::string jobNoun = "job";
  std::string logName = "worker processes";
  // Test hook: the worker handed job `atJob` (counted from 0) ends instead of running
  // it, by exiting with `exitStatus`, or by SIGKILL when exitStatus < 0.
  struct Fault {
    std::int64_t atJob = -1;
    int exitStatus = -1;
  } testFault;
};

struct WorkerProcessRun {
  // False when no worker could be started (nothing ran; the caller may run the jobs
  // itself).
  bool started = false;
  // By job index; empty for a job that did not finish.
  std::vector<std::optional<std::string>> results;
  // Set when a worker died or failed, or its results cannot be trusted: one line,
  // e.g. "a worker process was killed by signal 9 (Killed) during fight 5; fights
  // 5-10 of 10 did not finish".
  std::string failure;
  bool ok() const { return started && failure.empty(); }
};

// Runs jobs 0..count-1 as described above. `job(i)` runs in a worker; `progress(done,
// count)` runs in this process after each result arrives, while no worker has failed.
// Exceptions thrown by `job` end its worker (a failure of the run).
WorkerProcessRun runInWorkerProcesses(std::size_t count, const WorkerProcessOptions& options,
                                      const std::function<std::string(std::size_t)>& job,
                                      const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace tempest
