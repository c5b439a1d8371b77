#include "platform/sdl/SdlDisplay.h"

#include "platform/core/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/input/Input.h"
#include "platform/render/DrawList.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlArt.h"
#include "platform/sdl/SdlPainter.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/WindowFit.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform {
namespace {

constexpr Uint32 FramePixelFormat = SDL_PIXELFORMAT_ARGB8888;

Uint8 Channel(float value) { return Uint8(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

std::string KeyName(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char(key));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char(key));
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
  if (key == SDLK_KP_0) return "0";
  if (key == SDLK_AC_BACK) return "Back";
  const char* name = SDL_GetKeyName(key);
  return name ? name : "";
}

// An SDL stream that appends whatever is written to a string (PNG encoding into memory).
SDL_RWops* StringWriter(std::string& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) -> Sint64 { return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size()); };
  stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    // Only "where am I" queries are answered; the PNG writer never seeks back.
    auto* out = static_cast<std::string*>(self->hidden.unknown.data1);
    return whence == RW_SEEK_END || whence == RW_SEEK_CUR ? Sint64(out->size()) : -1;
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

bool SoftwareRendererChosen() {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return driver && SDL_strcasecmp(driver, "software") == 0;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The software renderer draws into the window's surface, which SDL would otherwise back with an
// OpenGL texture: tens of megabytes and about twice the CPU for the same frame under a software GL.
void KeepWindowSurfaceInSoftware() { SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"); }

}  // namespace

struct SdlDisplay::Impl {
  bool videoStarted = false;
  bool ttfStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<FontLibrary> fonts;
  std::unique_ptr<ArtCache> art;
  std::unique_ptr<TextCache> text;
  std::unique_ptr<SdlPainter> painter;

  // The canvas is drawn into `frame` and copied into the window, so the last frame stays
  // readable for screenshots after it is shown. Without render targets the canvas is drawn
  // straight into the window and a copy of its pixels kept instead.
  TexturePtr frame;
  TexturePtr scratch;  // what Prepare paints into; its pixel is never shown
  bool useTarget = true;
  bool software = false;        // the software renderer draws
  bool repaintChanges = false;  // paint only what changed into the frame texture
  std::vector<Uint32> lastPixels;
  int outputWidth = 0, outputHeight = 0;
  Vec2 canvas{1080, 1920};
  Letterbox box;
  bool presented = false;
  // The window still shows the last frame copied into it: the software renderer's window
  // surface keeps its pixels until the window changes.
  bool windowHolds = false;
  bool inBackground = false;
  std::uint64_t windowCopies = 0;  // of the frame texture into the window
  // The window's place while not fullscreen, kept for the next start.
  WindowPlacement windowed;

  ~Impl() {
    // Textures and fonts die before their renderer and SDL_ttf.
    painter.reset();
    text.reset();
    art.reset();
    fonts.reset();
    frame.reset();
    scratch.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfStarted) TTF_Quit();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void ClearTextures() {
    if (painter) painter->ClearTextures();
    if (art) art->ClearTextures();
    if (text) text->ClearTextures();
    frame.reset();
    scratch.reset();
    outputWidth = outputHeight = 0;
    presented = false;
  }

  // Refits the canvas to the renderer's output and remakes the frame texture when it changed.
  // A minimised window's empty output keeps the canvas it had.
  void UpdateLayout() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (width <= 0 || height <= 0) return;
    if (width == outputWidth && height == outputHeight && (frame || !useTarget)) return;
    outputWidth = width;
    outputHeight = height;
    canvas = Letterbox::CanvasShapeFor(width, height);
    box = Letterbox::Fit(canvas, width, height);
    presented = false;
    windowHolds = false;
    if (!useTarget) return;
    frame.reset(SDL_CreateTexture(renderer, FramePixelFormat, SDL_TEXTUREACCESS_TARGET, box.width, box.height));
    if (!frame) {
      LogWarning("display: no frame texture ({}); drawing straight into the window", SDL_GetError());
      useTarget = false;
      return;
    }
    SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
  }

  SDL_Rect CanvasArea() const { return {int(box.left), int(box.top), box.width, box.height}; }

  bool IsFullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

  void RememberWindowed() {
    if (IsFullscreen()) return;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    windowed.x = x;
    windowed.y = y;
  }

  void SetFullscreen(bool on) {
    if (on == IsFullscreen()) return;
    RememberWindowed();
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
      LogWarning("display: fullscreen {} refused ({})", on ? "on" : "off", SDL_GetError());
    UpdateLayout();
  }
};

namespace {

// A remembered position stays only while some screen still shows the window's top-left area
// (a monitor unplugged since must not leave the window out of reach).
bool OnSomeScreen(int x, int y) {
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect bounds;
    const SDL_Point corner{x + 40, y + 40};
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&corner, &bounds)) return true;
  }
  return false;
}

// The part of the screen showing (x, y) that windows may use, or of the first screen.
WindowSize UsableArea(std::optional<SDL_Point> at, SDL_Rect& area) {
  int index = 0;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); at && i < n; ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&*at, &bounds)) index = i;
  }
  if (SDL_GetDisplayUsableBounds(index, &area) != 0) area = {0, 0, 0, 0};
  return {area.w, area.h};
}

// Brings the window inside the usable area of its screen, its borders included (known only once
// the window exists), moving it no further than needed.
void FitToScreen(SDL_Window* window, bool remembered) {
  int x = 0, y = 0, top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_Rect area;
  const WindowSize usable = UsableArea(SDL_Point{x, y}, area);
  if (usable.width <= 0) return;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  const WindowSize inner{usable.width - left - right, usable.height - top - bottom};
  const WindowSize fitted =
      FitWindow(remembered ? std::optional<WindowSize>(WindowSize{width, height}) : std::nullopt,
                {width, height}, inner);
  if (fitted.width != width || fitted.height != height)
    SDL_SetWindowSize(window, fitted.width, fitted.height);
  const int fittedX = remembered ? KeepInside(x - left, fitted.width + left + right, area.x, area.w) + left
                                 : area.x + left + (inner.width - fitted.width) / 2;
  const int fittedY = remembered ? KeepInside(y - top, fitted.height + top + bottom, area.y, area.h) + top
                                 : area.y + top + (inner.height - fitted.height) / 2;
  if (fittedX != x || fittedY != y) SDL_SetWindowPosition(window, fittedX, fittedY);
}

}  // namespace

SdlDisplay::SdlDisplay(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlDisplay::~SdlDisplay() = default;

std::unique_ptr<SdlDisplay> SdlDisplay::Create(const SdlDisplayOptions& options, std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("SDL video is unavailable: {}", SDL_GetError());
    return nullptr;
  }
  impl->videoStarted = true;
  impl->ttfStarted = TTF_Init() == 0;
  if (!impl->ttfStarted) LogError("display: SDL_ttf did not start ({}); texts are not drawn", TTF_GetError());

  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
#ifdef __EMSCRIPTEN__
  // A page's canvas gets the screen's pixels, not CSS pixels, so phones show a sharp picture.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  const WindowPlacement& place = options.placement;
  const bool keepPosition = place.x && place.y && OnSomeScreen(*place.x, *place.y);
  impl->window = SDL_CreateWindow(options.title.c_str(), keepPosition ? *place.x : int(SDL_WINDOWPOS_CENTERED),
                                  keepPosition ? *place.y : int(SDL_WINDOWPOS_CENTERED), std::max(place.width, 1),
                                  std::max(place.height, 1), flags);
  if (!impl->window) {
    error = fmt::format("cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  // A placement read back from an earlier run always has a position.
  if (options.fitScreen) FitToScreen(impl->window, place.x && place.y);
  Uint32 rendererFlags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (SoftwareRendererChosen()) KeepWindowSurfaceInSoftware();
  impl->renderer = SDL_CreateRenderer(impl->window, -1, rendererFlags);
  if (!impl->renderer) {
    LogWarning("display: no accelerated renderer ({}); using the software renderer", SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    KeepWindowSurfaceInSoftware();
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (impl->renderer) SDL_RenderSetVSync(impl->renderer, options.vsync ? 1 : 0);
  }
  if (!impl->renderer) {
    error = fmt::format("cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  impl->useTarget = SDL_RenderTargetSupported(impl->renderer) == SDL_TRUE;
  impl->fonts = std::make_unique<FontLibrary>();
  impl->art = std::make_unique<ArtCache>(impl->renderer);
  impl->text = std::make_unique<TextCache>(impl->renderer, *impl->fonts);
  // Accelerated renderers stretch for free; only the software one gains from kept copies.
  impl->painter = std::make_unique<SdlPainter>(impl->renderer, *impl->art, *impl->text,
                                               options.drawShortcuts && IsSoftware(impl->renderer),
                                               options.keptLayers);
  impl->software = IsSoftware(impl->renderer);
  impl->repaintChanges = options.repaintChangesOnly && impl->software;
  impl->RememberWindowed();
  if (place.fullscreen) impl->SetFullscreen(true);
  impl->UpdateLayout();
  auto display = std::unique_ptr<SdlDisplay>(new SdlDisplay(std::move(impl)));
  int width = 0, height = 0;
  SDL_GetWindowSize(display->impl_->window, &width, &height);
  LogInfo("display: {} video, {} renderer, window {}x{}{}", SDL_GetCurrentVideoDriver(),
          display->RendererName(), width, height, place.fullscreen ? ", fullscreen" : "");
  return display;
}

Vec2 SdlDisplay::CanvasSize() const { return impl_->canvas; }

bool SdlDisplay::IsInBackground() const { return impl_->inBackground; }

WindowPlacement SdlDisplay::Placement() const {
  impl_->RememberWindowed();
  WindowPlacement placement = impl_->windowed;
  placement.fullscreen = impl_->IsFullscreen();
  return placement;
}

void SdlDisplay::SetFullscreen(bool fullscreen) { impl_->SetFullscreen(fullscreen); }

void SdlDisplay::SetWindowSize(int width, int height) {
  impl_->SetFullscreen(false);
  SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
}

std::string SdlDisplay::RendererName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0 || !info.name) return "";
  return info.name;
}

bool SdlDisplay::PollEvents(Input& input) {
  Impl& d = *impl_;
  bool running = true;
  // Mouse positions come in window coordinates; the canvas is placed in output pixels.
  auto toCanvas = [&](int x, int y) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(d.window, &windowWidth, &windowHeight);
    float sx = windowWidth > 0 ? float(d.outputWidth) / windowWidth : 1;
    float sy = windowHeight > 0 ? float(d.outputHeight) / windowHeight : 1;
    return d.box.ToCanvas((x + 0.5f) * sx, (y + 0.5f) * sy);
  };
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        running = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        d.UpdateLayout();
        input.QueuePointer({event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                            toCanvas(event.button.x, event.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        d.UpdateLayout();
        input.QueuePointer({PointerPhase::Move, toCanvas(event.motion.x, event.motion.y), 0});
        break;
      case SDL_MOUSEWHEEL: {
        d.UpdateLayout();
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        input.QueueScroll({toCanvas(x, y), {event.wheel.preciseX * flip, event.wheel.preciseY * flip}});
        break;
      }
      case SDL_KEYDOWN: {
        const SDL_Keycode key = event.key.keysym.sym;
        const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
        if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
          if (!event.key.repeat) d.SetFullscreen(!d.IsFullscreen());
          break;
        }
        if (!event.key.repeat) {
          std::string name = KeyName(key);
          if (!name.empty()) input.QueueKeyDown(std::move(name));
        }
        break;
      }
      case SDL_WINDOWEVENT:
        d.windowHolds = false;  // shown, exposed, resized: copied whole again
        switch (event.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: d.UpdateLayout(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: d.inBackground = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN: d.inBackground = false; break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
        // The frame texture's pixels are gone; the next Present redraws them.
        d.presented = false;
        d.windowHolds = false;
        break;
      case SDL_RENDER_DEVICE_RESET:
        LogWarning("display: the renderer lost its textures; art and texts are made again");
        d.ClearTextures();
        break;
      default:
        break;
    }
  }
  return running;
}

void SdlDisplay::Present(const DrawList& frame) {
  Impl& d = *impl_;
  d.UpdateLayout();
  SDL_Rect area = d.CanvasArea();
  SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
  const Color& clear = frame.clearColor;
  if (d.useTarget) {
    SDL_SetRenderTarget(d.renderer, d.frame.get());
    // The frame texture still holds the last frame unless it was made anew since.
    using FrameTexture = SdlPainter::FrameTexture;
    d.painter->PaintFrameTexture(frame, d.box,
                                 !d.repaintChanges ? FrameTexture::PaintedWholeAlways
                                 : d.presented     ? FrameTexture::HoldsLastFrame
                                                   : FrameTexture::Fresh);
  } else {
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_RenderSetViewport(d.renderer, nullptr);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    SDL_RenderSetViewport(d.renderer, &area);
    SDL_SetRenderDrawColor(d.renderer, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderFillRect(d.renderer, nullptr);
    d.painter->Draw(frame, d.box);
  }

  if (d.useTarget) {
    SDL_SetRenderTarget(d.renderer, nullptr);
    if (d.windowHolds && !d.painter->RepaintedWhole()) {
      // Only what changed since the frame the window shows.
      for (const PixelBox& b : d.painter->Repainted()) {
        const SDL_Rect from{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
        const SDL_Rect to{area.x + b.x0, area.y + b.y0, from.w, from.h};
        d.windowCopies += SDL_RenderCopy(d.renderer, d.frame.get(), &from, &to) == 0;
      }
    } else {
      // The bars of a letterbox. A frame covering the window leaves nothing to clear on the
      // software renderer, where clearing costs a pass over every pixel; accelerated ones take a
      // clear as a hint that the last frame's pixels are not needed.
      if (!d.software || area.x > 0 || area.y > 0 || area.w < d.outputWidth || area.h < d.outputHeight) {
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
      }
      d.windowCopies += SDL_RenderCopy(d.renderer, d.frame.get(), nullptr, &area) == 0;
      d.windowHolds = d.software && d.repaintChanges;
    }
  } else {
    // Read before presenting: afterwards the back buffer's content is undefined.
    d.lastPixels.resize(size_t(area.w) * size_t(area.h));
    SDL_Rect all{0, 0, area.w, area.h};
    if (SDL_RenderReadPixels(d.renderer, &all, FramePixelFormat, d.lastPixels.data(), area.w * 4) != 0) {
      d.lastPixels.clear();
    }
    SDL_RenderSetViewport(d.renderer, nullptr);
  }
  SDL_RenderPresent(d.renderer);
  d.art->EndFrame();
  d.text->EndFrame();
  d.presented = true;
}

// The frame is drawn as Present paints it whole, into a texture of one pixel: every texture it draws
// from is made (or kept from being swept), while the pixels it would cover cost next to nothing.
bool SdlDisplay::Prepare(const DrawList& frame, double budgetSeconds) {
  Impl& d = *impl_;
  d.UpdateLayout();
  if (!d.useTarget) return true;
  if (!d.scratch)
    d.scratch.reset(SDL_CreateTexture(d.renderer, FramePixelFormat, SDL_TEXTUREACCESS_TARGET, 1, 1));
  if (!d.scratch) return true;  // it will all be made when it shows
  SDL_SetRenderTarget(d.renderer, d.scratch.get());
  const PreparingStep::Clock::time_point deadline =
      PreparingStep::Clock::now() + std::chrono::duration_cast<PreparingStep::Clock::duration>(
                                        std::chrono::duration<double>(budgetSeconds));
  d.art->Preparing().Begin(deadline);
  d.text->Preparing().Begin(deadline);
  d.painter->DrawAsFrame(frame, d.box);
  const bool artReady = d.art->Preparing().End();
  const bool ready = d.text->Preparing().End() && artReady;
  SDL_SetRenderTarget(d.renderer, nullptr);
  return ready;
}

bool SdlDisplay::ReadLastFrame(FramePixels& pixels) {
  Impl& d = *impl_;
  if (!d.presented) {
    LogError("display: no frame has been shown yet");
    return false;
  }
  pixels.width = d.box.width;
  pixels.height = d.box.height;
  if (!d.useTarget) {
    if (d.lastPixels.size() != size_t(pixels.width) * size_t(pixels.height)) {
      LogError("display: the last frame could not be read back");
      return false;
    }
    pixels.argb = d.lastPixels;
    return true;
  }
  pixels.argb.resize(size_t(pixels.width) * size_t(pixels.height));
  SDL_SetRenderTarget(d.renderer, d.frame.get());
  int read = SDL_RenderReadPixels(d.renderer, nullptr, FramePixelFormat, pixels.argb.data(), pixels.width * 4);
  SDL_SetRenderTarget(d.renderer, nullptr);
  if (read != 0) {
    LogError("display: the frame cannot be read ({})", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlDisplay::ReadWindow(FramePixels& pixels) {
  Impl& d = *impl_;
  const SDL_Rect area = d.CanvasArea();
  pixels.width = area.w;
  pixels.height = area.h;
  pixels.argb.resize(size_t(area.w) * size_t(area.h));
  SDL_SetRenderTarget(d.renderer, nullptr);
  if (SDL_RenderReadPixels(d.renderer, &area, FramePixelFormat, pixels.argb.data(), area.w * 4) != 0) {
    LogError("display: the window cannot be read ({})", SDL_GetError());
    return false;
  }
  return true;
}

bool SdlDisplay::SaveScreenshot(const std::string& path) {
  FramePixels pixels;
  if (!ReadLastFrame(pixels)) {
    LogError("screenshot {} not written", path);
    return false;
  }
  SurfacePtr shot(SDL_CreateRGBSurfaceWithFormatFrom(pixels.argb.data(), pixels.width, pixels.height, 32,
                                                     pixels.width * 4, FramePixelFormat));
  std::string png;
  SDL_RWops* out = shot ? StringWriter(png) : nullptr;
  if (!out || IMG_SavePNG_RW(shot.get(), out, 1) != 0) {
    LogError("screenshot {} not written: PNG encoding failed ({})", path, IMG_GetError());
    return false;
  }
  if (!WriteFileAtomically(path, png)) return false;
  LogInfo("screenshot: {} ({}x{})", path, pixels.width, pixels.height);
  return true;
}

Vec2 SdlDisplay::MeasureText(std::string_view text, float fontSize, float wrapWidth, std::string_view languageCode,
                             bool richText) {
  TextRequest request;
  request.text = text;
  request.fontSize = fontSize;
  request.wrapWidth = wrapWidth;
  request.languageCode = languageCode;
  request.richText = richText;
  request.pixelsPerUnit = impl_->box.scale;
  return impl_->text->Measure(request);
}

std::string SdlDisplay::FontFile(std::string_view languageCode) { return impl_->fonts->FileFor(languageCode); }

bool SdlDisplay::ShowsText(std::string_view text, std::string_view languageCode) {
  return impl_->fonts->Shows(text, languageCode);
}

void SdlDisplay::ReloadFonts() {
  Impl& d = *impl_;
  d.text->ClearAll();
  d.fonts->Forget();
  // The frame kept for painting only what changed holds texts of the old fonts.
  d.presented = false;
}

std::uint64_t SdlDisplay::TextRenderCount() const { return impl_->text->RenderCount(); }

std::uint64_t SdlDisplay::ArtRasterCount() const {
  return impl_->art->RasterCount();
}

std::uint64_t SdlDisplay::ShortcutDraws() const {
  return impl_->painter->ShortcutDraws();
}

std::uint64_t SdlDisplay::PartialFrames() const {
  return impl_->painter->PartialFrames();
}

std::uint64_t SdlDisplay::LayerCopies() const { return impl_->painter->LayerCopies(); }

std::uint64_t SdlDisplay::DrawCalls() const { return impl_->painter->Calls().Total() + impl_->windowCopies; }

}  // namespace platform
