/*
 * Picks the caption from the start of the image name and writes the label only on change.
 */
#include "app/widgets/state_caption.h"

#include <string_view>

void StateCaption::Show() {
    const std::string_view image = art_.imageName;
    const char* words = image.starts_with("Max") ? "MAX" : image.starts_with("buy") ? "BUY" : "UP";
    if (caption_.text != words) caption_.text = words;
}
