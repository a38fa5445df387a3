#include "platform/core/Object.h"

#include <atomic>

namespace pg {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), token_(std::make_shared<LifeToken>()) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { token_->alive = false; }

}  // namespace pg
