#include "JavaStandIn.h"

namespace {

bool notBuilt(std::string& error) {
    error = "the Java stand-in is not built into this host";
    return false;
}

} // namespace

bool JavaStandIn::start(std::string& error) {
    return notBuilt(error);
}

bool JavaStandIn::isRunning() {
    return false;
}

bool JavaStandIn::answerPrices(std::string& error) {
    return notBuilt(error);
}

bool JavaStandIn::completePurchase(std::string& error) {
    return notBuilt(error);
}

bool JavaStandIn::failPurchase(std::string& error) {
    return notBuilt(error);
}

bool JavaStandIn::setVideoReady(bool ready, std::string& error) {
    (void)ready;
    return notBuilt(error);
}

bool JavaStandIn::finishVideo(std::string& error) {
    return notBuilt(error);
}
