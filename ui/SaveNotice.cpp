/*
 * Each frame Update moves the platform's storage notices into a queue and then settles what the
 * panel shows: the notice still counting down, else the next queued one, else the term of a
 * lasting save problem, else nothing. shownTerm remembers what was last put up, so a lasting
 * problem sets its text once and not every frame.
 */
#include "ui/SaveNotice.h"

#include "core/GameManager.h"
#include "platform/core/Services.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/time/GameTime.h"
#include "platform/ui/Text.h"

#include <utility>

void SaveNotice::Start() { Hide(); }

void SaveNotice::Update() {
  for (platform::StorageNotice& notice : platform::TakeStorageNotices()) waiting.push_back(std::move(notice));
  if (remaining > 0) {
    // Real time: a notice must not outstay a paused game (a video) any more than a running one.
    remaining -= platform::Time().UnscaledDeltaTime();
    if (remaining > 0) return;
  }
  if (!waiting.empty()) {
    Show(waiting.front().term, waiting.front());
    // Popped only now because Show reads the front element by reference.
    waiting.pop_front();
    remaining = ShowSeconds;
    return;
  }
  const std::string term = SavingTerm();
  if (term.empty()) {
    Hide();
  } else if (term != shownTerm) {
    Show(term, {});
  }
}

std::string SaveNotice::SavingTerm() {
  const platform::PrefsStore& prefs = platform::Prefs();
  // The first match wins: when WillRetry() is false, its term shows even if IsSaving() is false
  // too.
  if (!prefs.WillRetry()) return "SaveNotice_NotSaved";
  if (!prefs.IsSaving()) return "SaveNotice_CannotSave";
  if (GameManager::instance && !GameManager::instance->SaveFileCurrent()) return "SaveNotice_SaveFileNotWritten";
  return {};
}

void SaveNotice::Show(const std::string& term, const platform::StorageNotice& notice) {
  shownTerm = term;
  platform::Node* panel = GetNode()->FindChecked("Panel");
  if (!panel) return;
  panel->SetActive(true);
  if (platform::Node* label = panel->FindChecked("Label")) {
    if (auto* text = label->GetComponent<platform::Text>()) {
      text->SetTerm(term, {{"file", notice.file}, {"aside", notice.aside}, {"reason", notice.reason}});
    }
  }
}

void SaveNotice::Hide() {
  shownTerm.clear();
  if (platform::Node* panel = GetNode()->FindChecked("Panel")) panel->SetActive(false);
}
