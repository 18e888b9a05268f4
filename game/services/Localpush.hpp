#pragma once

#include "engine/core/Component.hpp"

#include <chrono>
#include <cstdint>
#include <string>

// The reminder shown while the app is closed: when the app loses focus or quits, earlier reminders
// are cancelled and one is scheduled for the next midnight (UTC). The app (or the engine, once it
// dispatches focus and quit) calls the three handlers.
class Localpush : public dv::Component {
  public:
    // A span of time in ticks of 100 ns, the unit of the game's date-times.
    using TimeSpan = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    std::string title = "Break the brick with joy!";
    std::string contents = "Play right now!";

    // Prepares the platform's notification channel.
    void Init_Notification();
    // One reminder `second` seconds from now.
    void SetNotification(const std::string& title, const std::string& body, int second);
    void CancelAllNotification();

    // From now (UTC) to 00:00:00 of the next UTC day: more than 0, at most 24 hours.
    static TimeSpan GetLeftTimeDay();

    void Awake() override;
    void Start() override;

    // Losing focus schedules the reminder; regaining it does nothing.
    void OnApplicationFocus(bool hasFocus) override;
    // Going to the background is losing focus on the phone.
    void OnApplicationPause(bool pauseStatus) override;
    void OnApplicationQuit() override;

  private:
    void ScheduleReminder();
};
