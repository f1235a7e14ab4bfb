/*
 * Writes each message to standard error as "caption: text" and answers every question No, printing
 * the question with that answer.
 */
#include "report/ConsoleMessageBoxes.h"

#include <iostream>

namespace tarvoss {

void ConsoleMessageBoxes::ShowInformation(const std::string& text, const std::string& caption) { Print(caption, text); }

void ConsoleMessageBoxes::ShowError(const std::string& text, const std::string& caption) { Print(caption, text); }

bool ConsoleMessageBoxes::AskQuestion(const std::string& text, const std::string& caption, BoxOwner) {
    Print(caption, text + " (answered No)");
    return false;
}

void ConsoleMessageBoxes::Print(const std::string& caption, const std::string& text) {
    // The mutex keeps lines from threads printing at once from mixing, and std::endl flushes each
    // line.
    std::lock_guard lock(mutex_);
    std::cerr << caption << ": " << text << std::endl;
}

}  // namespace tarvoss
