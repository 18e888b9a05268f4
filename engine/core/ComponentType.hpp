#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace dv {

class Component;

// The concrete class of a component, recorded once when the component is attached. One record per
// class for the whole process, numbered densely, so a lookup by type is a compare of records and a
// table read instead of a dynamic_cast per component.
class ComponentType {
  public:
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    template <class T>
    static const ComponentType& of() {
        static const ComponentType& type = ofDynamic(typeid(T));
        return type;
    }
    // The record of a class known only at run time (a transform made by a prefab's factory).
    static const ComponentType& ofDynamic(const std::type_info& info);

    std::uint32_t index() const { return index_; }
    const std::type_info& info() const { return *info_; }

  private:
    ComponentType(const std::type_info& info, std::uint32_t index) : info_(&info), index_(index) {}

    const std::type_info* info_;
    std::uint32_t index_;
};

// How each concrete class converts to one type looked for: the pointer offset, learnt from one
// dynamic_cast the first time an object of that class is asked. Offsets are fixed per concrete class
// (its layout is), so every later lookup is arithmetic. Read and filled on the engine thread only.
class CastTable {
  public:
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN + 1;

    std::ptrdiff_t offset(std::uint32_t typeIndex) const {
        return typeIndex < offsets_.size() ? offsets_[typeIndex] : kUnknown;
    }
    // `cast` is the dynamic_cast to the looked-for type, already applied to an object of the class.
    std::ptrdiff_t learn(std::uint32_t typeIndex, const void* object, const void* cast);

  private:
    std::vector<std::ptrdiff_t> offsets_;
};

template <class T>
CastTable& castTableFor() {
    static CastTable table;
    return table;
}

}  // namespace dv
