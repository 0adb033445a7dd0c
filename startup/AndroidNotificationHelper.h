#pragma once

namespace startup {

/// Asks for the notification permission through the app's native bridge. The bridge and the
/// activity are null stand-ins on the desktop: a request goes to the service recorder's
/// notification sink as the bridge call "RequestForNotification".
class AndroidNotificationHelper {
public:
    /// What the helper holds for the run; belongs to the current runtime.
    struct State {
        int countRequestNotification = 100;
        bool javaObj = false;
        bool mainActivity = false;
    };
    static State& GetState();

    /// Start-up hook, before the splash screen.
    static void Init();
    /// The first call asks at once, then every third call.
    static void RequestNotification();
    static void RequestPermissions();
};

}  // namespace startup
