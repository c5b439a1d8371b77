#pragma once
// The game's window: an SDL window and renderer showing the canvas (origin at the centre, y up)
// scaled to fit. The canvas takes the window's shape between 9:21 and 3:4 (Letterbox::
// CanvasShapeFor), so the interface lays itself out for it; beyond those shapes it is
// letterboxed in black.
//
// Implements every Display operation:
//   PollEvents     quit → false; mouse buttons and motion (touches arrive as mouse events) →
//                  pointer 0 in canvas units; the wheel and touchpad scrolls → scrolls; key
//                  presses → key names (below); resizes; F11 and Alt+Enter toggle fullscreen
//                  (not passed on as keys); minimising or hiding the window sends the game to
//                  the background until it is restored.
//   Present        the draw list back to front: solids, sprites (SVG art rasterised per size,
//                  simple/sliced/filled, preserve aspect), repeating textures, rich texts,
//                  tint, alpha, clipping, rotation, scale, shine and dissolve.
//   SaveScreenshot the last presented canvas (without the bars), at window resolution, as PNG.
//
// Key names: letters "a".."z", digits "0".."9" (main row and keypad), otherwise SDL's key name:
// "Escape", "Space", "Return", "Backspace", "Tab", "F1".."F12", "Up", "Down", "Left", "Right", ...
// A phone's back key is "Back".
// Auto-repeats of a held key are not new presses.
//
// SDL's video subsystem and SDL_ttf are started by Create and stopped by the destructor; other
// subsystems (audio, controllers) are theirs to start. One display per process, main thread only.

#include "platform/render/Display.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A frame's pixels, rows top to bottom, each pixel 0xAARRGGBB.
struct FramePixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t At(int x, int y) const { return argb[size_t(y) * size_t(width) + size_t(x)]; }
};

// Where the window is and how large, in screen coordinates, as a player left it.
struct WindowPlacement {
  std::optional<int> x, y;        // none: centred
  int width = 540, height = 960;  // the size when not fullscreen
  bool fullscreen = false;
};

struct SdlDisplayOptions {
  WindowPlacement placement;  // a position off every screen is replaced by the centre
  // The window fits the usable area of its screen (WindowFit.h): a placement with no remembered
  // position is a first start and opens at the largest portrait size there; a remembered one is
  // shrunk and moved into it when it no longer fits. Off: the placement is taken as it is.
  bool fitScreen = false;
  bool hidden = false;        // no visible window (tests, screenshots)
  std::string title = "Pasture";
  bool vsync = true;  // frames wait for the screen; off for benchmarks
  // The software renderer takes shortcuts that give the same pixels for much less work: art and
  // texts shown at another size than their own are drawn from copies kept at that size, opaque
  // art is copied instead of blended. Off only to compare.
  bool drawShortcuts = true;
  // The software renderer paints each frame only where it differs from the one before (the
  // same pixels as painting it whole). Off only to compare.
  bool repaintChangesOnly = true;
  // What stays still is composed once into kept layers and copied in one piece from then on (the
  // same pixels as drawing every piece). Off only to compare.
  bool keptLayers = true;
};

class SdlDisplay final : public Display {
 public:
  // Opens the window and a renderer (the accelerated default, else the software one); null
  // with `error` set when SDL has no usable video driver or window.
  static std::unique_ptr<SdlDisplay> Create(const SdlDisplayOptions& options, std::string& error);
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  bool PollEvents(Input& input) override;
  void Present(const DrawList& frame) override;
  bool Prepare(const DrawList& frame, double budgetSeconds) override;
  bool SaveScreenshot(const std::string& path) override;
  Vec2 CanvasSize() const override;
  bool IsInteractive() const override { return true; }
  bool IsInBackground() const override;

  // The window's place now, with its last windowed size and position while fullscreen.
  WindowPlacement Placement() const;
  void SetFullscreen(bool fullscreen);
  // Resizes the window as a player dragging its border does (the canvas follows at the next
  // PollEvents).
  void SetWindowSize(int width, int height);

  // The last presented canvas (as SaveScreenshot writes it); false (logged) when there is none.
  bool ReadLastFrame(FramePixels& pixels);
  // What the window shows of the canvas now (the software renderer's window keeps it after a
  // Present; other renderers' is then undefined); false (logged) when it cannot be read.
  bool ReadWindow(FramePixels& pixels);
  // The renderer in use ("opengl", "software", ...).
  std::string RendererName() const;
  // The extent, in canvas units, of `text` as Present would draw it (wrapped at `wrapWidth`
  // when > 0); {0, 0} without a font.
  Vec2 MeasureText(std::string_view text, float fontSize, float wrapWidth, std::string_view languageCode,
                   bool richText = true);
  // The font file texts in `languageCode` are drawn with ("" when there is none).
  std::string FontFile(std::string_view languageCode);
  // Whether the fonts at hand have a glyph for every character of `text` in `languageCode`.
  bool ShowsText(std::string_view text, std::string_view languageCode);
  // Looks for the fonts again and draws every text anew at the next Present (the browser
  // fetches a language's font after the language is chosen). Art is kept.
  void ReloadFonts();
  // Texts rendered into textures so far (static texts are rendered once, not per frame).
  std::uint64_t TextRenderCount() const;
  // Pieces of art rasterised so far (each once per size step it is drawn at).
  std::uint64_t ArtRasterCount() const;
  // Pieces of art and text drawn through a shortcut so far (see drawShortcuts).
  std::uint64_t ShortcutDraws() const;
  // Frames painted only where they changed (or not at all, when nothing did).
  std::uint64_t PartialFrames() const;
  // Boxes copied from kept layers so far (see keptLayers).
  std::uint64_t LayerCopies() const;
  // The renderer's drawing calls (copies, turned copies, fills, geometry) made so far, the
  // frame's copy into the window and the composing of layers included.
  std::uint64_t DrawCalls() const;

 private:
  struct Impl;
  explicit SdlDisplay(std::unique_ptr<Impl> impl);

  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
