// Small files the server keeps: its token key (mode 0600, made on first start) and its folders.
#pragma once

#include <string>

#include "server/crypto.h"

namespace server {

inline constexpr std::size_t kTokenKeyBytes = 32;

// Reads the key, or makes one (written whole to a temporary file and renamed) when there is none.
// Throws std::runtime_error for a file of another size or one that others may read.
Bytes LoadOrCreateKey(const std::string& path);
// Makes the folder (and its parents) with mode 0700 when missing.
void MakeFolder(const std::string& path);

}  // namespace server
