#pragma once
// A texture drawn over the node's rectangle through a uv window; uv values beyond 0..1 repeat
// the texture, so moving the window scrolls it (belts, map backgrounds). With no texture name it
// draws a solid rectangle of its colour.
//
// Properties (besides those of Graphic):
//   texture  art name
//   uvRect   [x, y, width, height] in texture units; default [0, 0, 1, 1]

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

class RawImage : public ComponentOf<RawImage, Graphic> {
 public:
  const std::string& Texture() const { return texture_; }
  void SetTexture(std::string texture) { texture_ = std::move(texture); }
  Rect UvRect() const { return uvRect_; }
  void SetUvRect(Rect uv) { uvRect_ = uv; }

  void Draw(DrawContext& context) const override;
  void Load(PropertyReader& reader) override;

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace platform
