// Finds the one active component of type T in the scene on first use, and keeps it.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/scene.h"

template <class T>
class Singleton {
  public:
    // Can return null, so callers must check; a failed search is not remembered and the next call
    // looks again.
    static T* Instance() {
        // The pointer is dropped here only if a call comes while no scene is current; otherwise it
        // stays until Forget().
        if (_instance != nullptr && !engine::Scene::HasCurrent()) _instance = nullptr;
        if (_instance == nullptr && engine::Scene::HasCurrent())
            _instance = engine::Scene::Current().template FindFirstActive<T>();
        if (_instance == nullptr) std::cerr << "There's no active " << TypeName() << " in this scene.\n";
        return _instance;
    }
    static void Forget() { _instance = nullptr; }

  private:
    static std::string TypeName() {
        int status = 0;
        // __cxa_demangle returns a malloc'd buffer, hence std::free; the text is copied into the
        // result first.
        std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        return status == 0 && name ? name.get() : typeid(T).name();
    }
    static inline T* _instance = nullptr;
};
