#include "platform/sdl/FrameDamage.h"

#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace platform {
namespace {

// Tiles of the damage map, in pixels: small enough to follow a cow, large enough to keep the
// runs few.
constexpr int Tile = 32;
// How far ahead pairing looks for an item that moved in the order (one shown or gone before it).
constexpr size_t LookAhead = 32;

class Hasher {
 public:
  void Add(std::uint64_t value) {
    state_ ^= value + 0x9e3779b97f4a7c15ull + (state_ << 6) + (state_ >> 2);
    state_ *= 0xff51afd7ed558ccdull;
  }
  void Add(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Add(std::uint64_t(bits));
  }
  void Add(bool value) { Add(std::uint64_t(value)); }
  void Add(int value) { Add(std::uint64_t(std::uint32_t(value))); }
  void Add(const Rect& r) {
    for (float v : {r.x, r.y, r.width, r.height}) Add(v);
  }
  void Add(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    Add(h);
    Add(std::uint64_t(text.size()));
  }
  std::uint64_t Value() const { return state_; }

 private:
  std::uint64_t state_ = 0x243f6a8885a308d3ull;
};

}  // namespace

PixelBox PixelBox::Joined(const PixelBox& o) const {
  if (Empty()) return o;
  if (o.Empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelBox PixelBox::Cut(const PixelBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Subtract(const std::vector<PixelBox>& boxes, const PixelBox& cut, std::vector<PixelBox>& out) {
  out.clear();
  for (const PixelBox& b : boxes) {
    if (!b.Meets(cut)) {
      out.push_back(b);
      continue;
    }
    // The bands above and below the cut, then what is left of its rows on either side.
    const PixelBox pieces[] = {{b.x0, b.y0, b.x1, cut.y0},
                               {b.x0, cut.y1, b.x1, b.y1},
                               {b.x0, std::max(b.y0, cut.y0), cut.x0, std::min(b.y1, cut.y1)},
                               {cut.x1, std::max(b.y0, cut.y0), b.x1, std::min(b.y1, cut.y1)}};
    for (const PixelBox& piece : pieces)
      if (!piece.Empty()) out.push_back(piece);
  }
}

std::uint64_t Fingerprint(const DrawItem& item) {
  Hasher h;
  h.Add(int(item.kind));
  const Affine& m = item.transform;
  for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h.Add(v);
  h.Add(item.rect);
  for (float v : {item.color.r, item.color.g, item.color.b, item.color.a}) h.Add(v);
  h.Add(std::string_view(item.image));
  h.Add(item.preserveAspect);
  h.Add(int(item.fill));
  h.Add(item.fillOrigin);
  h.Add(item.fillAmount);
  h.Add(item.fillClockwise);
  h.Add(item.sliceBorder);
  h.Add(item.uv);
  h.Add(std::string_view(item.text));
  h.Add(item.fontSize);
  h.Add(int(item.align));
  h.Add(item.richText);
  h.Add(item.bestFit);
  h.Add(item.minFontSize);
  h.Add(std::string_view(item.languageCode));
  h.Add(item.shine);
  h.Add(item.dissolve);
  h.Add(item.clipped);
  if (item.clipped) h.Add(item.clip);
  return h.Value();
}

void PairWithPrevious(const std::vector<PaintedItem>& before, std::vector<PaintedItem>& now,
                      std::vector<PixelBox>& damage) {
  damage.clear();
  size_t i = 0, j = 0;
  // The nearest equal item ahead in `in` from `from`, or `from` + LookAhead + 1 when none is near.
  auto ahead = [](const std::vector<PaintedItem>& in, size_t from, std::uint64_t fingerprint) {
    const size_t end = std::min(in.size(), from + LookAhead + 1);
    for (size_t k = from; k < end; ++k)
      if (in[k].fingerprint == fingerprint) return k - from;
    return LookAhead + 1;
  };
  while (i < before.size() && j < now.size()) {
    if (before[i].fingerprint == now[j].fingerprint) {
      now[j] = before[i];
      ++now[j].steadyFrames;
      ++i, ++j;
      continue;
    }
    const size_t shown = ahead(now, j + 1, before[i].fingerprint);   // new items before an old one
    const size_t gone = ahead(before, i + 1, now[j].fingerprint);   // old items before a new one
    if (shown <= LookAhead && shown <= gone) {
      for (size_t k = 0; k <= shown; ++k) damage.push_back(now[j++].box);
    } else if (gone <= LookAhead) {
      for (size_t k = 0; k <= gone; ++k) damage.push_back(before[i++].box);
    } else {
      damage.push_back(before[i++].box);
      damage.push_back(now[j++].box);
    }
  }
  for (; i < before.size(); ++i) damage.push_back(before[i].box);
  for (; j < now.size(); ++j) damage.push_back(now[j].box);
}

bool RepaintPlan::MeetsRun(const PixelBox& box) const {
  const PixelBox c = box.Cut({0, 0, width_, height_});
  if (c.Empty()) return false;
  for (int ty = c.y0 / Tile; ty <= (c.y1 - 1) / Tile; ++ty)
    for (int tx = c.x0 / Tile; tx <= (c.x1 - 1) / Tile; ++tx)
      if (marked_[size_t(ty) * size_t(columns_) + size_t(tx)]) return true;
  return false;
}

void RepaintPlan::Make(int width, int height, const std::vector<PixelBox>& damage,
                       const std::vector<PaintedItem>& items) {
  width_ = width;
  height_ = height;
  columns_ = (width + Tile - 1) / Tile;
  const int rows = (height + Tile - 1) / Tile;
  const PixelBox frame{0, 0, width, height};
  marked_.assign(size_t(columns_) * size_t(rows), 0);
  for (const PixelBox& b : damage) {
    const PixelBox c = b.Cut(frame);
    if (c.Empty()) continue;
    for (int ty = c.y0 / Tile; ty <= (c.y1 - 1) / Tile; ++ty)
      for (int tx = c.x0 / Tile; tx <= (c.x1 - 1) / Tile; ++tx) marked_[size_t(ty) * size_t(columns_) + size_t(tx)] = 1;
  }
  runs_.clear();
  for (int ty = 0; ty < rows; ++ty) {
    const char* row = &marked_[size_t(ty) * size_t(columns_)];
    for (int tx = 0; tx < columns_;) {
      if (!row[tx]) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < columns_ && row[tx]) ++tx;
      PixelBox run = PixelBox{start * Tile, ty * Tile, tx * Tile, (ty + 1) * Tile}.Cut(frame);
      // A run under one of the row above with the same span extends it: fewer, taller regions.
      auto above = std::find_if(runs_.begin(), runs_.end(), [&](const PixelBox& r) {
        return r.x0 == run.x0 && r.x1 == run.x1 && r.y1 == run.y0;
      });
      if (above != runs_.end()) above->y1 = run.y1;
      else runs_.push_back(run);
    }
  }
  // Items that must be painted whole gather into boxes until none meets a run or a box it is
  // not in; boxes that come to meet are joined.
  whole_.clear();
  placed_.assign(items.size(), 0);
  for (bool grew = true; grew;) {
    grew = false;
    for (size_t k = 0; k < items.size(); ++k) {
      const PixelBox box = items[k].box.Cut(frame);
      if (placed_[k] || items[k].cropsExactly || box.Empty()) continue;
      if (!MeetsRun(box) && std::none_of(whole_.begin(), whole_.end(), [&](const PixelBox& w) { return w.Meets(box); }))
        continue;
      placed_[k] = 1;
      grew = true;
      whole_.push_back(box);
    }
    for (size_t a = 0; a < whole_.size(); ++a)
      for (size_t b = a + 1; b < whole_.size();) {
        if (whole_[a].Meets(whole_[b])) {
          whole_[a] = whole_[a].Joined(whole_[b]);
          whole_.erase(whole_.begin() + std::ptrdiff_t(b));
          b = a + 1;
          grew = true;  // the joined box may meet an item or a box passed over
        } else {
          ++b;
        }
      }
  }
}

}  // namespace platform
