#include "engine/platform/Notifications.hpp"

#include "engine/platform/NotificationsStandIn.hpp"

namespace dv {
namespace {

std::shared_ptr<NotificationsBackend>& InstalledBackend() {
    static std::shared_ptr<NotificationsBackend> backend;
    return backend;
}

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
    auto& installed = InstalledBackend();
    if (installed) return *installed;
    return NotificationsStandIn::Instance();
}

void Notifications::SetBackend(std::shared_ptr<NotificationsBackend> backend) {
    InstalledBackend() = std::move(backend);
}

}  // namespace dv
