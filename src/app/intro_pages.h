// app/intro_pages.h — the two pages of the intro: the objective, then the controls.
#pragma once

#include <ostream>
#include <string>

namespace pelmora {

constexpr const char* makerCredit = "Made by the Pelmora Golf team";   // banner and window title
constexpr const char* makerYear = "2026";
constexpr const char* makerAddress = "https://pelmora.example/";

// Each page ends with its prompt for a key, with no line end after it.
void writeObjectivePage(std::ostream& out);
void writeControlsPage(std::ostream& out);

// The same pages as the window shows them, the controls with the keys as well.
std::string windowObjectivePage();
std::string windowControlsPage();

}  // namespace pelmora
