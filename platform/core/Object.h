#pragma once
// Identity and weak references. Every game object and component carries a
// liveness token; a Ref reads as empty once its target has been destroyed.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace pg {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  Object(const Object&);  // a copy is a new object with a new identity
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();
  uint64_t instanceId() const { return id_; }
  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  // Marks the object dead for every Ref; the owner deletes it afterwards.
  void markDestroyed();
  // Read from the object itself (its token is another allocation).
  bool isAlive() const { return alive_; }
  // How many objects have died so far: while it stays the same, no Ref has
  // gone empty.
  static uint64_t deaths();

 private:
  uint64_t id_;
  bool alive_ = true;
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    reset(o.get());
  }
  Ref& operator=(T* p) {
    reset(p);
    return *this;
  }
  void reset(T* p = nullptr) {
    ptr_ = p;
    token_ = p ? static_cast<const Object*>(p)->lifeToken() : nullptr;
  }
  T* get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  // Raw address whether alive or not; for remapping references in copies.
  T* rawPointer() const { return ptr_; }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace pg
