// convertLobeset: the desktop converter from sweep archives to Touchstone.
#include "app/convert_lobeset_app.h"

int main(int argc, char** argv) {
  lobeset::CconvertLobesetApp app(argc, argv);
  const int status = app.InitInstance() ? app.exec() : 1;
  app.ExitInstance();
  return status;
}
