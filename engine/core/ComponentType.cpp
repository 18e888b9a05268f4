/*
 * Hands out one numbered record per concrete class and keeps the pointer offsets that casts learn,
 * in tables indexed by those numbers.
 */
#include "engine/core/ComponentType.hpp"

#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace dv {

const ComponentType& ComponentType::ofDynamic(const std::type_info& info) {
    // Records live for the process; asked for at attach, never per frame.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> records;
    std::lock_guard lock(mutex);
    auto& record = records[std::type_index(info)];
    // The new map entry already counts in size(), so the first class gets index 0 and the second
    // 1, without gaps.
    if (!record) record.reset(new ComponentType(info, static_cast<std::uint32_t>(records.size() - 1)));
    return *record;
}

std::ptrdiff_t CastTable::learn(std::uint32_t typeIndex, const void* object, const void* cast) {
    if (typeIndex >= offsets_.size()) offsets_.resize(typeIndex + 1, kUnknown);
    std::ptrdiff_t offset = cast ? static_cast<const char*>(cast) - static_cast<const char*>(object) : kNone;
    offsets_[typeIndex] = offset;
    return offset;
}

}  // namespace dv
