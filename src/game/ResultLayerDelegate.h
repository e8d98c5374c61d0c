#pragma once

class ResultLayer;
class ResultNode;

// What the result presentation tells the scene. Every call is empty by default.
class ResultLayerDelegate {
public:
    virtual ~ResultLayerDelegate() = default;
    // The last node of the queue has had its show time; once per `showResult`.
    virtual void resultLayerDidFinsished(ResultLayer* layer) { (void)layer; }
    // The bonus node has been shown: the machine's bonus game is due. The cycle waits until
    // the delegate calls `showNextResult`.
    virtual void resultLayerDidGetBonusReward(ResultLayer* layer, int slotsType) {
        (void)layer;
        (void)slotsType;
    }
    // The scatter's free spins have been credited and saved.
    virtual void resultLayerDidGetScatterReward(ResultLayer* layer) { (void)layer; }
    // A node has just started its show.
    virtual void resultLayerDidShowNextResult(ResultLayer* layer, ResultNode* node) {
        (void)layer;
        (void)node;
    }
};
