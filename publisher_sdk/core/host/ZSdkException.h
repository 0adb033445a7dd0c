/*
 * Gives SDK failures their own exception type, which handlers for std::runtime_error also catch.
 */
#pragma once

#include <stdexcept>
#include <string>

namespace publisher_sdk {

class ZSdkException : public std::runtime_error {
public:
    explicit ZSdkException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace publisher_sdk
