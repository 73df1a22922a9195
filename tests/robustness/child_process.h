#pragma once
// Runs work in a forked child so that a test can give it limits the test
// process must not have (a file-size limit, another user), kill it halfway,
// or notice that it blocks.

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace lobeset::testing {

struct ChildResult {
  bool exited = false;    // ended by exit(); otherwise by a signal
  int exitStatus = -1;    // when exited
  int signal = 0;         // when killed
  bool timedOut = false;  // still running at the deadline, then killed
  std::string output;     // everything it wrote to standard output and error
  long maxRssKb = 0;      // the child's peak resident memory
};

class Child {
 public:
  // Forks; the child runs `setup` (limits, user) and then `work`, whose
  // result is its exit status. Standard output and error go to a pipe.
  Child(const std::function<void()>& setup, const std::function<int()>& work);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return m_pid; }
  void Kill(int signal);
  // Waits until the child ends, killing it at the deadline.
  ChildResult Wait(std::chrono::seconds deadline = std::chrono::seconds(120));

 private:
  pid_t m_pid = -1;
  int m_outputFd = -1;
  std::string m_output;
  bool m_reaped = false;
};

// Replaces the child with `program` and `arguments` (raw bytes). For `work`.
int Exec(const std::string& program, const std::vector<std::string>& arguments);

// The built lobeset2s1p, from LOBESET_BUILD_DIR.
std::string CliProgram();

// Switches the process to the unprivileged user nobody (uid and gid 65534).
// For `setup`; aborts the child when it is not possible.
void BecomeNobody();

}  // namespace lobeset::testing
