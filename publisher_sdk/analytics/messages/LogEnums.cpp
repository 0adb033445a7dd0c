/*
 * Gives the names under which enumerations are written into messages; changing a string here
 * changes the data sent.
 */
#include "publisher_sdk/analytics/messages/LogEnums.h"

namespace publisher_sdk {

std::string EnumName(AdType type) {
    return ZPlayerInfoRepo::Ad::TypeName(type);
}

std::string EnumName(LevelStatus status) {
    switch (status) {
        case LevelStatus::Fail:
            return "Fail";
        case LevelStatus::Pass:
            return "Pass";
        case LevelStatus::ReplayPass:
            return "ReplayPass";
        case LevelStatus::ReplayFail:
            return "ReplayFail";
        case LevelStatus::Skip:
            return "Skip";
    }
    // Reached only by a value outside the enumeration, such as a cast from 9.
    return "Fail";
}

// Anything other than Sink is reported as "Source".
std::string EnumName(FlowType type) {
    return type == FlowType::Sink ? "Sink" : "Source";
}

}  // namespace publisher_sdk
