#pragma once
#include <string>

/// Opens an external link (a shop page, the social pages) in the desktop's browser.
/// One of the machine's services (`MachineServices`): app/ sets the one the
/// game uses at start-up; tests and headless runs use `HeadlessMachine`.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void Open(const std::string& url) = 0;
};
