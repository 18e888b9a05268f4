#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dv {

// The listeners of one ad event, called in the order added. A listener may add or remove listeners
// while it runs; the call goes on over the list as it was when Raise started.
template <class... Args>
class AdsEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Answers an id for Remove.
    int Add(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    AdsEvent& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Raise(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            if (*e.call) (*e.call)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace dv
