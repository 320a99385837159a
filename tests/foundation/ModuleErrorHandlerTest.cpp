/*
 * Checks a collector that keeps errors and warnings in two separate lists and joins them into
 * text. Messages enter one by one, as lists, or from another handler, and stay in order with
 * duplicates and empty texts kept. Taking messages copies them behind the receiver's own and
 * empties the source only on request. The joined text puts a line feed between the errors and the
 * warnings even when either side is empty.
 */
#include "foundation/ModuleErrorHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using App::ModuleErrorHandler;
using Lines = std::vector<std::string>;

TEST(ModuleErrorHandler, NewHandlerIsEmpty)
{
    const ModuleErrorHandler h;
    EXPECT_FALSE(h.hasErrors());
    EXPECT_FALSE(h.hasWarnings());
    EXPECT_FALSE(h.hasErrorsOrWarnings());
    EXPECT_EQ(h.errorsText(), "");
    EXPECT_EQ(h.warningsText(), "");
    // Both parts are empty, so only the separating line feed is left; test for messages with
    // hasErrorsOrWarnings, not by an empty text.
    EXPECT_EQ(h.messagesText(), "\n");
}

TEST(ModuleErrorHandler, TextsEndEveryMessageWithALineFeed)
{
    ModuleErrorHandler errorsOnly;
    errorsOnly.addError("a");
    errorsOnly.addError("b");
    EXPECT_EQ(errorsOnly.errorsText(), "a\nb\n");
    EXPECT_EQ(errorsOnly.messagesText(), "a\nb\n\n");

    ModuleErrorHandler warningOnly;
    warningOnly.addWarning("w");
    EXPECT_FALSE(warningOnly.hasErrors());
    EXPECT_TRUE(warningOnly.hasErrorsOrWarnings());
    EXPECT_EQ(warningOnly.messagesText(), "\nw\n");

    ModuleErrorHandler both;
    both.addError("e");
    both.addWarning("w1");
    both.appendWarnings({"w2", "w3"});
    // The errors give "e\n", the separator adds "\n", and the warnings follow as "w1\nw2\nw3\n",
    // which makes the blank line in between.
    EXPECT_EQ(both.messagesText(), "e\n\nw1\nw2\nw3\n");
}

TEST(ModuleErrorHandler, KeepsTextsUnchangedAndInOrder)
{
    ModuleErrorHandler h;
    h.addError("same");
    h.addError("same");
    h.appendErrors({"  padded  ", ""});
    EXPECT_EQ(h.errors(), (Lines{"same", "same", "  padded  ", ""}));

    ModuleErrorHandler onlyEmpty;
    onlyEmpty.addError("");
    // The number of entries decides, not their length, so an empty message still marks a failure.
    EXPECT_TRUE(onlyEmpty.hasErrors());
}

TEST(ModuleErrorHandler, ClearingOneListLeavesTheOther)
{
    ModuleErrorHandler h;
    h.addError("e");
    h.addWarning("w");

    // Each clearing works on its own copy, so h keeps both messages for the next step.
    ModuleErrorHandler a = h;
    a.clearErrors();
    EXPECT_FALSE(a.hasErrors());
    EXPECT_EQ(a.warnings(), Lines{"w"});

    ModuleErrorHandler b = h;
    b.clearWarnings();
    EXPECT_FALSE(b.hasWarnings());
    EXPECT_EQ(b.errors(), Lines{"e"});

    h.clear();
    EXPECT_FALSE(h.hasErrorsOrWarnings());
}

TEST(ModuleErrorHandler, TakeMessagesAppendsAfterOwnAndClearsSourceOnRequest)
{
    ModuleErrorHandler source;
    source.addError("se");
    source.addWarning("sw");

    ModuleErrorHandler receiver;
    receiver.addError("re");
    receiver.addWarning("rw");

    receiver.takeMessages(source, false);
    EXPECT_EQ(receiver.errors(), (Lines{"re", "se"}));
    EXPECT_EQ(receiver.warnings(), (Lines{"rw", "sw"}));
    EXPECT_EQ(source.errors(), Lines{"se"});
    EXPECT_EQ(source.warnings(), Lines{"sw"});

    // The pointer form does the same as the reference form. The source still held "se" after the
    // first call, so the receiver now has it twice.
    receiver.takeMessages(&source, true);
    EXPECT_EQ(receiver.errors(), (Lines{"re", "se", "se"}));
    EXPECT_EQ(receiver.warnings(), (Lines{"rw", "sw", "sw"}));
    EXPECT_FALSE(source.hasErrorsOrWarnings());

    // A null source is ignored, even with clearing requested, and the three errors stay.
    receiver.takeMessages(nullptr, true);
    EXPECT_EQ(receiver.errors().size(), 3u);
}

TEST(ModuleErrorHandler, TakeMessagesFromItself)
{
    ModuleErrorHandler h;
    h.addError("e");
    h.addWarning("w");
    // Source and receiver are the same lists, so the append reads what it is extending; one entry
    // must become exactly two.
    h.takeMessages(h, false);
    EXPECT_EQ(h.errors(), (Lines{"e", "e"}));
    EXPECT_EQ(h.warnings(), (Lines{"w", "w"}));
}

// The handler is used as a plain base of objects that can fail.
TEST(ModuleErrorHandler, WorksAsABaseClass)
{
    // A struct inherits publicly by default, which lets a Job be passed to takeMessages as a
    // handler.
    struct Job : ModuleErrorHandler {
        bool run()
        {
            addError("Unable to open file: x");
            return false;
        }
    };
    Job job;
    ModuleErrorHandler caller;
    EXPECT_FALSE(job.run());
    // The caller collects the messages after run has failed; clearing the job keeps a later run
    // from handing over the same error again.
    caller.takeMessages(job, true);
    EXPECT_EQ(caller.errorsText(), "Unable to open file: x\n");
    EXPECT_FALSE(job.hasErrors());
}
