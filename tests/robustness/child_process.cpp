#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace lobeset::testing {

Child::Child(const std::function<void()>& setup, const std::function<int()>& work) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) std::abort();
  std::fflush(nullptr);
  m_pid = ::fork();
  if (m_pid < 0) std::abort();
  if (m_pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    setup();
    const int status = work();
    std::fflush(nullptr);
    ::_exit(status);  // no test framework teardown in the child
  }
  ::close(fds[1]);
  m_outputFd = fds[0];
}

Child::~Child() {
  if (!m_reaped) {
    Kill(SIGKILL);
    (void)Wait();
  }
  if (m_outputFd >= 0) ::close(m_outputFd);
}

void Child::Kill(int signal) {
  if (!m_reaped) ::kill(m_pid, signal);
}

ChildResult Child::Wait(std::chrono::seconds deadline) {
  ChildResult result;
  const auto until = std::chrono::steady_clock::now() + deadline;
  // Drain the pipe while waiting, so a chatty child never blocks on it.
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(m_pid, SIGKILL);
      break;
    }
    pollfd pfd{m_outputFd, POLLIN, 0};
    const int ready = ::poll(&pfd, 1, static_cast<int>(std::min<long long>(left.count(), 200)));
    if (ready > 0) {
      char buffer[4096];
      const ssize_t got = ::read(m_outputFd, buffer, sizeof buffer);
      if (got > 0) {
        m_output.append(buffer, static_cast<std::size_t>(got));
        continue;
      }
      if (got == 0) break;  // every writer has gone: the child has ended
    }
    int status = 0;
    rusage usage{};
    if (::wait4(m_pid, &status, WNOHANG, &usage) == m_pid) {
      // Ended while its descendants may still hold the pipe: do not wait on them.
      m_reaped = true;
      result.exited = WIFEXITED(status);
      result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
      result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
      result.maxRssKb = usage.ru_maxrss;
      pollfd rest{m_outputFd, POLLIN, 0};
      char buffer[4096];
      ssize_t got;
      while (::poll(&rest, 1, 0) > 0 && (got = ::read(m_outputFd, buffer, sizeof buffer)) > 0) {
        m_output.append(buffer, static_cast<std::size_t>(got));
      }
      result.output = m_output;
      return result;
    }
  }
  int status = 0;
  rusage usage{};
  while (::wait4(m_pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  result.maxRssKb = usage.ru_maxrss;
  m_reaped = true;
  result.exited = WIFEXITED(status);
  result.exitStatus = result.exited ? WEXITSTATUS(status) : -1;
  result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  result.output = m_output;
  return result;
}

int Exec(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  std::perror("execv");
  return 127;
}

std::string CliProgram() {
  const char* buildDir = std::getenv("LOBESET_BUILD_DIR");
  return std::string(buildDir ? buildDir : ".") + "/cli/lobeset2s1p";
}

void BecomeNobody() {
  constexpr uid_t kNobody = 65534;
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
    std::perror("setuid nobody");
    ::_exit(126);
  }
}

}  // namespace lobeset::testing
