#include "engine/platform/NotificationsStandIn.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

NotificationsStandIn& NotificationsStandIn::Instance() {
    static NotificationsStandIn instance;
    return instance;
}

const std::vector<NotificationsStandIn::Scheduled>& NotificationsStandIn::scheduledForTests() {
    return Instance().scheduled_;
}

const std::vector<NotificationChannel>& NotificationsStandIn::channelsForTests() {
    return Instance().channels_;
}

void NotificationsStandIn::ResetForTests() {
    NotificationsStandIn& self = Instance();
    self.channels_.clear();
    self.scheduled_.clear();
}

void NotificationsStandIn::CreateChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Warning("Notification channel refused: it has no id");
        return;
    }
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Log::Info("Notification channel ready: " + channel.id + " (" + channel.name + ")");
}

int NotificationsStandIn::Schedule(const Notification& notification) {
    bool known = std::any_of(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == notification.channel; });
    if (!known) {
        Log::Warning("Notification refused: no channel \"" + notification.channel + "\" was created");
        return 0;
    }
    int id = nextId_++;
    scheduled_.push_back({id, notification});
    Log::Info("Notification scheduled: " + notification.title + " / " + notification.text + " at " +
              notification.fireTimeUtc.toString() + " UTC");
    return id;
}

void NotificationsStandIn::Cancel(int id) {
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.id == id; });
}

void NotificationsStandIn::CancelAll() {
    if (!scheduled_.empty()) Log::Info("Notifications cancelled: " + std::to_string(scheduled_.size()));
    scheduled_.clear();
}

}  // namespace dv
