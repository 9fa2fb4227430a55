/*
 * Asks the adapter for the large banner on enabling and withdraws it on disabling; without an
 * adapter both do nothing.
 */
#include "services/Banner.hpp"

#include "services/AdsController.hpp"

namespace sl {

void Banner::onEnable() {
    if (AdsController* adapter = AdsController::Instance()) adapter->Show_LargeBanner();
}

void Banner::onDisable() {
    if (AdsController* adapter = AdsController::Instance()) adapter->Hide_LargeBanner();
}

}  // namespace sl
