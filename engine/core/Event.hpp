#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dv {

// A list of listeners, called in the order added. A listener may add or remove listeners (or clear
// the list) while it runs: the call goes on over the list as it was when Invoke started.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    // Answers an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // The ads SDK subscribes this way; same as AddListener, without the id.
    Event& operator+=(Listener listener) {
        AddListener(std::move(listener));
        return *this;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (const auto& e : snapshot) {
            if (*e.call) (*e.call)(args...);
        }
    }

  private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;  // shared so a snapshot outlives removal mid-call
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace dv
