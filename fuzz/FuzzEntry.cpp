// The libFuzzer entry point of a fuzzer built from one *Fuzz.cpp file.

#include "fuzz/FuzzTarget.h"

#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (platform::SetLogToStderr(false), true);
  (void)quiet;
  for (const auto& [name, target] : fuzz::Targets()) target({reinterpret_cast<const char*>(data), size});
  return 0;
}
