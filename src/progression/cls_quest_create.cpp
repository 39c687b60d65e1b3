#include "progression/cls_quest_create.h"

std::vector<ClsQuestCreate::struQuestList> ClsQuestCreate::DefaultList() {
    std::vector<struQuestList> list;
    list.reserve(QuestCount);
    for (int kind = 0; kind < QuestCount; ++kind) list.push_back({kind, 1});
    return list;
}
