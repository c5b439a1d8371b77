/*
 * Loads one term table per language at construction and turns terms into text from the current
 * one. Format works in three steps: Translate finds the text, ChoosePluralForms replaces each
 * counted noun by one of its forms, and fmt fills the plain parameters left over. Failures fall
 * back to the term or the unfilled text instead of throwing. Changing the language runs the
 * listeners, which are kept sorted by id so that they can be found by binary search.
 */
#include "platform/i18n/Localization.h"

#include "platform/core/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// Index of the form a count takes among `forms` forms: English tells one from many; the Chinese
// languages have one form. A count that is not a whole number (an amount such as "1.2K") reads
// as many.
std::size_t PluralForm(std::string_view languageCode, std::string_view count, std::size_t forms) {
  long long value = 0;
  const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), value);
  // The number must span the whole text: "1.2K" parses as 1 but stops at the dot, so it is not
  // whole and takes the plural.
  const bool whole = error == std::errc() && end == count.data() + count.size() && !count.empty();
  std::size_t form = 0;
  if (languageCode == "en") form = whole && (value == 1 || value == -1) ? 0 : 1;
  // Keeps the index inside the list when a text offers fewer forms than the rule expects: a count
  // of 5 with one form gives min(1, 0) = 0. `forms` must be at least 1, or the subtraction wraps.
  return std::min(form, forms - 1);
}

}  // namespace

Localization::Localization(const std::filesystem::path& assetsDir) : current_(Languages.front()) {
  for (std::string_view language : Languages) {
    // A language whose file failed still gets an entry with an empty table, so SetCurrentLanguage
    // accepts it and its terms show as themselves.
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
    // An empty file throws here as well, and is reported as invalid JSON.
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
    // One bad value costs only its own term; the rest of the table stays usable, and the bad ones
    // are summed up in a single log line after the loop.
    if (!text.is_string()) {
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
  // Set before the listeners run, so that they already read texts in the new language.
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
  // The key joins language and term, so a text looked up repeatedly is logged once, yet again
  // under another language that lacks it.
  LogOnce(LogLevel::Warning, fmt::format("i18n-missing\n{}\n{}", current_, term),
          fmt::format("localization: no '{}' text for term '{}'; showing the term", current_, term));
  return std::string(term);
}

// Single pass over the text. With num = "3", "{num} {num:fragment|fragments}" becomes "{num}
// fragments", which Format then fills to "3 fragments".
std::string Localization::ChoosePluralForms(std::string_view text, const TextParams& params) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {  // a literal brace stays escaped for fmt
      out += "{{";
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i);
    const std::size_t colon = text.find(':', i);
    // A missing colon is npos, larger than any position, so it takes this branch too. Only the
    // brace is copied here; the following turns of the loop copy the rest.
    if (close == std::string_view::npos || colon > close) {  // a plain parameter, or a malformed one
      out += text[i];
      continue;
    }
    const std::string_view name = text.substr(i + 1, colon - i - 1);
    const auto param =
        std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
    if (param == params.end()) {  // left whole, so fmt reports the missing parameter
      out += text[i];
      continue;
    }
    std::vector<std::string_view> forms;
    std::string_view rest = text.substr(colon + 1, close - colon - 1);
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1)) {
      forms.push_back(rest.substr(0, bar));
    }
    // The loop stops at the last bar, so the final form is added here. This also ensures at least
    // one form, as PluralForm requires, even when there is no bar.
    forms.push_back(rest);
    out += forms[PluralForm(LanguageCode(), param->second, forms.size())];
    // Moves to the closing brace, which the loop's increment then steps past.
    i = close;
  }
  return out;
}

std::string Localization::Format(std::string_view term, const TextParams& params) const {
  const std::string text = Translate(term);
  const std::string pattern = ChoosePluralForms(text, params);
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  // The store copies names and values, so it does not depend on `params` outliving it.
  for (const auto& [name, value] : params) args.push_back(fmt::arg(name.c_str(), value));
  try {
    return fmt::vformat(pattern, args);
  } catch (const fmt::format_error& e) {
    LogOnce(LogLevel::Warning, fmt::format("i18n-format\n{}\n{}", current_, term),
            fmt::format("localization: cannot fill the parameters of '{}' in '{}' ({}); showing it unfilled",
                        term, current_, e.what()));
    // Returns the translation as it was before the plural choice, so the braces and all forms stay
    // visible.
    return text;
  }
}

int Localization::AddLanguageChangedListener(std::function<void()> listener) {
  int id = nextListenerId_++;
  // Ids only grow, so appending keeps the list sorted, as FindListener's binary search requires.
  listeners_.push_back({id, std::move(listener)});
  return id;
}

std::vector<Localization::Listener>::iterator Localization::FindListener(int id) {
  auto it = std::lower_bound(listeners_.begin(), listeners_.end(), id,
                             [](const Listener& listener, int wanted) { return listener.id < wanted; });
  // lower_bound gives the first id not below the wanted one, so a removed id lands on a later
  // entry and must be compared: with ids 1 and 3, searching for 2 finds 3.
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
    // Looked up afresh for each id, because an earlier listener may have shifted or reallocated
    // the list.
    auto it = FindListener(id);
    if (it == listeners_.end() || !it->run) continue;
    std::function<void()> listener = it->run;
    listener();
  }
}

}  // namespace platform
