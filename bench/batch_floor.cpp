// The floor under lobeset2s1p's throughput: read each archive whole and write
// a file of the size of its Touchstone file the way the converter writes one
// (a temporary file beside the target, then rename), converting nothing.
//
//   batch_floor INPUT_DIR REFERENCE_DIR OUTPUT_DIR
//
// REFERENCE_DIR holds the .s1p files of a real run; only their sizes are used.
// Prints archives per second for the read-and-write loop.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ReadWhole(const std::string& path, std::vector<char>& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0;
  buffer.resize(ok ? static_cast<std::size_t>(info.st_size) : 0);
  for (std::size_t done = 0; ok && done < buffer.size();) {
    const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
    ok = n > 0;
    done += ok ? static_cast<std::size_t>(n) : 0;
  }
  return ::close(fd) == 0 && ok;
}

bool WriteReplacing(const std::string& path, const std::vector<char>& bytes) {
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ::close(fd) == 0 && ok;
  return ok && ::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: batch_floor INPUT_DIR REFERENCE_DIR OUTPUT_DIR\n");
    return 2;
  }
  const std::string input = argv[1], reference = argv[2], output = argv[3];

  struct Job {
    std::string archive, target;
    std::size_t size;
  };
  std::vector<Job> jobs;
  DIR* dir = ::opendir(input.c_str());
  if (dir == nullptr) return 1;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.find(".lobeset") == std::string::npos) continue;
    const std::string outName = name.substr(0, name.rfind('.')) + ".s1p";
    struct stat info {};
    if (::stat((reference + "/" + outName).c_str(), &info) != 0) {
      std::fprintf(stderr, "batch_floor: no reference file for %s\n", name.c_str());
      return 1;
    }
    jobs.push_back({input + "/" + name, output + "/" + outName, static_cast<std::size_t>(info.st_size)});
  }
  ::closedir(dir);

  std::vector<char> archive, text;
  const auto start = std::chrono::steady_clock::now();
  for (const Job& job : jobs) {
    text.assign(job.size, 'x');
    if (!ReadWhole(job.archive, archive) || !WriteReplacing(job.target, text)) {
      std::fprintf(stderr, "batch_floor: %s failed\n", job.archive.c_str());
      return 1;
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.0f\n", jobs.size() / seconds);
  return 0;
}
