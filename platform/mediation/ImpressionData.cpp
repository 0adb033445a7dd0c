/*
 * Streams the record into text with its string fields in single quotes and the revenue bare,
 * printing null when absent, so a reported zero stays distinct as 0.
 */
#include "platform/mediation/ImpressionData.h"

#include <sstream>

namespace platform {

std::string ImpressionData::ToString() const {
    std::ostringstream text;
    text << "ImpressionData{auctionId='" << auctionId << "', adUnit='" << adUnit << "', country='"
         << country << "', adNetwork='" << adNetwork << "', instanceName='" << instanceName
         << "', placement='" << placement << "', revenue=";
    if (revenue) {
        text << *revenue;
    } else {
        text << "null";
    }
    text << ", precision='" << precision << "'}";
    return text.str();
}

}  // namespace platform
