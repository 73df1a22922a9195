// convertLobeset: the desktop converter from sweep archives to Touchstone.
#include "app/convert_lobeset_app.h"
#include "settings/calibration_parameters.h"

int main(int argc, char** argv) {
  lobeset::CconvertLobesetApp app(argc, argv);
  const int status = app.InitInstance() ? app.exec() : 1;
  // Written back after the event loop, also when the start failed after the
  // main window had loaded them; nothing is written when nothing was loaded.
  lobeset::SaveCalibrationParameters();
  return status;
}
