/*
 * Lends out objects by pool name and takes them back. Each pool is filled at the first showing;
 * PopFromPool gives the item that has been free longest, or makes one when none is left. A popped
 * item is still hidden, so the caller names, places and then activates it.
 */
#include "combat/object_pool.h"

#include <algorithm>

#include "platform/engine/scene.h"

engine::GameObject& PooledObject::CreateItem(engine::Scene& scene, engine::GameObject* parent) {
    icnt += 1;
    // Items enter the scene active and are hidden at once, as their first showing expects.
    auto& made = engine::Instantiate(item, scene, parent, [&](engine::GameObject& copy) {
        copy.SetName(poolItemName + std::to_string(icnt));
    });
    made.SetPosition({0, 0, 0});
    made.SetActive(false);
    return made;
}

void ObjectPool::OnFirstShown() {
    for (auto& pool : objectPool)
        for (int i = 0; i < pool.poolCount; ++i)
            pool.poolList.push_back(&pool.CreateItem(GetScene(), &Object()));
}

PooledObject* ObjectPool::GetPoolItem(const std::string& itemName) {
    auto it = std::find_if(objectPool.begin(), objectPool.end(),
                           [&](const PooledObject& pool) { return pool.poolItemName == itemName; });
    // Points into the vector, so it holds only until objectPool is changed.
    return it == objectPool.end() ? nullptr : &*it;
}

engine::GameObject* ObjectPool::PopFromPool(const std::string& itemName, engine::GameObject* parent) {
    PooledObject* pool = GetPoolItem(itemName);
    if (pool == nullptr) return nullptr;
    // The parent is used only for an item made here.
    if (pool->poolList.empty()) pool->poolList.push_back(&pool->CreateItem(GetScene(), parent));
    engine::GameObject* taken = pool->poolList.front();
    pool->poolList.erase(pool->poolList.begin());
    return taken;
}

bool ObjectPool::PushToPool(const std::string& itemName, engine::GameObject* item,
                            engine::GameObject* parent) {
    PooledObject* pool = GetPoolItem(itemName);
    if (pool == nullptr) return false;
    item->SetParent(parent != nullptr ? *parent : Object());
    item->SetActive(false);
    item->localPosition = {0, 0, 0};
    // Push an item once per pop: listed twice, it would be handed to two callers at once.
    pool->poolList.push_back(item);
    return true;
}
