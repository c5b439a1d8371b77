#pragma once
// A listener told each time something the game keeps has reached the data folder: a file
// replaced by WriteFileAtomically or a committed preferences transaction. The browser build
// copies the folder to the browser's persistent storage from there. One listener per process,
// set and told on the main thread.

#include <functional>

namespace platform {

// Replaces the listener; an empty function removes it.
void SetDataWrittenListener(std::function<void()> listener);
// Tells the listener, if any.
void NotifyDataWritten();

}  // namespace platform
