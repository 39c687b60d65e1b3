// Files the player hands over by hand, where the platform has a way: a download to keep and a file
// to pick (the browser; the desktop has --export-save and --import-save instead).
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace app {

bool CanExchangeFiles();
// Offers `text` as a download named `name`.
void OfferDownload(const std::string& name, const std::string& text);
// Asks the player for a file of at most `maxBytes`; `picked` gets its text, or empty text and why
// not, once they have chosen (never when they cancel). A later ask replaces an open one.
using Picked = std::function<void(const std::string& text, const std::string& failure)>;
void PickFile(std::size_t maxBytes, Picked picked);

}  // namespace app
