#pragma once

#include <string>

// The app's Java layer stood in by the recording stand-ins of java/ (bridge and harness
// classes), in a Java VM of this process: the game's natives are registered on the bridge
// classes and the VM is handed to the engine, so every call the game makes into Java is
// recorded and answered as a test sets it. The billing and video answers are sent back
// through the bridge's NativeCalls, the way the app's billing and ad code calls the natives.
//
// Each call answers false with the reason when it cannot be done.
class JavaStandIn {
public:
    // Starts the VM once, with the stand-in jars this host was built with.
    static bool start(std::string& error);
    static bool isRunning();

    // Answers the game's last price request with a price for every product asked (its
    // catalogue price in dollars). A request is answered once.
    static bool answerPrices(std::string& error);
    // The last purchase the game asked for succeeds with a new transaction id ("play-N", one
    // the saved purchases do not hold). A purchase is answered once, by this or failPurchase.
    static bool completePurchase(std::string& error);
    // The last purchase the game asked for fails, cancelled by the user.
    static bool failPurchase(std::string& error);
    // The ad network has a rewarded video to show (reported as cached), or has none.
    static bool setVideoReady(bool ready, std::string& error);
    // The video the game showed since it was ready was watched to its end and closed (shown,
    // completed, dismissed); it is used up, so the network has none until the next ready.
    static bool finishVideo(std::string& error);
};
