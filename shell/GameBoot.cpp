#include "shell/GameBoot.h"

void GameBoot::AddManagerInit(std::string name, std::function<void()> init) {
    ManagerInitList().push_back({std::move(name), std::move(init)});
}

const std::vector<GameBoot::ManagerInitStep>& GameBoot::ManagerInits() {
    return ManagerInitList();
}

void GameBoot::ClearManagerInits() {
    ManagerInitList().clear();
}

std::vector<GameBoot::ManagerInitStep>& GameBoot::ManagerInitList() {
    static std::vector<ManagerInitStep> steps;
    return steps;
}
