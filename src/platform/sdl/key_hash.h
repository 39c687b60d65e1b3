// Hashes for the keys the drawing caches look up many times a frame: tuples of names, numbers and lists
// of numbers.
#pragma once

#include <cstddef>
#include <functional>
#include <tuple>
#include <vector>

namespace sdl {

struct KeyHash {
    template <typename... Parts>
    std::size_t operator()(const std::tuple<Parts...>& key) const {
        std::size_t seed = 0;
        std::apply([&seed](const auto&... part) { (Mix(seed, Of(part)), ...); }, key);
        return seed;
    }

  private:
    template <typename T>
    static std::size_t Of(const T& part) {
        return std::hash<T>{}(part);
    }
    static std::size_t Of(const std::vector<int>& parts) {
        std::size_t seed = parts.size();
        for (int part : parts) Mix(seed, std::hash<int>{}(part));
        return seed;
    }
    static void Mix(std::size_t& seed, std::size_t value) {
        seed ^= value + static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) + (seed << 6) + (seed >> 2);
    }
};

}  // namespace sdl
