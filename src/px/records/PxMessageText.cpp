#include "px/records/PxMessageText.h"

namespace Domain {

namespace {

// The room of the message texts given back on this thread.
std::vector<std::string>& spareMessageRoom()
{
    thread_local std::vector<std::string> spare;
    return spare;
}

}  // namespace

std::string pxMessageRoom()
{
    std::vector<std::string>& spare = spareMessageRoom();
    if (spare.empty())
        return {};
    std::string text = std::move(spare.back());
    spare.pop_back();
    text.clear();
    return text;
}

void pxGiveBackMessages(std::vector<std::string>& messages)
{
    // Enough for the messages of a few records; a text grown large is let go.
    constexpr std::size_t KEPT_TEXTS = 256;
    constexpr std::size_t KEPT_ROOM = 256;
    std::vector<std::string>& spare = spareMessageRoom();
    for (std::string& text : messages)
        if (spare.size() < KEPT_TEXTS && text.capacity() > std::string().capacity() && text.capacity() <= KEPT_ROOM)
            spare.push_back(std::move(text));
    messages.clear();
}

}  // namespace Domain
