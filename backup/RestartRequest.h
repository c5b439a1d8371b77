#pragma once
// A farm waits in the data folder (an import or a restore the player confirmed): the game is to
// close and start again on the same folder, which opens it before anything reads the store. The
// program's runners (window, headless, scripts, the browser page) take the request after each
// frame. Main thread.

namespace RestartRequest {

void Ask();
// True once after Ask().
bool Take();

}  // namespace RestartRequest
