#include "game/services/Localpush.hpp"

#include "engine/core/Clock.hpp"

#if __has_include("engine/platform/Notifications.hpp")
#include "engine/platform/Notifications.hpp"
#define DV_HAS_NOTIFICATIONS 1
#endif

void Localpush::Init_Notification() {}

void Localpush::SetNotification(const std::string& title, const std::string& body, int second) {
    (void)title;
    (void)body;
    (void)second;
}

void Localpush::CancelAllNotification() {}

Localpush::TimeSpan Localpush::GetLeftTimeDay() {
    dv::DateTime now = dv::Clock::UtcNow();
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

void Localpush::ScheduleReminder() {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(GetLeftTimeDay()).count();
    CancelAllNotification();
    SetNotification(title, contents, static_cast<int>(seconds));
}
