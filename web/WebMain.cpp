// The game in a browser page: the desktop session (window, sound, stores) stepped once per
// animation frame by the browser instead of by a loop of our own, which the page cannot have.
// The data folder is the browser's persistent storage, mounted by storage.js before main runs;
// every write to it asks storage.js to copy it back.
//
// pasture_commit() makes every pending preference write durable now, so the page can copy the
// folder whole before the tab is hidden or hands the game over to another tab.
//
// The clipboard is the page's (clipboard.js): a copy goes to the browser's clipboard, and a paste
// asks the player in a box of the page, which hands the text back through pasture_paste_code().
// A farm the player chose to open waits in the data folder: the page loads again once the folder
// is stored, and the new start opens it.
//
// Fonts come with their language (web/fonts.js): the page hears of every language the game
// uses, says that its font is coming while it is fetched (the texts have the Latin font
// meanwhile), and answers pasture_fonts_arrived() once the font is in the content folder, or
// pasture_font_failed(code, reason) when it could not be fetched: the game then says so (in the
// page, whose fonts show every language) and shows English until the next try. A first start
// speaks the browser's language.
//
// Read-only hooks for the page's tests, called from JavaScript through ccall:
//   pasture_debug_summary()    the one-line summary of the headless mode (milk, gold, level, ...)
//   pasture_debug_node(path)   JSON of the node at a scene path: found, active, text, whether a
//                              tap at its centre reaches it (takesInput: false while a dialog
//                              still pops in, or something covers it), and its centre in CSS
//                              pixels of the canvas element (for real clicks), and whether
//                              the fonts at hand show every character of its text (shown)

#include "app/GameContent.h"
#include "app/Session.h"
#include "backup/RestartRequest.h"
#include "core/Key.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/engine/Driver.h"
#include "platform/files/DataWritten.h"
#include "platform/i18n/Localization.h"
#include "platform/input/Clipboard.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlDisplay.h"
#include "platform/ui/EventSystem.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

EM_JS(void, ReloadPage, (), { Module.pastureFlushData().then(function() { location.reload(); }); });
EM_JS(int, CopyText, (const char* text), { return Module.pastureCopyText(UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, AskCode, (const char* prompt, const char* read, const char* cancel),
      { Module.pastureAskCode(UTF8ToString(prompt), UTF8ToString(read), UTF8ToString(cancel)); });

namespace {

constexpr const char* DataFolder = "/data";
// A frame longer than this (the tab was hidden, the machine stalled) counts as this much time.
constexpr double MaxFrameSeconds = 0.1;

class WebClipboard final : public platform::Clipboard {
 public:
  bool SetText(const std::string& text) override { return CopyText(text.c_str()) != 0; }
  // The last request wins: a box the player left open and asked for again answers the new one.
  void RequestText(std::function<void(std::optional<std::string>)> done) override {
    waiting = std::move(done);
    platform::Localization& words = platform::I18n();
    AskCode(words.Translate("Backup_PastePrompt").c_str(), words.Translate("Backup_PasteRead").c_str(),
            words.Translate("Backup_Cancel").c_str());
  }
  void Pasted(std::string text) {
    if (auto done = std::exchange(waiting, nullptr)) done(std::move(text));
  }

 private:
  std::function<void(std::optional<std::string>)> waiting;
};

struct WebGame {
  std::unique_ptr<Session> session;
  double lastFrameMs = 0;
  double ranSeconds = 0;
  std::string answer;  // the last hook answer; kept so its characters outlive the call
  WebClipboard clipboard;
};

WebGame game;

// The page's session always draws in SDL's window (never headless).
platform::SdlDisplay& Window() {
  return static_cast<platform::SdlDisplay&>(game.session->GetEngine().GetDisplay());
}

void Frame() {
  double now = emscripten_get_now();
  double seconds = std::clamp((now - game.lastFrameMs) / 1000.0, 0.0, MaxFrameSeconds);
  game.lastFrameMs = now;
  if (!game.session->GetEngine().Frame(float(seconds))) {
    emscripten_cancel_main_loop();
    return;
  }
  game.ranSeconds += seconds;
  // A start anew within the page would leave the browser's audio calling into the closed device.
  if (RestartRequest::Take()) {
    emscripten_pause_main_loop();
    ReloadPage();
  }
}

}  // namespace

EM_JS(void, SyncDataFolder, (), { Module.pastureSyncData(); });
EM_JS(void, ShowFatal, (const char* message), { Module.pastureFatal(UTF8ToString(message)); });
EM_JS(void, ShowNotice, (const char* message), { Module.pastureNotice(UTF8ToString(message)); });
EM_JS(void, UseLanguage, (const char* code, const char* waiting),
      { Module.pastureUseLanguage(UTF8ToString(code), UTF8ToString(waiting)); });
EM_JS(bool, BrowserLanguageIs, (const char* code),
      { return Module.pastureBrowserLanguage() == UTF8ToString(code); });

namespace {

// A first start (no language chosen yet) takes the browser's, as if the player had chosen it.
void ChooseFirstLanguage() {
  if (platform::Prefs().HasKey(Key::languageIndex)) return;
  const auto& codes = platform::Localization::LanguageCodes;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (!BrowserLanguageIs(std::string(codes[i]).c_str())) continue;
    platform::Prefs().SetInt(Key::languageIndex, int(i));
    platform::I18n().SetCurrentLanguage(platform::Localization::Languages[i]);
    return;
  }
}

// With the words the page shows while the language's font is on its way.
void TellLanguage() {
  platform::Localization& i18n = platform::I18n();
  UseLanguage(std::string(i18n.LanguageCode()).c_str(), i18n.Translate("Web_FontLoading").c_str());
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void pasture_commit() {
  if (game.session) game.session->GetEngine().CommitPreferences();
}

EMSCRIPTEN_KEEPALIVE void pasture_fonts_arrived() {
  if (game.session) Window().ReloadFonts();
}

EMSCRIPTEN_KEEPALIVE void pasture_font_failed(const char* code, const char* reason) {
  platform::Localization& i18n = platform::I18n();
  if (!game.session || i18n.LanguageCode() != code) return;
  platform::LogWarning("text: the font for '{}' is not here ({}); texts are shown in English until it is",
                       code, reason);
  // Said in the language the player chose, which the page's own fonts can show.
  ShowNotice(i18n.Translate("Web_FontMissing").c_str());
  i18n.SetCurrentLanguage(platform::Localization::Languages.front());
}

EMSCRIPTEN_KEEPALIVE void pasture_paste_code(const char* text) {
  game.clipboard.Pasted(text ? text : "");
}

EMSCRIPTEN_KEEPALIVE const char* pasture_debug_summary() {
  game.answer = game.session ? SummaryLine(game.session->GetEngine(), game.ranSeconds) : "";
  return game.answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* pasture_debug_node(const char* path) {
  nlohmann::json out = {{"found", false}};
  platform::Node* node = game.session ? platform::Driver(game.session->GetEngine()).Find(path) : nullptr;
  if (node) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    platform::Letterbox box = platform::Letterbox::Fit({1080, 1920}, int(cssWidth), int(cssHeight));
    platform::Vec2 centre = platform::NodeCentre(*node);
    platform::Vec2 at = box.ToFrame(centre);
    platform::Node* hit =
        node->GetScene() ? platform::EventSystem::Raycast(*node->GetScene(), centre) : nullptr;
    std::string text = platform::DisplayedText(*node).value_or("");
    bool shown = Window().ShowsText(text, platform::I18n().LanguageCode());
    out = {{"found", true},
           {"active", node->ActiveInHierarchy()},
           {"takesInput", hit == node || node->IsAncestorOf(hit)},
           {"text", text},
           {"shown", shown},
           {"x", box.left + at.x},
           {"y", box.top + at.y}};
  }
  game.answer = out.dump();
  return game.answer.c_str();
}

}  // extern "C"

int main() {
  Options options;
  options.dataDir = DataFolder;
  std::string error;
  game.session = Session::Open(options, 0, error);
  if (!game.session) {
    std::fprintf(stderr, "pasture: %s\n", error.c_str());
    ShowFatal(error.c_str());
    return 2;
  }
  platform::InstallClipboard(&game.clipboard);
  platform::SetDataWrittenListener(SyncDataFolder);
  ChooseFirstLanguage();
  TellLanguage();
  platform::I18n().AddLanguageChangedListener(TellLanguage);
  game.lastFrameMs = emscripten_get_now();
  // 0: at the browser's display rate; true: main never returns, so the session lives on.
  emscripten_set_main_loop(Frame, 0, true);
  return 0;
}
