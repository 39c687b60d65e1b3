// What the rows of the upgrade, reward and quest panels share: labels that may be missing, and the
// managers a purchase cannot go on without.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

#include "persistence/file_save_load.h"
#include "platform/ui/label.h"

inline void Show(ui::Label* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

// The scene's manager of class T; without one the operation stops with "no <name>".
template <class T>
T& Required(const char* name) {
    if (T::instance == nullptr) throw std::logic_error(std::string("no ") + name);
    return *T::instance;
}

inline FileSaveLoad& Files() {
    return Required<FileSaveLoad>("FileSaveLoad");
}
