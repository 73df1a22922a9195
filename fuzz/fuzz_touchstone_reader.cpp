// The Touchstone reader fed any text: it returns a sweep or a refusal,
// never crashes, and allocates no more than the text asks for. A sweep it
// returns has one S11 per frequency, no more points than the text has
// lines, frequencies that are finite and not negative and a positive
// reference; its preview can be computed.
//
// Input: a byte whose low bit asks for a two-port file, then the text.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "fuzz_input.h"
#include "preview/touchstone_preview.h"
#include "touchstone/touchstone_reader.h"

using namespace lobeset;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::InputCopy input(data, size);
  if (input.text().empty()) return 0;
  const TouchstonePorts ports = (input.bytes()[0] & 1) != 0 ? TouchstonePorts::Two : TouchstonePorts::One;
  const std::string_view text = input.text().substr(1);

  const Result<TouchstoneSweep> read = ReadTouchstoneText(text, ports);
  if (!read.ok()) {
    LOBESET_FUZZ_CHECK(read.status().code == ErrorCode::BadText);
    LOBESET_FUZZ_CHECK(!Message(read.status()).empty());
    return 0;
  }
  const TouchstoneSweep& sweep = *read;
  LOBESET_FUZZ_CHECK(sweep.s11.size() == sweep.frequenciesHz.size());
  LOBESET_FUZZ_CHECK(sweep.s11.size() <= static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  LOBESET_FUZZ_CHECK(sweep.referenceOhms > 0 && std::isfinite(sweep.referenceOhms));
  for (const double hz : sweep.frequenciesHz) LOBESET_FUZZ_CHECK(hz >= 0 && std::isfinite(hz));

  const SweepPreview preview = PreviewOfTouchstone(sweep, 50);
  LOBESET_FUZZ_CHECK(preview.points.size() == sweep.s11.size());
  return 0;
}
