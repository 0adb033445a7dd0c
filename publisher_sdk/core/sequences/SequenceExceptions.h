/*
 * Gives sequence failures their own exception types; the cancel type is the one
 * Sequence::TryContinue() catches to tell a stop request from a real failure.
 */
#pragma once

#include <string>

#include "publisher_sdk/core/host/ZSdkException.h"

namespace publisher_sdk {

class SequenceException : public ZSdkException {
public:
    explicit SequenceException(const std::string& message) : ZSdkException(message) {}
};

class SequenceCancelException : public SequenceException {
public:
    SequenceCancelException() : SequenceException("Sequence stopped on request") {}
    explicit SequenceCancelException(const std::string& message) : SequenceException(message) {}
};

}  // namespace publisher_sdk
