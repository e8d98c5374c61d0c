#pragma once

// Hears the end of the small-win banner.
class WinNodeDelegate {
public:
    virtual ~WinNodeDelegate() = default;
    virtual void winNodeDidFinished() {}
};
