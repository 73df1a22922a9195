// GoogleTest main for widget tests: a QApplication on the display that the
// test command provides (xvfb-run), and a settings profile in a scratch
// folder so that no test touches the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#ifdef LOBESET_TEST_APPLICATION_HEADER
#include LOBESET_TEST_APPLICATION_HEADER
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QTemporaryDir profile;
  qputenv("XDG_CONFIG_HOME", profile.path().toLocal8Bit());
  // Only the program name: anything else would be read as a file to open.
  int appArgc = 1;
#ifdef LOBESET_TEST_APPLICATION
  LOBESET_TEST_APPLICATION app(appArgc, argv);
#else
  QApplication app(appArgc, argv);
#endif
  return RUN_ALL_TESTS();
}
