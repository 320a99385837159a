#pragma once

// Opens documents, folders and links with the desktop's default application
// (QDesktopServices), never through a shell command.

#include "foundation/DocumentOpener.h"

#include <string>

namespace Gui {

// Hands a file, folder or link to the installed opener. When nothing takes
// it, a warning box says so with what it is (description, "PDF report"),
// its path and what the desktop lacks ("No program is set up on this
// desktop to open PDF files."); false then.
bool openDocumentOrTell(const std::string& description, const std::string& target);

// What the desktop lacks to open the target: "folders", "links", "PDF
// files", "\".dxf\" files", or "files of this kind" without an extension.
std::string openerKind(const std::string& target);

class DesktopDocumentOpener final : public Utils::DocumentOpener {
public:
    // A target with a URL scheme ("https:", "mailto:") opens as that URL;
    // anything else is a local path. Parameters have no meaning for the
    // desktop's opener and are ignored.
    bool open(const std::string& target, const std::string& parameters) override;
};

}  // namespace Gui
