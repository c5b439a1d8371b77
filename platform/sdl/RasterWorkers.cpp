/*
 * Runs each raster as its own std::async task and keeps the futures in a map by key until they are
 * collected. Start adds an entry and Take removes it, so the map holds finished rasters as well as
 * running ones. Nothing locks the map: these methods belong on one thread, and only the
 * rasterising lambda runs elsewhere. Built without PASTURE_WORKER_THREADS, the methods just answer
 * false.
 */
#include "platform/sdl/RasterWorkers.h"

#include "platform/sdl/WorkerThreads.h"

#if PASTURE_WORKER_THREADS
#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <thread>
#endif

namespace platform {

#if PASTURE_WORKER_THREADS

// hardware_concurrency may answer 0 when it cannot tell; the clamp then leaves one worker. Four
// threads give 3, five or more give 4.
struct RasterWorkers::Impl {
  // Enough to take a start's few large rasters off the main thread without crowding the machine.
  size_t capacity = std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 5) - 1;
  std::map<Key, std::future<RasterResult>> underWay;
};

RasterWorkers::RasterWorkers() : impl_(std::make_unique<Impl>()) {}
RasterWorkers::~RasterWorkers() = default;  // each future waits for its raster

bool RasterWorkers::Available() const {
  return true;
}

bool RasterWorkers::UnderWay(const Key& key) const {
  return impl_->underWay.count(key) != 0;
}

bool RasterWorkers::Start(const Key& key, const SvgDocument& document, int width, int height) {
  // A finished raster nobody has taken still fills a place.
  if (impl_->underWay.size() >= impl_->capacity || UnderWay(key)) return false;
  impl_->underWay.emplace(key, std::async(std::launch::async, [&document, width, height] {
                            RasterResult result;
                            result.surface = RasteriseSvg(document, width, height, result.error);
                            return result;
                          }));
  return true;
}

bool RasterWorkers::Take(const Key& key, bool wait, RasterResult& result) {
  auto it = impl_->underWay.find(key);
  if (it == impl_->underWay.end()) return false;
  // A wait of zero only polls the future.
  if (!wait && it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  result = it->second.get();
  impl_->underWay.erase(it);
  return true;
}

#else

struct RasterWorkers::Impl {};

RasterWorkers::RasterWorkers() = default;
RasterWorkers::~RasterWorkers() = default;
bool RasterWorkers::Available() const {
  return false;
}
bool RasterWorkers::UnderWay(const Key&) const {
  return false;
}
bool RasterWorkers::Start(const Key&, const SvgDocument&, int, int) {
  return false;
}
bool RasterWorkers::Take(const Key&, bool, RasterResult&) {
  return false;
}

#endif

}  // namespace platform
