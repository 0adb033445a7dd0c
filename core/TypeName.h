#pragma once

#include <string>
#include <typeinfo>

namespace core {

/// The class name of a type without its namespaces, e.g. "SoundManager".
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace core
