/*
 * Hands out and takes back heap blocks through linked lists kept per thread, one list per size
 * class. Both calls turn the size into the same class index, so allocate pops what release pushed.
 * The global allocator steps in when a list is empty or full, the class is too large or the
 * thread's lists are gone.
 */
#include "px/values/BlockPool.h"

#include <cstdint>
#include <new>

namespace Domain::Px11 {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;
#else
constexpr bool POOLED = true;
#endif

// 496 / 16 + 1 = 32, so the last index, 31, holds the 496-byte blocks.
constexpr std::size_t CLASSES = BlockPool::MAX_POOLED / BlockPool::STEP + 1;

struct FreeLists {
    struct Node {
        Node* next;
    };
    Node* heads[CLASSES] = {};
    std::uint32_t counts[CLASSES] = {};

    ~FreeLists();
};

// Set when the thread's lists are gone: blocks released by the objects
// destroyed after them go to the global allocator.
thread_local bool listsGone = false;
thread_local FreeLists lists;

FreeLists::~FreeLists()
{
    listsGone = true;
    for (Node*& head : heads) {
        while (head) {
            // Read before the delete, since the link lies inside the block being freed.
            Node* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

std::size_t classOf(std::size_t size)
{
    return (size + BlockPool::STEP - 1) / BlockPool::STEP;
}

}  // namespace

void* BlockPool::allocate(std::size_t size)
{
    const std::size_t c = classOf(size);
    if (POOLED && c < CLASSES && !listsGone) {
        FreeLists::Node*& head = lists.heads[c];
        if (head) {
            FreeLists::Node* node = head;
            head = node->next;
            --lists.counts[c];
            return node;
        }
    }
    // Takes the whole class rather than size: 20 bytes is class 2 and gets 32, so a later request
    // for 30 can reuse it.
    return ::operator new(c * STEP);
}

void BlockPool::release(void* block, std::size_t size) noexcept
{
    const std::size_t c = classOf(size);
    if (POOLED && c < CLASSES && !listsGone && lists.counts[c] < KEPT) {
        auto* node = static_cast<FreeLists::Node*>(block);
        node->next = lists.heads[c];
        lists.heads[c] = node;
        ++lists.counts[c];
        return;
    }
    ::operator delete(block);
}

}  // namespace Domain::Px11
