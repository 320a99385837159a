/*
 * Holds one atomic pointer to the dispatcher in use and forwards both free functions to it; while
 * the pointer is null they reach a built-in dispatcher that runs fn directly on the calling
 * thread.
 */
#include "foundation/UiDispatcher.h"

#include <atomic>
#include <iostream>

namespace App {
namespace {

class DirectDispatcher final : public UiDispatcher {
public:
    void synchronize(const std::function<void()>& fn) override { fn(); }
    void showError(const std::string& text) override { std::cerr << "Error: " << text << '\n'; }
};

DirectDispatcher& directDispatcher()
{
    // Constructed on first use, once even when several threads arrive together.
    static DirectDispatcher instance;
    return instance;
}

std::atomic<UiDispatcher*> installed{nullptr};

}  // namespace

void setUiDispatcher(UiDispatcher* dispatcher)
{
    installed.store(dispatcher);
}

UiDispatcher& uiDispatcher()
{
    UiDispatcher* d = installed.load();
    return d ? *d : directDispatcher();
}

void synchronize(const std::function<void()>& fn)
{
    uiDispatcher().synchronize(fn);
}

void showErrorOnUi(const std::string& text)
{
    uiDispatcher().showError(text);
}

}  // namespace App
