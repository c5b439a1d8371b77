// Rasters made on worker threads: each is the one the main thread makes of the same art and size,
// whether it is taken as soon as it is done or waited for; a key already under way or a full set
// of workers refuses a new start; and workers still rasterising when the set goes away are waited
// for. `make tsan` runs these under the thread sanitizer.

#include "platform/sdl/RasterWorkers.h"

#include "platform/core/Assets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

SvgDocument Art(const std::string& name) {
  SvgDocument document;
  std::string error;
  EXPECT_TRUE(LoadSvgDocument(AssetPath("art/" + name + ".svg"), document, error)) << error;
  return document;
}

bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
      return false;
  }
  return true;
}

struct Job {
  const char* art;
  int width, height;
};
// Large art at the sizes a start makes of it, and a cow.
const Job Jobs[] = {
    {"field_grass", 540, 540}, {"loading_bg", 540, 960}, {"treasure_map", 540, 320}, {"cow_47", 260, 200}};

TEST(RasterWorkers, GiveTheRastersTheMainThreadMakes) {
  RasterWorkers workers;
  ASSERT_TRUE(workers.Available());
  std::vector<SvgDocument> documents;
  for (const Job& job : Jobs) documents.push_back(Art(job.art));

  std::vector<size_t> started;  // indices of Jobs
  for (size_t i = 0; i < std::size(Jobs); ++i) {
    const RasterWorkers::Key key{Jobs[i].art, 0};
    if (!workers.Start(key, documents[i], Jobs[i].width, Jobs[i].height)) continue;  // every worker busy
    EXPECT_TRUE(workers.UnderWay(key));
    EXPECT_FALSE(workers.Start(key, documents[i], Jobs[i].width, Jobs[i].height)) << "started twice";
    started.push_back(i);
  }
  ASSERT_GE(started.size(), 1u);

  // The first is taken once done, as a frame looks for it; the rest are waited for.
  for (size_t i : started) {
    const RasterWorkers::Key key{Jobs[i].art, 0};
    RasterResult result;
    if (i == started.front())
      while (!workers.Take(key, false, result)) std::this_thread::yield();
    else
      ASSERT_TRUE(workers.Take(key, true, result));
    EXPECT_FALSE(workers.UnderWay(key));
    EXPECT_FALSE(workers.Take(key, true, result)) << "handed over twice";
    const Job& job = Jobs[i];
    std::string error;
    SurfacePtr here = RasteriseSvg(documents[i], job.width, job.height, error);
    ASSERT_TRUE(result.surface) << result.error;
    EXPECT_TRUE(SamePixels(result.surface.get(), here.get())) << job.art;
  }
}

TEST(RasterWorkers, GoingAwayWaitsForTheRastersUnderWay) {
  const SvgDocument grass = Art("field_grass");
  auto workers = std::make_unique<RasterWorkers>();
  int started = 0;
  for (int step = 0; step < 8; ++step) started += workers->Start({"field_grass", step}, grass, 1080, 1080);
  EXPECT_GE(started, 1);
  workers.reset();  // the documents outlive it; nothing reads them after this line
}

}  // namespace
}  // namespace platform
