#pragma once
// Puts its node at a fixed drawing order on its first frame: an interface canvas sorts itself
// at `order` above its parent canvas; otherwise every active renderer (graphic) of the node and
// its active descendants draws at `order`. Inactive children keep theirs.
//
// Properties (scene content):
//   order  int, default 0
//   isUI   bool, default true: the node is a canvas (one is added when it has none)

#include "platform/scene/Component.h"

class UIDepth : public platform::ComponentOf<UIDepth> {
 public:
  UIDepth() = default;
  UIDepth(int order, bool isUI) : order(order), isUI(isUI) {}

  void Start() override;
  void Load(platform::PropertyReader& reader) override;

 private:
  int order = 0;
  bool isUI = true;
};
