#pragma once

#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"

namespace core {

/// A calendar date and time of day, read as written (no time zone).
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class GameUltilities : public Singleton<GameUltilities> {
public:
    /// Seconds from 1970-01-01 00:00:00 to the device's local wall-clock time, truncated to 32
    /// bits: the clock of ad pacing.
    int GetCurrentTimeStamp() const;
    /// Seconds from 1970-01-01 00:00:00 to `from`, no zone conversion, truncated to 32 bits.
    int GetTimeStamp(const DateTime& from) const;
    /// "1d, 01:01:01", "01:01:01" or "01:01" for a duration in seconds.
    std::string GetTextTime(int times) const;

    /// The first T on `obj` or up its parents; null when none has one.
    template <class T>
    T* GetComponentOnParent(const engine::GameObject* obj) const {
        for (const engine::GameObject* o = obj; o != nullptr; o = o->parent()) {
            if (T* found = o->GetComponent<T>()) return found;
        }
        return nullptr;
    }
};

}  // namespace core
