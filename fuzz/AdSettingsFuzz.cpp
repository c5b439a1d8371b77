// The ad settings: a hostile ads.json, and the same bytes as command-line words.

#include "fuzz/FuzzTarget.h"
#include "platform/ads/AdSettings.h"
#include "platform/files/AtomicFile.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

PASTURE_FUZZ_TARGET(AdSettings) {
  const std::filesystem::path file = std::filesystem::path(fuzz::ScratchFolder()) / platform::AdSettingsFileName;
  if (platform::WriteFileAtomically(file, input)) platform::ReadAdSettingsFile(file);
  std::istringstream words{std::string(input)};
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  platform::LocalAdNetworkSettings settings;
  platform::ParseAdOptions(args, settings);
}
