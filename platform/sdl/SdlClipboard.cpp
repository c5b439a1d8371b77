#include "platform/sdl/SdlClipboard.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace platform {

bool SdlClipboard::SetText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  LogWarning("the clipboard refused the text: {}", SDL_GetError());
  return false;
}

void SdlClipboard::RequestText(std::function<void(std::optional<std::string>)> done) {
  // SDL hands out an empty string (never null) when there is no text; it must be freed either way.
  char* text = SDL_GetClipboardText();
  std::optional<std::string> value;
  if (text && *text) value = std::string(text);
  SDL_free(text);
  done(std::move(value));
}

}  // namespace platform
