/*
 * Counts processor cores and spreads numbered jobs over forked copies of the calling process. The
 * parent gives each worker two pipes: job indices go down one, and a fixed header followed by the
 * result's bytes comes back on the other. A worker holds one job at a time, and its finished
 * result is what earns it the next. Closing the command pipe tells a worker to exit, and the end
 * of its result pipe tells the parent that it has gone. The first failure stops the run, after
 * which every worker is still waited for. Builds without fork get a stub that starts nothing.
 */
#include "platform/os/Process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>
#include <type_traits>

#if defined(__unix__) || defined(__APPLE__)
#define TEMPEST_WORKERS_FORK 1
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif
#else
#define TEMPEST_WORKERS_FORK 0
#endif

#include "platform/log/Log.h"

namespace tempest {

// The system's count is capped at 65536 so that it fits an int. hardware_concurrency() may return
// 0 when it cannot tell, hence the floor of 1.
int onlineCores() {
#if TEMPEST_WORKERS_FORK
  const long n = ::sysconf(_SC_NPROCESSORS_ONLN);
  if (n > 0) return static_cast<int>(std::min<long>(n, 1 << 16));
#endif
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

#if !TEMPEST_WORKERS_FORK

WorkerProcessRun runInWorkerProcesses(std::size_t count, const WorkerProcessOptions&,
                                      const std::function<std::string(std::size_t)>&,
                                      const std::function<void(std::size_t, std::size_t)>&) {
  // started stays false and every result stays empty, which tells the caller to run the jobs
  // itself.
  WorkerProcessRun run;
  run.results.resize(count);
  return run;
}

#else

namespace {

// What precedes a result's bytes on the pipe from a worker.
struct ResultHeader {
  std::int64_t index = -1;
  std::uint64_t size = 0;
};
// The header crosses the pipe as raw memory, which only a trivially copyable type allows. Both
// ends are the same program image, so layout and byte order agree.
static_assert(std::is_trivially_copyable_v<ResultHeader>);

// A pipe may take only part of the data, so the loop goes on from where the last write stopped,
// and a write interrupted by a signal is repeated.
bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// False at the end of the stream or on an error before `size` bytes arrived.
bool ReadAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Setting the descriptor to -1 makes a second call harmless and marks the pipe as closed, which
// the parent's loop tests to see which workers are left.
void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// A worker process: reads job indices from `commands` until the parent closes it,
// runs each job and writes its result to `results`. Never returns into the caller's
// code (this is a copy of the parent's process).
[[noreturn]] void WorkerMain(int commands, int results, std::size_t count,
                             const std::function<std::string(std::size_t)>& job,
                             const WorkerProcessOptions::Fault& fault) {
  // fork() hands down the parent's ignored SIGPIPE, so the default has to be restored for a write
  // to a closed pipe to end the worker.
  std::signal(SIGPIPE, SIG_DFL);  // the parent is gone: stop
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // Exit statuses seen by DescribeEnd: 0 when the commands ran out, 4 for an exception from the
  // job, 5 for a failed write, 6 for an index out of range. _exit() is used so that the parent's
  // exit handlers and stream buffers, copied by fork(), are not run or flushed here.
  int status = 0;
  try {
    std::int64_t index = -1;
    while (ReadAll(commands, &index, sizeof index)) {
      if (index < 0 || static_cast<std::size_t>(index) >= count) {
        status = 6;
        break;
      }
      if (index == fault.atJob) {
        if (fault.exitStatus < 0) std::raise(SIGKILL);
        ::_exit(fault.exitStatus);
      }
      const std::string result = job(static_cast<std::size_t>(index));
      const ResultHeader header{index, result.size()};
      if (!WriteAll(results, &header, sizeof header) || !WriteAll(results, result.data(), result.size())) {
        status = 5;
        break;
      }
    }
  } catch (...) {
    status = 4;
  }
  ::_exit(status);
}

std::string DescribeEnd(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    const char* name = ::strsignal(sig);
    return "was killed by signal " + std::to_string(sig) + (name ? std::string(" (") + name + ")" : "");
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) return "exited with status " + std::to_string(WEXITSTATUS(status));
  // Reached for a status of 0: the worker exited normally although it still owed a result.
  return "ended early";
}

// "fights 3, 7-9 of 20" (counted from 1) for indices counted from 0, ascending.
std::string NameJobs(const std::string& noun, const std::vector<std::size_t>& indices, std::size_t all) {
  std::string text = noun + (indices.size() == 1 ? " " : "s ");
  for (std::size_t i = 0; i < indices.size();) {
    // j runs to the end of a block of consecutive indices. For 2, 6, 7, 8 the first block is 2
    // alone, giving "3", and the second spans 6 to 8, giving "7-9".
    std::size_t j = i;
    while (j + 1 < indices.size() && indices[j + 1] == indices[j] + 1) ++j;
    if (i) text += ", ";
    text += std::to_string(indices[i] + 1);
    if (j > i) text += "-" + std::to_string(indices[j] + 1);
    i = j + 1;
  }
  return text + " of " + std::to_string(all);
}

}  // namespace

WorkerProcessRun runInWorkerProcesses(std::size_t count, const WorkerProcessOptions& options,
                                      const std::function<std::string(std::size_t)>& job,
                                      const std::function<void(std::size_t, std::size_t)>& progress) {
  struct Worker {
    pid_t pid = -1;
    int commands = -1, results = -1;  // the parent's ends
    std::int64_t job = -1;            // handed out and not yet back
    std::string pending;              // bytes of a result not complete yet
    // Keeps a death caused by stopAll from being reported as the reason the run failed.
    bool killedByUs = false;
    int status = 0;
  };
  WorkerProcessRun run;
  run.results.resize(count);
  if (count == 0) {
    // With no jobs the run counts as a success, so started is set although nothing is forked.
    run.started = true;
    return run;
  }
  const std::string& noun = options.jobNoun;
  // At least one worker even for a zero or negative setting, and no more than there are jobs: 8
  // workers for 3 jobs gives 3.
  const std::size_t wanted = std::min(static_cast<std::size_t>(std::max(options.workers, 1)), count);
  // A worker that died must not take this process with it when it is sent a job.
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &previous);
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t parent = ::getpid();

  std::vector<Worker> workers;
  workers.reserve(wanted);
  for (std::size_t k = 0; k < wanted; ++k) {
    int commandPipe[2], resultPipe[2];
    // Running out of descriptors or processes is not a failure by itself: the loop stops and the
    // run goes on with the workers it has.
    if (::pipe(commandPipe) != 0) break;
    if (::pipe(resultPipe) != 0) {
      ::close(commandPipe[0]);
      ::close(commandPipe[1]);
      break;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      for (int fd : {commandPipe[0], commandPipe[1], resultPipe[0], resultPipe[1]}) ::close(fd);
      break;
    }
    if (pid == 0) {
#if defined(__linux__)
      // Ends with the parent, however it ends (Ctrl-C, a kill), even mid-job.
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(3);
#endif
      // Only the worker itself may hold its result pipe, or its death would not
      // reach the parent as the end of that pipe.
      for (Worker& w : workers) {
        // A copy of another worker's command end would also keep that worker from seeing its
        // commands end when the parent closes its own.
        Close(w.commands);
        Close(w.results);
      }
      ::close(commandPipe[1]);
      ::close(resultPipe[0]);
      WorkerMain(commandPipe[0], resultPipe[1], count, job, options.testFault);
    }
    ::close(commandPipe[0]);
    ::close(resultPipe[1]);
    Worker& w = workers.emplace_back();
    w.pid = pid;
    w.commands = commandPipe[1];
    w.results = resultPipe[0];
  }
  (void)parent;
  // SIGPIPE handling belongs to the whole process, so it is put back on this return as well as on
  // the normal one.
  if (workers.empty()) {
    ::sigaction(SIGPIPE, &previous, nullptr);
    return run;
  }
  run.started = true;
  if (workers.size() < wanted)
    Log::warning(options.logName + ": started " + std::to_string(workers.size()) + " of " + std::to_string(wanted) +
                 " worker processes");

  std::size_t next = 0;
  std::size_t done = 0;
  bool stopping = false;
  Worker* firstFailed = nullptr;
  // Gives the worker its next job or, when none is left or the run is stopping, closes its
  // commands, so that its read loop ends and it exits with 0. The job of -1 then marks the coming
  // end of its result pipe as expected.
  auto handOut = [&](Worker& w) {
    if (stopping || next >= count) {
      w.job = -1;
      Close(w.commands);
      return;
    }
    w.job = static_cast<std::int64_t>(next++);
    // A failed write shows up as the end of the worker's result pipe.
    WriteAll(w.commands, &w.job, sizeof w.job);
  };
  // The failed worker is not killed here, so that its own exit status survives to be described.
  // The others lose their command pipe and are killed if their result pipe is still open.
  auto stopAll = [&](Worker& failed) {
    if (!firstFailed) firstFailed = &failed;
    stopping = true;
    for (Worker& w : workers) {
      Close(w.commands);
      if (&w != &failed && w.results >= 0) {
        ::kill(w.pid, SIGKILL);
        w.killedByUs = true;
      }
    }
  };
  // For a worker that broke the protocol. The reason is stored first because its exit status will
  // only show the SIGKILL sent here.
  auto distrust = [&](Worker& w, std::string why) {
    if (run.failure.empty()) run.failure = std::move(why);
    ::kill(w.pid, SIGKILL);
    Close(w.results);
    stopAll(w);
  };
  for (Worker& w : workers) handOut(w);

  std::vector<pollfd> polled;
  std::vector<Worker*> polledWorker;
  char buffer[4096];
  for (;;) {
    // The list is rebuilt on each pass from the result pipes still open, and the loop ends when
    // there are none. Killed workers stay in it until their pipe ends, so results they had already
    // sent are still collected.
    polled.clear();
    polledWorker.clear();
    for (Worker& w : workers)
      if (w.results >= 0) {
        polled.push_back({w.results, POLLIN, 0});
        polledWorker.push_back(&w);
      }
    if (polled.empty()) break;
    if (::poll(polled.data(), polled.size(), -1) < 0) {
      if (errno == EINTR) continue;
      run.failure = std::string("waiting for the worker processes failed: ") + std::strerror(errno);
      stopAll(*polledWorker.front());
      for (Worker* w : polledWorker) Close(w->results);
      break;
    }
    for (std::size_t p = 0; p < polled.size(); ++p) {
      if (polled[p].revents == 0) continue;
      Worker& w = *polledWorker[p];
      if (w.results < 0) continue;
      const ssize_t n = ::read(w.results, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {  // the worker is gone (or its pipe broke)
        Close(w.results);
        // An end of the pipe is a failure only while a job is owed and the parent did not kill the
        // worker itself.
        if (w.job >= 0 && !w.killedByUs) stopAll(w);
        continue;
      }
      // A read can stop anywhere, even inside a header, so bytes gather here until a whole result
      // is present.
      w.pending.append(buffer, static_cast<std::size_t>(n));
      while (w.results >= 0 && w.pending.size() >= sizeof(ResultHeader)) {
        ResultHeader header;
        std::memcpy(&header, w.pending.data(), sizeof header);
        if (header.index != w.job) {  // not what it was given: trust nothing from it
          distrust(w, "a worker process sent the result of a " + noun + " it was not given");
          break;
        }
        // Tested before the size is used, so an oversized result is refused without collecting its
        // bytes, and the sum below cannot overflow.
        if (header.size > kMaxJobResultBytes) {
          distrust(w, "a worker process sent a result of " + std::to_string(header.size) + " bytes (at most " +
                          std::to_string(kMaxJobResultBytes) + ")");
          break;
        }
        // A result of 5000 bytes needs 5016 with its 16-byte header; one read brings at most 4096,
        // so it waits for another.
        if (w.pending.size() < sizeof header + header.size) break;
        const auto index = static_cast<std::size_t>(header.index);
        // An empty string still fills the optional, so a job without output counts as finished.
        run.results[index] = w.pending.substr(sizeof header, static_cast<std::size_t>(header.size));
        w.pending.erase(0, sizeof header + static_cast<std::size_t>(header.size));
        ++done;
        if (progress && !stopping) progress(done, count);
        // Only now is the worker's job replaced, since the index check above compares against it.
        handOut(w);
      }
    }
  }

  // Each worker is waited for, killed ones too, so that no zombies remain. Closing the commands
  // first lets a worker still reading them finish.
  for (Worker& w : workers) {
    Close(w.commands);
    int status = 0;
    pid_t r;
    do r = ::waitpid(w.pid, &status, 0);
    while (r < 0 && errno == EINTR);
    // If waitpid fails there is no status to judge, and 0 makes the worker count as having exited
    // normally.
    w.status = r == w.pid ? status : 0;
    const bool clean = WIFEXITED(w.status) && WEXITSTATUS(w.status) == 0;
    // Catches a worker that ended badly with no job in hand, which the loop above let pass.
    if (!clean && !w.killedByUs && !firstFailed) firstFailed = &w;
  }
  ::sigaction(SIGPIPE, &previous, nullptr);

  // A reason already recorded by distrust or the failed poll takes precedence over the exit
  // status.
  if (firstFailed && run.failure.empty()) {
    run.failure = "a worker process " + DescribeEnd(firstFailed->status);
    if (firstFailed->job >= 0) run.failure += " during " + noun + " " + std::to_string(firstFailed->job + 1);
  }
  if (!run.failure.empty()) {
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < count; ++i)
      if (!run.results[i]) missing.push_back(i);
    // Possible when a worker fails after handing in its last result: the results are all there,
    // but the failure text still makes ok() false.
    if (missing.empty()) run.failure += "; all " + noun + "s finished, but the results are not trusted";
    else run.failure += "; " + NameJobs(noun, missing, count) + " did not finish";
  }
  return run;
}

#endif

}  // namespace tempest
