/*
 * Holds a JSON value as text, as a parsed value, or both, and makes the missing form on first
 * request. The factories fill in what is known before sharing the object; later readers on several
 * threads meet in call_once, so the conversion happens once.
 */
#include "publisher_sdk/core/data/PoolValue.h"

#include <utility>

#include "publisher_sdk/core/data/JsonDepth.h"

namespace publisher_sdk {

PoolValue::Ptr PoolValue::FromText(std::string text) {
    auto made = std::make_shared<PoolValue>();
    made->text_ = std::move(text);
    made->textKnown_ = true;
    return made;
}

PoolValue::Ptr PoolValue::FromValue(nlohmann::json value) {
    auto made = std::make_shared<PoolValue>();
    made->value_ = std::move(value);
    made->valueKnown_ = true;
    return made;
}

// Nothing checks that the two agree; the caller must pass a matching pair.
PoolValue::Ptr PoolValue::FromBoth(nlohmann::json value, std::string text) {
    auto made = std::make_shared<PoolValue>();
    made->value_ = std::move(value);
    made->text_ = std::move(text);
    made->valueKnown_ = made->textKnown_ = true;
    return made;
}

const std::string& PoolValue::Text() const {
    if (textKnown_) return *text_;
    // Made from a value, so there is one to write.
    std::call_once(textOnce_, [this] { text_ = value_->dump(); });
    return *text_;
}

const nlohmann::json* PoolValue::Value(std::string& error) const {
    if (valueKnown_) return &*value_;
    // Failures are caught inside, so the call counts as done: bad text is not parsed again and
    // later readers get the same error_.
    std::call_once(valueOnce_, [this] {
        // Reading is iterative, but whoever reads the value may recurse once per level.
        if (detail::TextDepth(*text_) > detail::MaxJsonDepth) {
            error_ = "nested too deep";
            return;
        }
        try {
            value_ = nlohmann::json::parse(*text_);
        } catch (const std::exception& e) {
            error_ = e.what();
        }
    });
    if (!value_) error = error_;
    // Points into this object, so the caller must keep the PoolValue alive while using it.
    return value_ ? &*value_ : nullptr;
}

}  // namespace publisher_sdk
