#pragma once

namespace gameplay {

/// The play counter in the settings store ("play_times").
class SaveManager {
public:
    static int GetPlayTimes();
    static void IncreasePlayTimes();
};

}  // namespace gameplay
