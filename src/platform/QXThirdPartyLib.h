#pragma once

namespace qorvex {

// Starts the outside services of the start-up sequence.
class QXThirdPartyLib {
public:
    // Asks Java to start the in-app purchase service, on the first call of the process only.
    static void initIAP();
    // Starts the house-ad kit: loads its data, prepares the featured games and pays the
    // rewards for featured games installed since the last check.
    static void initQXAdKit();
};

} // namespace qorvex
