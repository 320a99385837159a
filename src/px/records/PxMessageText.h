#pragma once

// Message texts made in one piece: the parts' lengths are summed, the text
// is allocated once and the parts appended. Numbers are written in place,
// with the digits std::to_string gives.
//
// A file whose records all have messages makes and drops several texts a
// line: a record done with its messages gives their room back to its
// thread (pxGiveBackMessages), and the next text made on the thread takes
// it (pxMessageRoom) instead of a new allocation.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

// An empty text with the room of one given back, or a new one.
std::string pxMessageRoom();
// Keeps the room of the texts for this thread's next messages (a bounded
// number of them) and empties the list.
void pxGiveBackMessages(std::vector<std::string>& messages);

// The digits are written when the text is first asked for: a message that
// is only counted writes none.
class PxNumberText {
public:
    explicit PxNumberText(std::int64_t number) : number_(number) {}
    operator std::string_view() const  // NOLINT: a number text stands for its text
    {
        if (size_ == 0)
            size_ = static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, number_).ptr - digits_);
        return {digits_, size_};
    }

private:
    std::int64_t number_;
    mutable char digits_[24];
    mutable std::size_t size_ = 0;
};

namespace pxmessage {

// A literal's length is known where it is written; other parts are views.
template <std::size_t N>
constexpr std::size_t length(const char (&)[N])
{
    return N - 1;
}
inline std::size_t length(std::string_view part)
{
    return part.size();
}
template <std::size_t N>
void put(char*& out, const char (&literal)[N])
{
    std::memcpy(out, literal, N - 1);
    out += N - 1;
}
inline void put(char*& out, std::string_view part)
{
    if (!part.empty())
        std::memcpy(out, part.data(), part.size());
    out += part.size();
}

}  // namespace pxmessage

// The parts one after the other: string literals, strings, views and
// number texts.
template <class... Parts>
std::string pxMessageText(const Parts&... parts)
{
    std::string text = pxMessageRoom();
    text.resize((pxmessage::length(parts) + ...));
    char* out = text.data();
    (pxmessage::put(out, parts), ...);
    return text;
}

// The messages a registry holds for the record being processed, in order;
// the registries take them on as their own. Without texts (a reading whose
// messages nobody receives) a message is only counted: the record still
// learns that it has messages.
class PxPendingMessages {
public:
    void addMessage(std::string text)
    {
        if (texts_)
            list_.push_back(std::move(text));
        else
            ++untold_;
    }
    // The message of the parts (pxMessageText), its text made only when kept.
    template <class... Parts>
    void addMessageText(const Parts&... parts)
    {
        if (texts_)
            list_.push_back(pxMessageText(parts...));
        else
            ++untold_;
    }
    bool hasMessages() const { return !list_.empty() || untold_ != 0; }
    // Appends the texts to the list in order and empties the messages; an
    // empty list takes them whole.
    void takeMessages(std::vector<std::string>& target)
    {
        untold_ = 0;
        if (target.empty())
            target.swap(list_);
        else
            target.insert(target.end(), std::make_move_iterator(list_.begin()), std::make_move_iterator(list_.end()));
        list_.clear();
    }
    // Off: messages are counted, their texts not made (nobody receives them).
    void setMessageTexts(bool texts) { texts_ = texts; }
    bool makesTexts() const { return texts_; }

    // The messages added after a mark, kept to be added again as they were
    // (their texts, or their count when only counted).
    struct Mark {
        std::size_t texts = 0;
        std::size_t untold = 0;
    };
    struct Copy {
        std::vector<std::string> texts;
        std::size_t untold = 0;
    };
    Mark mark() const { return {list_.size(), untold_}; }
    void copySince(const Mark& mark, Copy& copy) const
    {
        copy.texts.assign(list_.begin() + static_cast<std::ptrdiff_t>(mark.texts), list_.end());
        copy.untold = untold_ - mark.untold;
    }
    void addCopy(const Copy& copy)
    {
        if (!copy.texts.empty())
            list_.insert(list_.end(), copy.texts.begin(), copy.texts.end());
        untold_ += copy.untold;
    }

private:
    std::vector<std::string> list_;
    std::size_t untold_ = 0;
    bool texts_ = true;
};

}  // namespace Domain
