/*
 * Keeps displayed_ in step with plain text or a localized term, so Draw only copies a finished
 * string. Load and the term and parameter setters change the sources and then call Refresh, while
 * SetText assigns the result directly. Enabling refreshes and subscribes to the installed
 * localization, whose language listener calls Refresh again; OnDestroy and the destructor both end
 * that subscription.
 */
#include "platform/ui/Text.h"

#include "platform/core/Services.h"
#include "platform/scene/PropertyReader.h"
#include "platform/ui/Alignment.h"

#include <algorithm>

namespace platform {
namespace {

Localization* InstalledLocalization() { return InstalledServices().localization; }

}  // namespace

Text::Text() { raycastTarget_ = false; }

// Written out to leave subscribedTo_ and listenerId_ at their defaults: the listener captures the
// source's `this`, and a copied id would let the clone remove the source's listener. A new field
// must be added here too, or clones silently get its default.
Text::Text(const Text& other)
    : ComponentOf(other),
      text_(other.text_),
      term_(other.term_),
      params_(other.params_),
      termParams_(other.termParams_),
      displayed_(other.displayed_),
      fontSize_(other.fontSize_),
      alignment_(other.alignment_),
      richText_(other.richText_),
      bestFit_(other.bestFit_),
      minFontSize_(other.minFontSize_) {}

Text::~Text() { Unsubscribe(); }

void Text::SetText(std::string text) {
  text_ = std::move(text);
  term_.clear();
  params_.clear();
  termParams_.clear();
  displayed_ = text_;
}

void Text::SetTerm(std::string term, TextParams params) {
  term_ = std::move(term);
  params_ = std::move(params);
  // Names marked under the previous term would otherwise cause plain values of the same name to be
  // translated.
  termParams_.clear();
  Refresh();
}

// Overwrites the first entry of that name in place, keeping the parameter order, and appends only
// an unknown name.
void Text::StoreParameter(std::string_view name, std::string value) {
  for (auto& [key, current] : params_) {
    if (key == name) {
      current = std::move(value);
      return;
    }
  }
  params_.emplace_back(std::string(name), std::move(value));
}

void Text::SetParameter(std::string_view name, std::string value) {
  // Callers refresh their labels on every change of a currency; the same plain value again changes
  // nothing shown, so the term is not formatted again.
  if (!termParams_.contains(name) && std::any_of(params_.begin(), params_.end(), [&](const auto& param) {
        return param.first == name && param.second == value;
      }))
    return;
  // The name may have held a term until now; left marked, its new plain value would be translated.
  termParams_.erase(std::string(name));
  StoreParameter(name, std::move(value));
  Refresh();
}

void Text::SetParameterTerm(std::string_view name, std::string term) {
  termParams_.insert(std::string(name));
  StoreParameter(name, std::move(term));
  Refresh();
}

void Text::Refresh() {
  if (term_.empty()) {
    displayed_ = text_;
    return;
  }
  Localization* localization = InstalledLocalization();
  if (!localization) {
    displayed_ = term_;
  } else if (params_.empty()) {
    displayed_ = localization->Translate(term_);
  } else if (termParams_.empty()) {
    displayed_ = localization->Format(term_, params_);
  } else {
    // Works on a copy because params_ must keep the untranslated terms for the next language
    // change. With species=cow and count=3, and only species marked, cow is translated and 3 goes
    // in as it is.
    TextParams translated = params_;
    for (auto& [name, value] : translated)
      if (termParams_.count(name)) value = localization->Translate(value);
    displayed_ = localization->Format(term_, translated);
  }
}

void Text::Subscribe() {
  Localization* localization = InstalledLocalization();
  // Enabling again under the same localization keeps the one registration; a different
  // localization replaces it.
  if (!localization || subscribedTo_ == localization) return;
  Unsubscribe();
  subscribedTo_ = localization;
  listenerId_ = localization->AddLanguageChangedListener([this] { Refresh(); });
}

// Only from a localization that is still installed: one already uninstalled may be gone, and it
// cannot call us any more either.
void Text::Unsubscribe() {
  if (subscribedTo_ && subscribedTo_ == InstalledLocalization())
    subscribedTo_->RemoveLanguageChangedListener(listenerId_);
  subscribedTo_ = nullptr;
  listenerId_ = 0;
}

void Text::OnEnable() {
  // The language may have changed while this text was disabled.
  Refresh();
  Subscribe();
}

void Text::OnDestroy() { Unsubscribe(); }

void Text::Draw(DrawContext& context) const {
  if (displayed_.empty()) return;
  DrawItem& item = AddItem(context, DrawKind::Text);
  item.text = displayed_;
  item.fontSize = fontSize_;
  item.align = alignment_;
  item.richText = richText_;
  item.bestFit = bestFit_;
  item.minFontSize = minFontSize_;
  item.languageCode.assign(context.languageCode);
}

void Text::Load(PropertyReader& reader) {
  Graphic::Load(reader);
  reader.Read("text", text_);
  reader.Read("term", term_);
  if (reader.Has("params")) {
    std::vector<std::string> entries;
    reader.Read("params", entries);
    params_.clear();
    for (const std::string& entry : entries) {
      // Splits at the first equals sign: "sum=a=b" gives the name sum and the value a=b, and
      // "sum=" gives an empty value. An entry with no name is reported and skipped, and the rest
      // still load.
      size_t equals = entry.find('=');
      if (equals == std::string::npos || equals == 0) {
        reader.Error("params", "each entry must read \"name=value\", got \"" + entry + "\"");
        continue;
      }
      params_.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
  }
  reader.Read("fontSize", fontSize_);
  ReadAlignment(reader, "alignment", alignment_);
  reader.Read("richText", richText_);
  reader.Read("bestFit", bestFit_);
  reader.Read("minFontSize", minFontSize_);
  // Runs last, once text, term and parameters are all in place.
  Refresh();
}

}  // namespace platform
