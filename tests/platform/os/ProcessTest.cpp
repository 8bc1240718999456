#include "platform/os/Process.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

namespace tempest {
namespace {

void expectNoChildLeft() {
  errno = 0;
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a worker was left unreaped";
  EXPECT_EQ(errno, ECHILD);
}

// Job i: i bytes of 'a' + i % 26 (job 0 an empty result, job 6 more than a pipe holds).
std::string Expected(std::size_t i) { return std::string(i == 6 ? 300'000 : i, static_cast<char>('a' + i % 26)); }

TEST(WorkerProcesses, ResultsComeBackByJobWhateverOrderTheyEndIn) {
  WorkerProcessOptions options;
  options.workers = 3;
  std::vector<std::size_t> progress;
  const WorkerProcessRun run = runInWorkerProcesses(
      12, options,
      [](std::size_t i) {
        // Early jobs take longest, so they end after later ones.
        std::this_thread::sleep_for(std::chrono::milliseconds(i < 3 ? 60 - 20 * static_cast<int>(i) : 1));
        return Expected(i);
      },
      [&](std::size_t done, std::size_t all) {
        EXPECT_EQ(all, 12u);
        progress.push_back(done);
      });
  ASSERT_TRUE(run.ok()) << run.failure;
  ASSERT_EQ(run.results.size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    ASSERT_TRUE(run.results[i]) << i;
    EXPECT_EQ(*run.results[i], Expected(i)) << i;
  }
  EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  expectNoChildLeft();
}

// A worker that dies, fails or lies fails the run: the line says how and during which
// job, and which jobs did not finish; the other workers are stopped and reaped.
TEST(WorkerProcesses, AWorkerThatDiesOrFailsStopsTheRunAndSaysWhatDidNotFinish) {
  struct Case {
    std::int64_t faultAt;
    int exitStatus;
    std::size_t throwAt, hugeAt;
    const char* cause;
  };
  constexpr std::size_t kNone = 99;
  const Case cases[] = {
      {3, -1, kNone, kNone, "a worker process was killed by signal 9 (Killed) during job 4; "},
      {0, 3, kNone, kNone, "a worker process exited with status 3 during job 1; "},
      {5, 0, kNone, kNone, "a worker process ended early during job 6; "},
      {-1, 0, 2, kNone, "a worker process exited with status 4 during job 3; "},
      {-1, 0, kNone, 4, "a worker process sent a result of 1048577 bytes (at most 1048576); "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cause);
    WorkerProcessOptions options;
    options.workers = 2;
    options.testFault = {.atJob = c.faultAt, .exitStatus = c.exitStatus};
    const WorkerProcessRun run = runInWorkerProcesses(8, options, [&](std::size_t i) {
      if (i == c.throwAt) throw std::runtime_error("job failed");
      if (i == c.hugeAt) return std::string(kMaxJobResultBytes + 1, 'x');
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return std::string(1, 'r');
    });
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.ok());
    EXPECT_EQ(run.failure.rfind(c.cause, 0), 0u) << run.failure;
    EXPECT_NE(run.failure.find(" of 8 did not finish"), std::string::npos) << run.failure;
    for (const std::optional<std::string>& result : run.results) {
      if (result) {
        EXPECT_EQ(*result, "r") << "only whole results are kept";
      }
    }
    expectNoChildLeft();
  }
}

#if defined(__linux__)
// Ctrl-C ends the process that runs the pool; its workers end with it, even in the
// middle of a job that would run on for long.
TEST(WorkerProcesses, WorkersEndWithTheProcessThatStartedThem) {
  // Orphaned workers come to this process, so it can see how they ended.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  int pids[2];
  ASSERT_EQ(::pipe(pids), 0);
  const pid_t runner = ::fork();
  ASSERT_GE(runner, 0);
  if (runner == 0) {
    ::close(pids[0]);
    WorkerProcessOptions options;
    options.workers = 2;
    runInWorkerProcesses(2, options, [&](std::size_t) {
      const pid_t self = ::getpid();
      if (::write(pids[1], &self, sizeof self) != sizeof self) ::_exit(9);
      std::this_thread::sleep_for(std::chrono::seconds(60));
      return std::string();
    });
    ::_exit(0);
  }
  ::close(pids[1]);
  pid_t workers[2] = {-1, -1};
  for (pid_t& w : workers) ASSERT_EQ(::read(pids[0], &w, sizeof w), static_cast<ssize_t>(sizeof w));
  ::close(pids[0]);

  ASSERT_EQ(::kill(runner, SIGINT), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(runner, &status, 0), runner);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  for (pid_t w : workers) {
    const auto start = std::chrono::steady_clock::now();
    pid_t r = 0;
    while ((r = ::waitpid(w, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(r, w) << "worker " << w << " outlived its parent";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
  expectNoChildLeft();
}
#endif

TEST(WorkerProcesses, NoJobsNeedNoWorkers) {
  const WorkerProcessRun run = runInWorkerProcesses(0, {}, [](std::size_t) { return std::string(); });
  EXPECT_TRUE(run.ok());
  EXPECT_TRUE(run.results.empty());
  EXPECT_GE(onlineCores(), 1);
}

}  // namespace
}  // namespace tempest
