// Named pools of short-lived battle objects: arrows, damage numbers and hit marks.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/prefab.h"
#include "state/singleton.h"

// One named pool: its template, the count made in advance, and the free items, oldest first.
class PooledObject {
  public:
    PooledObject(std::string name, engine::Prefab itemTemplate, int count)
        : poolItemName(std::move(name)), item(std::move(itemTemplate)), poolCount(count) {}

    engine::GameObject& CreateItem(engine::Scene& scene, engine::GameObject* parent);

    std::string poolItemName;
    engine::Prefab item;
    int poolCount = 0;
    std::vector<engine::GameObject*> poolList;
    int icnt = 0;
};

class ObjectPool : public engine::Behaviour {
  public:
    static ObjectPool* Instance() { return Singleton<ObjectPool>::Instance(); }
    ~ObjectPool() override { Singleton<ObjectPool>::Forget(); }

    engine::GameObject* PopFromPool(const std::string& itemName, engine::GameObject* parent);
    bool PushToPool(const std::string& itemName, engine::GameObject* item, engine::GameObject* parent);
    PooledObject* GetPoolItem(const std::string& itemName);
    void OnFirstShown() override;

    std::vector<PooledObject> objectPool;
};
