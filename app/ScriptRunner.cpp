/*
 * Plays an automation script against a real game session. RunScript opens a session, splits the
 * text into lines and hands each command to Script, which acts through a driver that steps frames
 * and sends input. A failure is thrown as a ScriptError from wherever it occurs and becomes one
 * message and an exit code in RunScript, so the first one ends the script. Commands that restart
 * the game replace both session and driver, while the script carries on at its next line.
 */
#include "app/ScriptRunner.h"

#include "app/Session.h"
#include "backup/FarmBackups.h"
#include "backup/FarmCode.h"
#include "backup/RestartRequest.h"
#include "farm/LoadingManager.h"
#include "platform/ads/AdOverlayView.h"
#include "platform/core/Services.h"
#include "platform/engine/Driver.h"
#include "platform/input/Clipboard.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/WallClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

// Thrown to end the script. The default code 1 stands for a failed command or expectation; only a
// stop by signal sets another.
struct ScriptError {
  std::string message;
  int exitCode = 1;
};

// A script cut short is neither a pass nor a failed expectation: it exits as a shell reports a
// process ended by that signal (130 for SIGINT, 143 for SIGTERM).
ScriptError StoppedBySignal() {
  const int signal = StopSignal();
  return {std::string("stopped by a signal (") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ")",
          128 + signal};
}

// Game seconds a script start waits for the loading scene to hand over to the game.
constexpr double MaxLoadingSeconds = 30.0;

// Recognises the loading scene by a LoadingManager on one of its root nodes, not by the scene's
// name. No scene at all counts as not loading.
bool IsLoadingScene(const platform::Scene* scene) {
  if (!scene) return false;
  for (platform::Node* root : scene->Roots())
    if (root->GetComponent<LoadingManager>()) return true;
  return false;
}

// Accepts negative numbers, which swipes and clock changes need; a caller that wants a range
// checks it itself.
bool ParseDouble(const std::string& text, double& out) {
  try {
    size_t used = 0;
    out = std::stod(text, &used);
    return used == text.size();
  } catch (...) {
    return false;
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The text after the first `skip` words of a line, as written.
std::string RestOfLine(const std::string& line, int skip) {
  // Each round skips the blanks before a word and then the word itself. For "expect text A/B 12
  // gold" and a skip of 3 the result is "12  gold": spacing inside the wanted text survives, which
  // joining the split words would lose.
  size_t at = 0;
  for (int i = 0; i < skip; ++i) {
    at = line.find_first_not_of(" \t", at);
    at = line.find_first_of(" \t", at);
    if (at == std::string::npos) return "";
  }
  at = line.find_first_not_of(" \t", at);
  return at == std::string::npos ? "" : line.substr(at);
}

// The last branch assumes text: another type added to PrefsValue would end up there and make
// std::get throw.
std::string DescribePref(const std::string& key, const platform::PrefsValue* value) {
  if (!value) return key + " is not set";
  std::ostringstream out;
  out << key << " = ";
  if (auto* i = std::get_if<int>(value))
    out << *i << " (int)";
  else if (auto* f = std::get_if<float>(value))
    out << *f << " (float)";
  else
    out << std::get<std::string>(*value) << " (text)";
  return out.str();
}

class Script {
 public:
  // Keeps references only, so the options and the stream must outlive the script.
  Script(const Options& options, std::ostream& out) : options_(options), out_(out) {}

  void Open() {
    std::string error;
    // Closes the running session before the next one opens. Assignment alone would build the new
    // session while the old one was still alive.
    session_.reset();
    session_ = Session::Open(options_, wallOffset_, error);
    if (!session_) throw ScriptError{error};
    driver_ = std::make_unique<platform::Driver>(session_->GetEngine(), session_->FrameSeconds());
    WaitPastLoading();
  }

  // A script speaks to the scene the player plays in: started on the loading scene, it begins
  // once the loading has handed over (a scene named with --scene is taken as it is).
  void WaitPastLoading() {
    if (!options_.startScene.empty()) return;
    // A cap, not an error: at 1/60 s per frame this is about 1800 frames, after which the script
    // begins on whatever scene is showing.
    const int maxFrames = int(MaxLoadingSeconds / session_->FrameSeconds());
    for (int frame = 0; frame < maxFrames && IsLoadingScene(session_->GetEngine().ActiveScene()); ++frame)
      if (!driver_->Step()) break;
  }

  // Expects at least one word. A command matches only with the right number of words, so "tap"
  // without a path falls through to the last branch and is reported as unreadable. `line` is
  // passed along for the one command that needs its text unsplit.
  void Run(const std::vector<std::string>& w, const std::string& line) {
    const std::string& command = w[0];
    if (command == "wait" && w.size() == 2) {
      double seconds = 0;
      if (!ParseDouble(w[1], seconds) || seconds < 0) throw ScriptError{"wait needs seconds, 0 or more"};
      Wait(seconds);
    } else if (command == "tap" && w.size() == 2) {
      driver_->Tap(Node(w[1]));
    } else if (command == "close-ad" && w.size() == 1) {
      platform::AdOverlay* overlay = session_->GetEngine().GetAds().Overlay();
      if (!overlay || !overlay->Snapshot().visible)
        throw ScriptError{"close-ad: no full-screen ad is showing"};
      driver_->TapAt(platform::AdOverlayCloseRect().Center());
    } else if (command == "swipe" && w.size() == 4) {
      double dx = 0, dy = 0;
      if (!ParseDouble(w[2], dx) || !ParseDouble(w[3], dy)) throw ScriptError{"swipe needs PATH DX DY"};
      driver_->Swipe(Node(w[1]), {float(dx), float(dy)});
    } else if (command == "key" && w.size() == 2) {
      driver_->PressKey(w[1]);
    } else if (command == "wall" && w.size() == 2 && (w[1][0] == '+' || w[1][0] == '-')) {
      double seconds = 0;
      if (!ParseDouble(w[1], seconds)) throw ScriptError{"wall needs +SECONDS or -SECONDS"};
      // The sum is kept for sessions opened later, while the call below moves the clock of the one
      // now running; both are needed.
      wallOffset_ += seconds;
      session_->Wall().Offset(seconds);
    } else if (command == "expect" && w.size() >= 3 && w[1] == "text") {
      // With nothing after the path the wanted text is empty, so the command then checks for an
      // empty label. A node that shows no text at all compares as "(no text)".
      std::string wanted = RestOfLine(line, 3);
      std::string actual = platform::DisplayedText(Node(w[2])).value_or("(no text)");
      if (actual != wanted)
        throw ScriptError{"expect text " + w[2] + ": wanted \"" + wanted + "\", got \"" + actual + "\""};
    } else if (command == "expect" && w.size() == 4 && w[1] == "active" &&
               (w[3] == "true" || w[3] == "false")) {
      // A missing node counts as inactive: expecting false passes for it, and expecting true fails
      // with a note that there is no such node.
      platform::Node* node = session_->GetEngine().ActiveScene() ? driver_->Find(w[2]) : nullptr;
      bool actual = node && node->ActiveInHierarchy();
      if (actual != (w[3] == "true"))
        throw ScriptError{"expect active " + w[2] + ": wanted " + w[3] + ", got " +
                          (actual ? "true" : "false") + (node ? "" : " (no such node)")};
    } else if (command == "screenshot" && w.size() == 2) {
      // Draws first, so that the picture shows the effects of the commands just before it.
      session_->GetEngine().Render();
      if (!session_->GetEngine().GetDisplay().SaveScreenshot(w[1]))
        throw ScriptError{"could not write the screenshot " + w[1] +
                          (options_.headless ? " (headless has no frames)" : "")};
    } else if (command == "dump" && w.size() == 2) {
      platform::DumpTree(Node(w[1]), out_);
    } else if (command == "pref" && w.size() == 2) {
      out_ << DescribePref(w[1], session_->GetEngine().GetPrefs().Find(w[1])) << '\n';
    } else if (command == "restart" && w.size() == 1) {
      Open();
    } else if (command == "export" && w.size() == 2) {
      Export(w[1]);
    } else if (command == "import" && w.size() == 2) {
      Import(w[1]);
    } else if (command == "clipboard" && w.size() == 3 && (w[1] == "put" || w[1] == "save")) {
      Clipboard(w[1] == "put", w[2]);
    } else {
      throw ScriptError{"cannot read the command '" + line + "'"};
    }
  }

 private:
  // Frame by frame, so a signal ends a long wait at the next frame.
  void Wait(double seconds) {
    // Rounds to the nearest frame but runs at least one, so "wait 0" still lets the game react;
    // 0.1 s at 1/60 s per frame is 6 frames.
    const long frames = std::max(1L, std::lround(seconds / session_->FrameSeconds()));
    // The count is fixed before the loop. If a restart happens midway, the remaining frames run in
    // the new session, because Open has replaced the driver.
    for (long frame = 0; frame < frames; ++frame) {
      if (StopRequested()) throw StoppedBySignal();
      if (!driver_->Step()) return;
      // The player confirmed an import or a restore: the game starts again on it.
      if (RestartRequest::Take()) Open();
    }
  }

  std::int64_t Now() { return std::int64_t(std::llround(session_->GetEngine().GetWallClock().Now())); }

  void Export(const std::string& file) {
    platform::PrefsStore& prefs = session_->GetEngine().GetPrefs();
    prefs.WriteBehind();
    const std::string code =
        FarmCode::Write(FarmBackups::Snapshot(prefs, platform::PersistentDataFolder(), Now()));
    std::ofstream out(file, std::ios::binary);
    // Writing to a stream that failed to open fails too, so this one test covers both opening and
    // writing.
    if (!(out << code)) throw ScriptError{"export: cannot write " + file};
  }

  // `put`: FILE's text on the clipboard, as if the player copied it elsewhere; else the clipboard's
  // text into FILE.
  void Clipboard(bool put, const std::string& file) {
    if (put) {
      std::ifstream in(file, std::ios::binary);
      std::stringstream text;
      // Inserting a stream buffer fails when no characters come through, so an empty file is
      // refused just like a missing one.
      if (!(text << in.rdbuf())) throw ScriptError{"clipboard: cannot read " + file};
      platform::SystemClipboard().SetText(text.str());
      return;
    }
    std::optional<std::string> text;
    platform::SystemClipboard().RequestText(
        [&text](std::optional<std::string> value) { text = std::move(value); });
    std::ofstream out(file, std::ios::binary);
    // A clipboard without text produces an empty file, not an error.
    if (!(out << text.value_or(""))) throw ScriptError{"clipboard: cannot write " + file};
  }

  // As a player's confirmed import: refused codes stop the script; a good one opens at a restart.
  void Import(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream code;
    if (!(code << in.rdbuf())) throw ScriptError{"import: cannot read " + file};
    const FarmCode::ReadResult read = FarmCode::Read(code.str());
    // The code is decoded in full before anything is set pending, so a refused one leaves no farm
    // waiting for the next start.
    if (!read.farm) throw ScriptError{"import refused: " + read.detail};
    const std::filesystem::path& folder = platform::PersistentDataFolder();
    if (folder.empty() || !FarmBackups::SetPending(folder, code.str()))
      throw ScriptError{"import: no data folder to open the farm from"};
    // Printed from the decoded farm itself, before the restart below opens it.
    const FarmSummary summary = Summarize(*read.farm);
    out_ << "import: level " << summary.level << ", gold " << summary.gold << ", " << summary.species
         << " species\n";
    Open();
  }

  // Throws instead of returning null, which is why commands can use the result directly. The
  // active test calls Find itself, as a missing node is a valid answer there.
  platform::Node& Node(const std::string& path) const {
    platform::Node* node = driver_->Find(path);
    if (!node) throw ScriptError{"no node at " + path};
    return *node;
  }

  const Options& options_;
  std::ostream& out_;
  double wallOffset_ = 0;  // kept across restarts: the calendar does not jump back on a new start
  std::unique_ptr<Session> session_;
  std::unique_ptr<platform::Driver> driver_;
};

}  // namespace

// `number` counts blank and comment lines too, so it matches the line in an editor; a failure
// while opening the first session is reported at 0.
int RunScript(const std::string& text, const std::string& label, const Options& options, std::ostream& out,
              std::ostream& err) {
  Script script(options, out);
  std::istringstream lines(text);
  int number = 0;
  try {
    script.Open();
    for (std::string line; std::getline(lines, line);) {
      ++number;
      std::vector<std::string> words = Words(line);
      // Wait looks for a signal only while frames pass, so this test covers scripts made of
      // commands that do not wait.
      if (StopRequested()) throw StoppedBySignal();
      // The emptiness test must come first, as a blank line has no first word to look at.
      if (!words.empty() && words[0][0] != '#') script.Run(words, line);
    }
  } catch (const ScriptError& error) {
    err << label << ":" << number << ": " << error.message << '\n';
    return error.exitCode;
  }
  return 0;
}

int RunScriptFile(const Options& options) {
  std::ifstream file(options.scriptPath);
  if (!file) {
    std::cerr << "pasture: cannot read the script '" << options.scriptPath << "'\n";
    // An unreadable script exits with 2, like a bad command line, which sets it apart from a
    // script that ran and failed with 1.
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  return RunScript(text.str(), options.scriptPath, options, std::cout, std::cerr);
}
