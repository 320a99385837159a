/*
 * Keeps two independent lists, errors and warnings, with matching operations that share joinLines
 * and appendAll. Texts come in by value and are moved into place, while the readers return copies
 * that later changes do not touch. takeMessages is built from these operations, and its pointer
 * form only adds the null test.
 */
#include "foundation/ModuleErrorHandler.h"

#include <iterator>
#include <utility>

namespace App {

namespace {

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}

// The texts can be moved out because from is this function's own vector; it also never shares
// storage with to.
void appendAll(std::vector<std::string>& to, std::vector<std::string> from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

}  // namespace

void ModuleErrorHandler::addError(std::string text)
{
    errors_.push_back(std::move(text));
}

void ModuleErrorHandler::appendErrors(std::vector<std::string> texts)
{
    appendAll(errors_, std::move(texts));
}

bool ModuleErrorHandler::hasErrors() const
{
    return !errors_.empty();
}

std::vector<std::string> ModuleErrorHandler::errors() const
{
    return errors_;
}

std::string ModuleErrorHandler::errorsText() const
{
    return joinLines(errors_);
}

void ModuleErrorHandler::clearErrors()
{
    errors_.clear();
}

void ModuleErrorHandler::addWarning(std::string text)
{
    warnings_.push_back(std::move(text));
}

void ModuleErrorHandler::appendWarnings(std::vector<std::string> texts)
{
    appendAll(warnings_, std::move(texts));
}

bool ModuleErrorHandler::hasWarnings() const
{
    return !warnings_.empty();
}

std::vector<std::string> ModuleErrorHandler::warnings() const
{
    return warnings_;
}

std::string ModuleErrorHandler::warningsText() const
{
    return joinLines(warnings_);
}

void ModuleErrorHandler::clearWarnings()
{
    warnings_.clear();
}

bool ModuleErrorHandler::hasErrorsOrWarnings() const
{
    return hasErrors() || hasWarnings();
}

std::string ModuleErrorHandler::messagesText() const
{
    // The separator is there even when both lists are empty, giving "\n"; test
    // hasErrorsOrWarnings() rather than an empty text.
    return errorsText() + "\n" + warningsText();
}

void ModuleErrorHandler::clear()
{
    clearErrors();
    clearWarnings();
}

void ModuleErrorHandler::takeMessages(ModuleErrorHandler& source, bool clearSource)
{
    // Copies first, so that taking over from itself is well defined.
    appendErrors(source.errors());
    appendWarnings(source.warnings());
    // If the source is this handler itself, each message is now held twice, and clearing removes
    // both copies.
    if (clearSource)
        source.clear();
}

void ModuleErrorHandler::takeMessages(ModuleErrorHandler* source, bool clearSource)
{
    if (source)
        takeMessages(*source, clearSource);
}

}  // namespace App
