#pragma once
// A line or block of text over the node's rectangle: either plain text set by code, or a
// localized text (a term and named parameters) that translates itself again whenever the
// language changes. GetDisplayedText() is what is drawn.
//
// Without an installed localization service a localized text shows its term (tests, tools).
// Texts do not catch pointer rays unless asked (raycastTarget), so labels never shield the
// controls around them.
//
// Properties (besides those of Graphic):
//   text       plain text
//   term       localization term; when present it decides the displayed text
//   params     named parameters, ["name=value", ...]
//   fontSize   canvas units; default 32
//   alignment  "UpperLeft" | "Upper" | "UpperRight" | "Left" | "Center" | "Right" | "LowerLeft" | "Lower" | "LowerRight"
//   richText   bool: <color=#RRGGBB> and <size=N> tags are markup; default true
//   bestFit    bool: keep the text on one line, shrinking it (down to minFontSize) until it fits
//              the rectangle instead of wrapping; default false
//   minFontSize canvas units; the smallest size best fit may shrink to; default 12

#include "platform/i18n/Localization.h"
#include "platform/ui/Graphic.h"

#include <set>
#include <string>
#include <string_view>

namespace platform {

class Text : public ComponentOf<Text, Graphic> {
 public:
  Text();
  Text(const Text& other);
  ~Text() override;

  // Plain text; drops any term and parameters.
  void SetText(std::string text);
  // Localized text: `term` translated in the current language with `params` filled in.
  void SetTerm(std::string term, TextParams params = {});
  // Sets (or adds) one named parameter, keeping the term.
  void SetParameter(std::string_view name, std::string value);
  // Sets (or adds) a parameter whose value is itself a term (a species name inside a title),
  // translated again with the text on every language change.
  void SetParameterTerm(std::string_view name, std::string term);
  const std::string& Term() const { return term_; }
  const TextParams& Params() const { return params_; }
  bool IsLocalized() const { return !term_.empty(); }
  // The final string as drawn.
  const std::string& GetDisplayedText() const { return displayed_; }

  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlign Alignment() const { return alignment_; }
  void SetAlignment(TextAlign align) { alignment_ = align; }
  bool RichText() const { return richText_; }
  void SetRichText(bool rich) { richText_ = rich; }
  bool BestFit() const { return bestFit_; }
  void SetBestFit(bool fit) { bestFit_ = fit; }
  float MinFontSize() const { return minFontSize_; }
  void SetMinFontSize(float size) { minFontSize_ = size; }

  // Recomputes the displayed string from the term and parameters in the current language.
  void Refresh();

  // A text listens for language changes from its first enable to its destruction (a pooled text
  // hidden and shown again does not re-register each time).
  void OnEnable() override;
  void OnDestroy() override;
  void Draw(DrawContext& context) const override;
  void Load(PropertyReader& reader) override;

 private:
  void StoreParameter(std::string_view name, std::string value);
  void Subscribe();
  void Unsubscribe();

  std::string text_;
  std::string term_;
  TextParams params_;
  std::set<std::string, std::less<>> termParams_;  // names of the parameters that hold terms
  std::string displayed_;
  float fontSize_ = 32;
  TextAlign alignment_ = TextAlign::Center;
  bool richText_ = true;
  bool bestFit_ = false;
  float minFontSize_ = 12;
  // The language-change subscription; never copied (a clone subscribes when it is enabled).
  Localization* subscribedTo_ = nullptr;
  int listenerId_ = 0;
};

}  // namespace platform
