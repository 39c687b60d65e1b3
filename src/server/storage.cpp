/*
 * Reads typed values out of a result row and picks the back end for a database string. The readers
 * turn NULL into 0 or an empty value and throw on a type they cannot take; a column past the end
 * of the row throws from at().
 */
#include "server/storage.h"

#include <stdexcept>

namespace server {

std::int64_t IntAt(const SqlRow& row, std::size_t column) {
    if (const auto* value = std::get_if<std::int64_t>(&row.at(column))) return *value;
    if (std::holds_alternative<std::nullptr_t>(row.at(column))) return 0;
    throw std::runtime_error("column " + std::to_string(column) + " is not a whole number");
}

std::string TextAt(const SqlRow& row, std::size_t column) {
    if (const auto* value = std::get_if<std::string>(&row.at(column))) return *value;
    if (std::holds_alternative<std::nullptr_t>(row.at(column))) return {};
    throw std::runtime_error("column " + std::to_string(column) + " is not text");
}

std::vector<std::uint8_t> BlobAt(const SqlRow& row, std::size_t column) {
    if (const auto* value = std::get_if<Blob>(&row.at(column))) return value->bytes;
    // Text is accepted as its raw bytes, without decoding: "ab" gives 0x61, 0x62.
    if (const auto* text = std::get_if<std::string>(&row.at(column))) return {text->begin(), text->end()};
    if (std::holds_alternative<std::nullptr_t>(row.at(column))) return {};
    throw std::runtime_error("column " + std::to_string(column) + " is not bytes");
}

std::unique_ptr<Storage> OpenStorageAt(const std::string& database) {
    return IsPostgresAddress(database) ? OpenPostgresStorage(database) : OpenSqliteStorage(database);
}

}  // namespace server
