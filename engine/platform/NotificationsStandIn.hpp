#pragma once

#include "engine/platform/Notifications.hpp"

#include <vector>

namespace dv {

// The desktop stand-in for local notifications: nothing is shown; each call is logged
// ("Notification scheduled: <title> / <text> at <yyyy-MM-dd HH:mm:ss> UTC") and the pending
// notifications are kept where tests can read them.
class NotificationsStandIn : public NotificationsBackend {
  public:
    struct Scheduled {
        int id;
        Notification notification;
    };

    static NotificationsStandIn& Instance();

    static const std::vector<Scheduled>& scheduledForTests();
    static const std::vector<NotificationChannel>& channelsForTests();
    // No channels, nothing pending.
    static void ResetForTests();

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
