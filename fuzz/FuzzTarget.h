#pragma once
// One fuzz target per *Fuzz.cpp file, declared with PASTURE_FUZZ_TARGET(Name). The same sources
// build two ways: with clang's libFuzzer (`make fuzz`, FuzzEntry.cpp turns the file's one target
// into the fuzzer's entry point) and into the regression test of `make test`, which runs every
// target over the files kept under fuzz/corpus/<Name>/ and fuzz/regressions/<Name>/.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using Target = void (*)(std::string_view input);

// Every target linked into this program, by name.
std::map<std::string, Target>& Targets();

struct Registration {
  Registration(const char* name, Target target) { Targets()[name] = target; }
};

// A scratch folder of this process for targets that need files (created on first use).
const std::string& ScratchFolder();

}  // namespace fuzz

#define PASTURE_FUZZ_TARGET(Name)                                                 \
  static void Fuzz##Name(std::string_view input);                                 \
  static const ::fuzz::Registration fuzzRegistration##Name(#Name, &Fuzz##Name);   \
  static void Fuzz##Name(std::string_view input)
