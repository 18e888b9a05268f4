#pragma once

#include <cstdint>
#include <string_view>

namespace dv {

// A named message for GameObject::SendMessage / BroadcastMessage, resolved to its handler once, when
// the message is made: "OnSpawn" and "OnDespawn" call their own handlers, any other name reaches
// Component::OnMessage. Keep the common ones as constants (kOnSpawn) so sending one compares nothing.
class Message {
  public:
    enum class Handler : std::uint8_t { OnSpawn, OnDespawn, OnMessage };

    constexpr Message(std::string_view name)  // NOLINT: a name reads as its message
        : name_(name),
          handler_(name == "OnSpawn"     ? Handler::OnSpawn
                   : name == "OnDespawn" ? Handler::OnDespawn
                                         : Handler::OnMessage) {}
    constexpr Message(const char* name) : Message(std::string_view(name)) {}  // NOLINT

    constexpr std::string_view name() const { return name_; }
    constexpr Handler handler() const { return handler_; }

  private:
    std::string_view name_;  // the sender's text; a message lives for the call it is sent with
    Handler handler_;
};

// Pooled copies hear these when handed out and given back.
inline constexpr Message kOnSpawn("OnSpawn");
inline constexpr Message kOnDespawn("OnDespawn");

}  // namespace dv
