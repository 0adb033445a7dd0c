#pragma once

// Debian builds cpp-httplib as a shared library whose types depend on these definitions, which
// come with the pkg-config target: a translation unit without them would disagree on layouts.
#if !defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#error "link with PkgConfig::HTTPLIB: its definitions are part of the library's ABI"
#endif
#include <httplib.h>
