#pragma once

// Hands a document, folder or link to the user's default application. The
// core only calls through this interface; the user interface installs an
// implementation at start-up. Without one, opening does nothing and fails.

#include <memory>
#include <string>

namespace Utils {

class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;

    // Opens target (a file or folder path, or a URL) with parameters for the
    // application; true when it was handed over.
    virtual bool open(const std::string& target, const std::string& parameters) = 0;
};

// Installs the program-wide opener; null restores the one that opens
// nothing. Safe to call from any thread.
void setDocumentOpener(std::shared_ptr<DocumentOpener> opener);

// The installed opener; never null.
std::shared_ptr<DocumentOpener> documentOpener();

}  // namespace Utils
