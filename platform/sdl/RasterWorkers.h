#pragma once
// SVG rasters made on worker threads for art made ahead of the frame that shows it: a large piece
// of art takes tens of milliseconds to rasterise, more than a frame can spare. Workers make
// surfaces only; textures are made on the main thread. A build without threads (a browser
// without shared memory) has none: Available is false and the caller rasterises itself.

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SvgRaster.h"

#include <memory>
#include <string>
#include <utility>

namespace platform {

struct RasterResult {
  SurfacePtr surface;  // null on failure
  std::string error;
};

class RasterWorkers {
 public:
  using Key = std::pair<std::string, int>;  // what the raster is for (the caller's key)

  RasterWorkers();
  ~RasterWorkers();  // waits for the rasters under way
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  bool Available() const;
  bool UnderWay(const Key& key) const;
  // Starts rasterising `document` (which must outlive the raster) to fit `width` × `height`;
  // false when no worker is free or none exists.
  bool Start(const Key& key, const SvgDocument& document, int width, int height);
  // Hands over the raster for `key` once it is finished, waiting for it when `wait`; false when
  // none was started, or (without `wait`) it is still under way.
  bool Take(const Key& key, bool wait, RasterResult& result);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
