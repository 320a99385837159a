#pragma once

// Collects the expected failures of an operation as message texts instead of
// throwing: an operation adds an error and returns false, its caller tests
// hasErrors() and takes the messages over into its own handler.
//
// Errors and warnings are kept in the order they were added, unchanged (no
// trimming, no de-duplication; an empty text counts like any other). Only
// errors make an operation count as failed.

#include <string>
#include <vector>

namespace App {

class ModuleErrorHandler {
public:
    ModuleErrorHandler() = default;

    void addError(std::string text);
    void appendErrors(std::vector<std::string> texts);
    bool hasErrors() const;
    std::vector<std::string> errors() const;
    // Every error followed by "\n"; empty when there are none.
    std::string errorsText() const;
    void clearErrors();

    void addWarning(std::string text);
    void appendWarnings(std::vector<std::string> texts);
    bool hasWarnings() const;
    std::vector<std::string> warnings() const;
    // Every warning followed by "\n"; empty when there are none.
    std::string warningsText() const;
    void clearWarnings();

    bool hasErrorsOrWarnings() const;
    // errorsText() + "\n" + warningsText().
    std::string messagesText() const;
    void clear();

    // Appends the source's errors and warnings after this handler's own;
    // clears the source afterwards when clearSource is set. A null source
    // changes nothing.
    void takeMessages(ModuleErrorHandler& source, bool clearSource);
    void takeMessages(ModuleErrorHandler* source, bool clearSource);

private:
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace App
