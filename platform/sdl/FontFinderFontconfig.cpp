/*
 * Looks fonts up through fontconfig. Both lookups go through `Config()`, which loads one
 * configuration on first use and shares it between them; `ForLanguage` asks it for the nearest
 * sans-serif match, `All` for the whole font list. Paths belong to fontconfig's patterns, so they
 * are copied into each `FontFile` before those are destroyed. Without a configuration the lookups
 * give an empty path and an empty list.
 */
#include "platform/sdl/FontFinder.h"

#include "platform/core/Log.h"

#include <fontconfig/fontconfig.h>

namespace platform {

struct FontFinder::Impl {
  // Our own configuration, loaded at the first lookup and freed with the finder (the
  // process-wide default one is never freed); null when fontconfig cannot load one.
  FcConfig* config = nullptr;
  bool loaded = false;

  ~Impl() {
    if (config) FcConfigDestroy(config);
  }

  FcConfig* Config() {
    if (!loaded) {
      // Set before the load, so a failure is tried and logged once and later calls get null at
      // once.
      loaded = true;
      config = FcInitLoadConfigAndFonts();
      if (!config) LogError("text: fontconfig cannot load its configuration; texts use no font");
    }
    return config;
  }
};

FontFinder::FontFinder() : impl_(std::make_unique<Impl>()) {}
// Defined here because `unique_ptr` needs the complete `Impl` to delete it.
FontFinder::~FontFinder() = default;

FontFile FontFinder::ForLanguage(std::string_view languageCode, bool& covers) {
  FontFile file;
  covers = false;
  FcConfig* config = impl_->Config();
  if (!config) return file;
  // A `string_view` need not end in a null, which fontconfig's C strings require.
  std::string language(languageCode);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language.c_str()));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcLangSetDestroy(languages);
  // `FcFontMatch` expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcChar8* path = nullptr;
  // A match is only the nearest font; it counts when it really covers the language.
  FcLangSet* covered = nullptr;
  // The same language for another territory still counts as covered.
  covers = match && FcPatternGetLangSet(match, FC_LANG, 0, &covered) == FcResultMatch &&
           FcLangSetHasLang(covered, reinterpret_cast<const FcChar8*>(language.c_str())) != FcLangDifferentLang;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file.path = reinterpret_cast<const char*>(path);
    FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

std::vector<FontFile> FontFinder::All() {
  std::vector<FontFile> files;
  FcConfig* config = impl_->Config();
  if (!config) return files;
  // An empty pattern matches every font; the object set limits each result to its file and face
  // index.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* found = FcFontList(config, pattern, objects);
  for (int i = 0; found && i < found->nfont; ++i) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &path) != FcResultMatch) continue;
    FcPatternGetInteger(found->fonts[i], FC_INDEX, 0, &index);
    files.push_back({reinterpret_cast<const char*>(path), index});
  }
  if (found) FcFontSetDestroy(found);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return files;
}

}  // namespace platform
