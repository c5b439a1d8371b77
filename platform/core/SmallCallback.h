#pragma once
// A copyable callable like std::function<void()>, but one that keeps callables of up to
// InlineBytes inside itself (a few handles and values, which is what engine callbacks such as a
// tween's milestones capture), so setting, copying or running one does not allocate. Larger
// callables go to the heap. An empty std::function or a null function pointer makes an empty
// callback.

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

class SmallCallback {
 public:
  static constexpr std::size_t InlineBytes = 48;

  SmallCallback() noexcept = default;
  SmallCallback(std::nullptr_t) noexcept {}
  template <typename F, typename D = std::decay_t<F>,
            typename = std::enable_if_t<!std::is_same_v<D, SmallCallback> && std::is_invocable_v<D&>>>
  SmallCallback(F&& callable) {
    if (IsNull(callable)) return;
    if constexpr (FitsInline<D>) {
      ::new (static_cast<void*>(buffer_)) D(std::forward<F>(callable));
      ops_ = &InlineOps<D>;
    } else {
      ::new (static_cast<void*>(buffer_)) D*(new D(std::forward<F>(callable)));
      ops_ = &HeapOps<D>;
    }
  }
  SmallCallback(const SmallCallback& other) : ops_(other.ops_) {
    if (ops_) ops_->copy(other.buffer_, buffer_);
  }
  SmallCallback(SmallCallback&& other) noexcept : ops_(other.ops_) {
    if (ops_) ops_->move(other.buffer_, buffer_);
    other.ops_ = nullptr;
  }
  SmallCallback& operator=(const SmallCallback& other) {
    if (this != &other) *this = SmallCallback(other);
    return *this;
  }
  SmallCallback& operator=(SmallCallback&& other) noexcept {
    if (this != &other) {
      Reset();
      ops_ = other.ops_;
      if (ops_) ops_->move(other.buffer_, buffer_);
      other.ops_ = nullptr;
    }
    return *this;
  }
  ~SmallCallback() { Reset(); }

  explicit operator bool() const noexcept { return ops_ != nullptr; }
  // Calling an empty callback does nothing.
  void operator()() const {
    if (ops_) ops_->call(const_cast<unsigned char*>(buffer_));
  }

 private:
  struct Ops {
    void (*call)(void* self);
    void (*copy)(const void* from, void* to);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* self) noexcept;
  };

  template <typename D>
  static constexpr bool FitsInline = sizeof(D) <= InlineBytes && alignof(D) <= alignof(std::max_align_t) &&
                                     std::is_nothrow_move_constructible_v<D>;

  template <typename D>
  static bool IsNull(const D& callable) {
    if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>)
      return callable == nullptr;
    else if constexpr (std::is_same_v<D, std::function<void()>>)
      return !callable;
    else
      return false;
  }

  template <typename D>
  static constexpr Ops InlineOps = {
      [](void* self) { (*static_cast<D*>(self))(); },
      [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
      [](void* from, void* to) noexcept {
        ::new (to) D(std::move(*static_cast<D*>(from)));
        static_cast<D*>(from)->~D();
      },
      [](void* self) noexcept { static_cast<D*>(self)->~D(); },
  };
  template <typename D>
  static constexpr Ops HeapOps = {
      [](void* self) { (**static_cast<D**>(self))(); },
      [](const void* from, void* to) { ::new (to) D*(new D(**static_cast<D* const*>(from))); },
      [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
      [](void* self) noexcept { delete *static_cast<D**>(self); },
  };

  void Reset() noexcept {
    if (ops_) ops_->destroy(buffer_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char buffer_[InlineBytes];
  const Ops* ops_ = nullptr;
};

}  // namespace platform
