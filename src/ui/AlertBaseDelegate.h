#pragma once

class AlertBase;

// Hears a popup's show and dismissal, in the order willShow, didShow, willDismiss,
// didDismiss. Every call is empty by default; the popup does not retain its delegate.
class AlertBaseDelegate {
public:
    virtual ~AlertBaseDelegate() = default;
    virtual void alertWillShow(AlertBase* alert) { (void)alert; }
    virtual void alertWillDismiss(AlertBase* alert) { (void)alert; }
    virtual void alertDidShow(AlertBase* alert) { (void)alert; }
    virtual void alertDidDismiss(AlertBase* alert) { (void)alert; }
};
