#include "number_text.h"

namespace lobeset {

// UNFINISHED
std::string FormatGeneral(double) { return {}; }
double ParseNumber(std::string_view) { return 0.0; }
char* FormatFixed(char* out, double, int) { return out; }

}  // namespace lobeset
