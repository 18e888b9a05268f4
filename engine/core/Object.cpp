/*
 * Gives each object a process-wide id and a life token cleared on destruction.
 */
#include "engine/core/Object.hpp"

#include <atomic>

namespace dv {

namespace {
std::atomic<std::uint64_t> nextId{1};
}

Object::Object() : id_(nextId++), life_(std::make_shared<LifeToken>()) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
}

}  // namespace dv
