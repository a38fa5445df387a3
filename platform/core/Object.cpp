/*
 * Gives each object a unique id and a shared liveness token, and counts its death once, whether
 * markDestroyed or the destructor comes first.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace pg {

namespace {
std::atomic<uint64_t> g_nextId{1};
std::atomic<uint64_t> g_deaths{0};
}  // namespace

Object::Object() : id_(g_nextId++), token_(std::make_shared<LifeToken>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() {
  if (token_->alive) g_deaths.fetch_add(1, std::memory_order_relaxed);
  // A Ref may keep the token longer than the object exists.
  token_->alive = false;
}

void Object::markDestroyed() {
  if (token_->alive) g_deaths.fetch_add(1, std::memory_order_relaxed);
  alive_ = false;
  token_->alive = false;
}

uint64_t Object::deaths() { return g_deaths.load(std::memory_order_relaxed); }

}  // namespace pg
