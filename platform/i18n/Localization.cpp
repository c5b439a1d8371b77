/*
 * Reads one term table per language at construction, then answers every lookup from the table of
 * the current language. Translate falls back to the term itself and Format to the unfilled text,
 * so a caller gets something to show in either case. A switch stores the new language before it
 * runs the listeners, so they can translate into it straight away.
 */
#include "platform/i18n/Localization.h"

#include "platform/core/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace platform {
namespace {

// Parallel to Languages: LanguageCode takes the position of a name there to pick the code here.
// The assert below compares only the sizes, so a reordering must be made in both lists by hand.
constexpr std::array<std::string_view, 3> LanguageCodes = {"en", "zh-cn", "zh-tw"};
static_assert(LanguageCodes.size() == Localization::Languages.size());

}  // namespace

Localization::Localization(const std::filesystem::path& assetsDir) : current_(Languages.front()) {
  for (std::string_view language : Languages) {
    // A failed load still adds an empty table, so the language stays known to SetCurrentLanguage
    // and its terms show as themselves.
    tables_.emplace(std::string(language), LoadTable(assetsDir / "i18n" / (std::string(language) + ".json")));
  }
}

Localization::TermTable Localization::LoadTable(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogError("localization: cannot open {}; its terms will show untranslated", file.string());
    return {};
  }
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    LogError("localization: {} is not valid JSON ({}); its terms will show untranslated", file.string(),
             e.what());
    return {};
  }
  if (!root.is_object()) {
    LogError("localization: {} must hold one JSON object of term -> text; its terms will show untranslated",
             file.string());
    return {};
  }
  TermTable table;
  int skipped = 0;
  std::string firstSkipped;
  for (const auto& [term, text] : root.items()) {
    if (!text.is_string()) {
      // The count is still 0 only at the first skipped entry, so with three bad entries the log
      // gives the count 3 and the name of the first.
      if (skipped++ == 0) firstSkipped = term;
      continue;
    }
    table.emplace(term, text.get<std::string>());
  }
  if (skipped > 0) {
    LogError("localization: {} has {} term(s) whose value is not text, first '{}'; they show untranslated",
             file.string(), skipped, firstSkipped);
  }
  return table;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
  if (tables_.find(name) == tables_.end()) {
    LogError("localization: unknown language '{}'; keeping '{}'", name, current_);
    return false;
  }
  if (name == current_) return true;
  current_ = std::string(name);
  NotifyLanguageChanged();
  return true;
}

std::string_view Localization::LanguageCode() const {
  for (size_t i = 0; i < Languages.size(); ++i) {
    if (Languages[i] == current_) return LanguageCodes[i];
  }
  return LanguageCodes.front();
}

const Localization::TermTable* Localization::CurrentTable() const {
  auto it = tables_.find(current_);
  return it == tables_.end() ? nullptr : &it->second;
}

std::string Localization::Translate(std::string_view term) const {
  if (const TermTable* table = CurrentTable()) {
    auto it = table->find(term);
    if (it != table->end()) return it->second;
  }
  LogOnce(LogLevel::Warning, fmt::format("i18n-missing\n{}\n{}", current_, term),
          fmt::format("localization: no '{}' text for term '{}'; showing the term", current_, term));
  return std::string(term);
}

std::string Localization::Format(std::string_view term, const TextParams& params) const {
  // Without a translation the term itself becomes the pattern, so any `{name}` inside the term is
  // still filled.
  std::string text = Translate(term);
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  // The store copies names and values, so it does not depend on `params` outliving it.
  for (const auto& [name, value] : params) args.push_back(fmt::arg(name.c_str(), value));
  try {
    return fmt::vformat(text, args);
  } catch (const fmt::format_error& e) {
    LogOnce(LogLevel::Warning, fmt::format("i18n-format\n{}\n{}", current_, term),
            fmt::format("localization: cannot fill the parameters of '{}' in '{}' ({}); showing it unfilled",
                        term, current_, e.what()));
    return text;
  }
}

int Localization::AddLanguageChangedListener(std::function<void()> listener) {
  // Ids only grow and are not handed out again, so a late removal with an old id cannot hit a
  // newer listener.
  int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

std::vector<Localization::Listener>::iterator Localization::FindListener(int id) {
  // Binary search relies on ids being appended in rising order, which erasing preserves. With ids
  // 1, 3 and 4, a search for 2 lands on 3, and the equality check below turns that into end().
  auto it = std::lower_bound(listeners_.begin(), listeners_.end(), id,
                             [](const Listener& listener, int wanted) { return listener.id < wanted; });
  return it != listeners_.end() && it->id == id ? it : listeners_.end();
}

void Localization::RemoveLanguageChangedListener(int id) {
  auto it = FindListener(id);
  if (it != listeners_.end()) listeners_.erase(it);
}

void Localization::NotifyLanguageChanged() {
  // Listeners may add or remove entries while they run: walk a snapshot of the ids, skip the
  // ones removed meanwhile, and call a copy so a listener that removes itself stays alive
  // until it returns.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const Listener& entry : listeners_) ids.push_back(entry.id);
  for (int id : ids) {
    auto it = FindListener(id);
    // Looked up afresh for each id, since a listener that adds or removes entries can invalidate
    // iterators. An empty function is skipped because calling it would throw.
    if (it == listeners_.end() || !it->run) continue;
    std::function<void()> listener = it->run;
    listener();
  }
}

}  // namespace platform
