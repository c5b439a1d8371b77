/*
 * Shows one line of text on a panel and takes it away after a countdown. The static Show forwards
 * to the current instance, where ShowHere sets the text, restarts the countdown and activates the
 * panel; Update hides it when the countdown runs out.
 */
#include "ui/HintToast.h"

#include "platform/core/Services.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Text.h"

#include <utility>

HintToast* HintToast::instance = nullptr;

void HintToast::Show(std::string term, platform::TextParams params) {
  if (instance) instance->ShowHere(std::move(term), std::move(params));
}

void HintToast::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void HintToast::Start() {
  // A hint given before Start has already set the countdown; hiding the panel regardless would
  // swallow it.
  if (remaining <= 0) SetShown(false);
}

void HintToast::Update() {
  if (remaining <= 0) return;
  // Real time: a hint given while the game stands still (a paused clock) still goes away.
  remaining -= platform::Time().UnscaledDeltaTime();
  if (remaining <= 0) SetShown(false);
}

void HintToast::ShowHere(std::string term, platform::TextParams params) {
  platform::Node* label = GetNode()->FindChecked("Panel/Label");
  if (auto* text = label ? label->GetComponent<platform::Text>() : nullptr)
    text->SetTerm(std::move(term), std::move(params));
  remaining = ShowSeconds;
  SetShown(true);
}

void HintToast::SetShown(bool on) {
  if (platform::Node* panel = GetNode()->FindChecked("Panel")) panel->SetActive(on);
}
