/*
 * Keeps one opener for the whole process behind a mutex and hands out shared ownership of it, so a
 * caller can finish with an opener that another thread has meanwhile replaced.
 */
#include "foundation/DocumentOpener.h"

#include <mutex>
#include <utility>

namespace Utils {

namespace {

class NoDocumentOpener final : public DocumentOpener {
public:
    bool open(const std::string&, const std::string&) override { return false; }
};

std::mutex& openerMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<DocumentOpener>& installedOpener()
{
    static std::shared_ptr<DocumentOpener> opener = std::make_shared<NoDocumentOpener>();
    return opener;
}

}  // namespace

void setDocumentOpener(std::shared_ptr<DocumentOpener> opener)
{
    if (!opener)
        opener = std::make_shared<NoDocumentOpener>();
    const std::lock_guard lock(openerMutex());
    // The replaced opener may be destroyed right here, under the lock, so its destructor must not
    // call back into these functions.
    installedOpener() = std::move(opener);
}

std::shared_ptr<DocumentOpener> documentOpener()
{
    const std::lock_guard lock(openerMutex());
    return installedOpener();
}

}  // namespace Utils
