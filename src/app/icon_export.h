// The desktop icon written out as a PNG, so that packages carry the game's own picture at every size.
#pragma once

#include <ostream>
#include <string>

// Exit status: 0 written, 1 the file could not be written.
int RenderIcon(int size, const std::string& path, std::ostream& err);
