#pragma once

#include "engine/platform/Notifications.hpp"

#include <vector>

namespace dv {

// The desktop stand-in for local notifications: nothing is shown; each call is logged
// ("Notification scheduled: <title> / <text> at <yyyy-MM-dd HH:mm:ss> UTC") and the pending
// notifications are kept where tests can read them. One lives in each engine's registry, so a fresh
// engine has no channels and nothing pending; with no engine running a call is logged and dropped.
class NotificationsStandIn : public NotificationsBackend {
  public:
    struct Scheduled {
        int id;
        Notification notification;
    };

    // The running engine's, or null.
    static NotificationsStandIn* current();

    // What the running engine's stand-in holds (nothing without an engine).
    static const std::vector<Scheduled>& scheduledForTests();
    static const std::vector<NotificationChannel>& channelsForTests();

    void CreateChannel(const NotificationChannel& channel) override;
    int Schedule(const Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;

  private:
    std::vector<NotificationChannel> channels_;
    std::vector<Scheduled> scheduled_;
    int nextId_ = 1;
};

}  // namespace dv
