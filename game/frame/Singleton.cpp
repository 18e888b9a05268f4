/*
 * Collects reset callbacks and runs them on request, in the order they were added.
 */
#include "game/frame/Singleton.hpp"

#include <vector>

namespace {

std::vector<void (*)()>& resets() {
    // Built on first call, so add works even during static initialization.
    static std::vector<void (*)()> list;
    return list;
}

}  // namespace

void SingletonRegistry::ResetAllForTests() {
    for (auto reset : resets()) reset();
}

void SingletonRegistry::add(void (*reset)()) {
    resets().push_back(reset);
}
