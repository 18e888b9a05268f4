/*
 * Keeps channels and pending notifications in memory in place of a device service. A channel has
 * to be created before a notification can name it, and cancelling removes entries from the pending
 * list. Nothing here acts on the fire time, so entries stay until they are cancelled.
 */
#include "engine/platform/NotificationsStandIn.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>

namespace dv {

NotificationsStandIn* NotificationsStandIn::current() {
    return Engine::exists() ? &Engine::get().registry().value<NotificationsStandIn>() : nullptr;
}

const std::vector<NotificationsStandIn::Scheduled>& NotificationsStandIn::scheduledForTests() {
    // A static empty list gives the returned reference something lasting to refer to when no
    // engine runs.
    static const std::vector<Scheduled> none;
    NotificationsStandIn* self = current();
    return self ? self->scheduled_ : none;
}

const std::vector<NotificationChannel>& NotificationsStandIn::channelsForTests() {
    static const std::vector<NotificationChannel> none;
    NotificationsStandIn* self = current();
    return self ? self->channels_ : none;
}

void NotificationsStandIn::CreateChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        Log::Warning("Notification channel refused: it has no id");
        return;
    }
    // Replacing a match in place keeps channel ids unique and leaves the order as it was.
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
    // Ids run 1, 2, 3 and are not reused: after CancelAll the count goes on, so an old id cannot
    // cancel a newer notification.
    int id = nextId_++;
    scheduled_.push_back({id, notification});
    Log::Info("Notification scheduled: " + notification.title + " / " + notification.text + " at " +
              notification.fireTimeUtc.toString() + " UTC");
    return id;
}

void NotificationsStandIn::Cancel(int id) {
    // An id that is not pending removes nothing.
    std::erase_if(scheduled_, [id](const Scheduled& s) { return s.id == id; });
}

void NotificationsStandIn::CancelAll() {
    if (!scheduled_.empty()) Log::Info("Notifications cancelled: " + std::to_string(scheduled_.size()));
    scheduled_.clear();
}

}  // namespace dv
