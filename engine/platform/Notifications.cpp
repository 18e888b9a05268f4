#include "engine/platform/Notifications.hpp"

#include "engine/core/Log.hpp"
#include "engine/platform/NotificationsStandIn.hpp"

#include <string>

namespace dv {
namespace {

std::shared_ptr<NotificationsBackend>& InstalledBackend() {
    static std::shared_ptr<NotificationsBackend> backend;
    return backend;
}

// Where calls go when no engine runs and no backend was installed: they have nowhere to be kept.
class NoEngineNotifications final : public NotificationsBackend {
  public:
    void CreateChannel(const NotificationChannel& channel) override { drop("channel " + channel.id); }
    int Schedule(const Notification& notification) override {
        drop("\"" + notification.title + "\"");
        // 0 is the refusal answer, so callers do not take the dropped notification for a pending
        // one.
        return 0;
    }
    void Cancel(int) override {}
    void CancelAll() override {}

  private:
    static void drop(const std::string& what) {
        Log::Warning("Notifications: no engine is running; " + what + " is dropped");
    }
};

}  // namespace

void Notifications::CreateChannel(std::string id, std::string name, NotificationImportance importance,
                                  std::string description) {
    Backend().CreateChannel(
        NotificationChannel{std::move(id), std::move(name), importance, std::move(description)});
}

int Notifications::Schedule(const Notification& notification) {
    return Backend().Schedule(notification);
}
void Notifications::Cancel(int id) {
    Backend().Cancel(id);
}
void Notifications::CancelAll() {
    Backend().CancelAll();
}

NotificationsBackend& Notifications::Backend() {
    // The installed backend is tried before the engine is looked at, so it also serves calls made
    // while no engine runs.
    auto& installed = InstalledBackend();
    if (installed) return *installed;
    if (NotificationsStandIn* standIn = NotificationsStandIn::current()) return *standIn;
    // Holds no state, so one shared instance serves every such call.
    static NoEngineNotifications none;
    return none;
}

void Notifications::SetBackend(std::shared_ptr<NotificationsBackend> backend) {
    InstalledBackend() = std::move(backend);
}

}  // namespace dv
