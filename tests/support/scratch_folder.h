#pragma once
// A fresh folder per test, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace lobeset::testing {

class ScratchFolder {
 public:
  ScratchFolder() {
#ifdef _WIN32
    // Windows has no mkdtemp: a random name, taken only if it is new.
    std::random_device random;
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
      const std::filesystem::path folder =
          std::filesystem::temp_directory_path() / ("lobeset-test-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(folder, error)) {
        const std::u8string text = folder.u8string();
        m_path.assign(text.begin(), text.end());
      }
    }
    if (m_path.empty()) ADD_FAILURE() << "cannot create a scratch folder";
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "lobeset-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create a scratch folder";
    m_path = pattern;
#endif
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::u8string(m_path.begin(), m_path.end())), ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The path of `name` inside the folder, as bytes.
  std::string operator/(const std::string& name) const { return m_path + "/" + name; }

 private:
  std::string m_path;
};

}  // namespace lobeset::testing
