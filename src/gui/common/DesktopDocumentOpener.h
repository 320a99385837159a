#pragma once

// Opens documents, folders and links with the desktop's default application
// (QDesktopServices), never through a shell command.

#include "foundation/DocumentOpener.h"

namespace Gui {

class DesktopDocumentOpener final : public Utils::DocumentOpener {
public:
    // A target with a URL scheme ("https:", "mailto:") opens as that URL;
    // anything else is a local path. Parameters have no meaning for the
    // desktop's opener and are ignored.
    bool open(const std::string& target, const std::string& parameters) override;
};

}  // namespace Gui
