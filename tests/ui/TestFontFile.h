#pragma once

// The test font in a temporary folder of its own, removed with it.
#include "support/TempFolder.h"
#include "ui/TestFont.h"

#include <string>

namespace testfont {

class FontFile {
public:
    FontFile() : m_folder("font"), m_path(writeFont(m_folder.path())) {}
    const std::string& path() const { return m_path; }
    std::string pagePath() const { return m_folder.file("TestFont.png"); }

private:
    testsupport::TempFolder m_folder;
    std::string m_path;
};

} // namespace testfont
