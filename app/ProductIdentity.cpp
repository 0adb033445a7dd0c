/*
 * Builds the program's identity from four macros that the build supplies; the guard below stops
 * compilation when any of them is missing.
 */
#include "app/ProductIdentity.h"

#if !defined(MIXSIP_PRODUCT_ID) || !defined(MIXSIP_PRODUCT_NAME) || \
    !defined(MIXSIP_COMPANY_NAME) || !defined(MIXSIP_VERSION)
#error "the build must define MIXSIP_PRODUCT_ID, _NAME, MIXSIP_COMPANY_NAME and MIXSIP_VERSION"
#endif

namespace app {

engine::ApplicationIdentity ProductIdentity() {
    return {MIXSIP_PRODUCT_ID, MIXSIP_PRODUCT_NAME, MIXSIP_COMPANY_NAME, MIXSIP_VERSION};
}

}  // namespace app
