#pragma once
// The localization package: a fixed list of languages, the current one, and term tables read
// from `<assets>/i18n/<Language>.json` (a flat JSON object term -> text; terms may contain '/',
// parameters are written `{name}`, a literal brace is written `{{` or `}}`). A counted noun is
// written `{name:form|form...}`: the form the language's plural rule picks for the count in
// parameter `name` (English: "{num} {num:fragment|fragments}"; a language without plurals writes
// the noun plainly).
// Every lookup degrades to showing the term itself, so a missing translation is visible on screen
// and in the log (once per term and language) but never fatal. Main thread only.

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Named parameters of a localized text: (name, value already rendered as text).
using TextParams = std::vector<std::pair<std::string, std::string>>;

class Localization {
 public:
  // Positions matter: the stored language choice is an index into this list.
  static constexpr std::array<std::string_view, 3> Languages = {"English", "Chinese", "Chinese (Taiwan)"};
  // The code of each language, at the same position ("en", "zh-cn", "zh-tw").
  static constexpr std::array<std::string_view, 3> LanguageCodes = {"en", "zh-cn", "zh-tw"};

  // Reads every language's table from `assetsDir`/i18n. A missing or unparsable file is logged
  // with its path and leaves that language without terms. Starts in the first language.
  explicit Localization(const std::filesystem::path& assetsDir);

  int LanguageCount() const { return int(Languages.size()); }
  const std::string& CurrentLanguage() const { return current_; }
  // Switches to `name` and notifies the listeners when it differs from the current language.
  // An unknown name is logged and keeps the current language; returns whether `name` is known.
  bool SetCurrentLanguage(std::string_view name);
  // "en", "zh-cn" or "zh-tw" for the current language (font selection goes by it).
  std::string_view LanguageCode() const;

  // The current language's text for `term`, or `term` itself when it has none.
  std::string Translate(std::string_view term) const;
  // Translate(term) with each `{name}` replaced by its value and each `{name:forms}` by the
  // form for the count in `name` (a count that is not a whole number takes the last form); a
  // name may appear several times.
  // A malformed text or a parameter the text names but `params` lacks is logged once and
  // yields the unformatted translation.
  std::string Format(std::string_view term, const TextParams& params) const;

  // Listeners run after every change of language, in the order they were added. A listener may
  // add or remove listeners (itself included) while it runs; one added then first runs on the
  // next change. Returns an id for RemoveLanguageChangedListener; unknown ids are ignored.
  int AddLanguageChangedListener(std::function<void()> listener);
  void RemoveLanguageChangedListener(int id);

 private:
  using TermTable = std::map<std::string, std::string, std::less<>>;

  static TermTable LoadTable(const std::filesystem::path& file);
  const TermTable* CurrentTable() const;
  // `text` with each plural choice replaced by its form; the rest is left for fmt.
  std::string ChoosePluralForms(std::string_view text, const TextParams& params) const;
  void NotifyLanguageChanged();

  std::map<std::string, TermTable, std::less<>> tables_;
  std::string current_;
  struct Listener {
    int id;
    std::function<void()> run;
  };
  // Ordered by id, which is the order of adding. A list rather than a tree: texts come and go
  // with pooled objects, and a list that has held as many adds the next one without allocating.
  std::vector<Listener> listeners_;
  std::vector<Listener>::iterator FindListener(int id);
  int nextListenerId_ = 1;
};

}  // namespace platform
