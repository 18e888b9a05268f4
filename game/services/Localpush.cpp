/*
 * Keeps one reminder pending for the time the player is away. Awake creates the channel that every
 * notification scheduled here names, and losing focus, pausing and quitting all end in
 * ScheduleReminder. That method clears what is pending before it schedules again, so the handlers
 * may fire one after another without piling up reminders.
 */
#include "game/services/Localpush.hpp"

#include "engine/core/Clock.hpp"
#include "engine/platform/Notifications.hpp"

namespace {
constexpr const char* kChannelId = "reminder";
constexpr const char* kChannelName = "Reminders";
constexpr const char* kChannelDescription = "A daily nudge to come back and play";
}  // namespace

void Localpush::Init_Notification() {
    dv::Notifications::CreateChannel(kChannelId, kChannelName, dv::NotificationImportance::Default,
                                     kChannelDescription);
}

void Localpush::SetNotification(const std::string& title, const std::string& body, int second) {
    dv::Notification notification;
    notification.title = title;
    notification.text = body;
    notification.fireTimeUtc = dv::Clock::UtcNow().addSeconds(second);
    notification.channel = kChannelId;
    dv::Notifications::Schedule(notification);
}

void Localpush::CancelAllNotification() {
    dv::Notifications::CancelAll();
}

Localpush::TimeSpan Localpush::GetLeftTimeDay() {
    dv::DateTime now = dv::Clock::UtcNow();
    // date() drops the time of day: at 22:30 UTC 1.5 hours remain, and at exactly 00:00:00 a full
    // 24.
    dv::DateTime nextMidnight = now.date().addDays(1);
    return TimeSpan(nextMidnight.ticks - now.ticks);
}

void Localpush::Awake() {
    Init_Notification();
}

void Localpush::Start() {}

void Localpush::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) ScheduleReminder();
}

void Localpush::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) ScheduleReminder();
}

void Localpush::OnApplicationQuit() {
    ScheduleReminder();
}

// Only the newest reminder counts: the player should hear from the game once a day, not once per time
// the app went to the background.
void Localpush::ScheduleReminder() {
    // Whole seconds, rounded down; at most 86,400, which fits the int below.
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(GetLeftTimeDay()).count();
    // Has to come first: cancelling after scheduling would remove the new reminder too.
    CancelAllNotification();
    SetNotification(title, contents, static_cast<int>(seconds));
}
