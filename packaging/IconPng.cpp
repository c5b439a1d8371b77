// Build tool: writes the program's icon as a square PNG of one size, for the desktop's icon theme.
//   pasture_icon_png ICON.svg SIZE OUT.png

#include "platform/sdl/SvgPng.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
  int size = 0;
  if (argc != 4 || std::from_chars(argv[2], argv[2] + std::char_traits<char>::length(argv[2]), size).ec != std::errc() ||
      size <= 0) {
    std::fprintf(stderr, "usage: pasture_icon_png ICON.svg SIZE OUT.png\n");
    return 2;
  }
  std::filesystem::path out(argv[3]);
  std::error_code ec;
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  std::string error;
  if (!platform::WriteSvgAsPng(argv[1], size, out.string(), error)) {
    std::fprintf(stderr, "pasture_icon_png: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
