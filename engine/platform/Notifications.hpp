#pragma once

#include "engine/core/Clock.hpp"

#include <memory>
#include <string>

namespace dv {

// How strongly the device announces a channel's notifications.
enum class NotificationImportance { None, Min, Low, Default, High };

struct NotificationChannel {
    std::string id;
    std::string name;
    NotificationImportance importance = NotificationImportance::Default;
    std::string description;
};

// One local notification: shown by the device at `fireTimeUtc`, also while the app is closed.
struct Notification {
    std::string title;
    std::string text;
    DateTime fireTimeUtc;
    std::string channel;  // the id of a channel created before
};

// What a platform's local-notification service implements.
class NotificationsBackend {
  public:
    virtual ~NotificationsBackend() = default;
    virtual void CreateChannel(const NotificationChannel& channel) = 0;
    // Answers the notification's id (1 and up), or 0 when it was refused.
    virtual int Schedule(const Notification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
};

// Local notifications. On this machine they go to the stand-in (NotificationsStandIn.hpp), which logs
// and remembers them instead.
class Notifications {
  public:
    // Creating a channel that exists again updates its name, importance and description.
    static void CreateChannel(std::string id, std::string name, NotificationImportance importance,
                              std::string description);
    // 0 when refused: the channel was never created.
    static int Schedule(const Notification& notification);
    static void Cancel(int id);
    static void CancelAll();

    static NotificationsBackend& Backend();
    // Null sets the stand-in back.
    static void SetBackend(std::shared_ptr<NotificationsBackend> backend);
};

}  // namespace dv
